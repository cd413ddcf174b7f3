#pragma once
// A hint that steps aside while the player aims, so that its text never crosses the aim ring and
// arrow, and comes back when the aim ends. Its pictures and texts are switched off, not the object,
// so the rule that shows or removes the hint keeps the last word.
#include "platform/scene/Component.h"

namespace upshot {

class HiddenWhileAiming : public Component {
    UPSHOT_COMPONENT(HiddenWhileAiming, Component)
protected:
    void LateUpdate() override;

private:
    bool hidden_ = false;
};

}  // namespace upshot
