#pragma once
// The high-contrast look of one HUD graphic (the band, a caption): while the player's setting is
// on, the graphic takes `color` (an opaque band, plain white text); off, it has its own again.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace upshot {

class HighContrast : public Component {
    UPSHOT_COMPONENT(HighContrast, Component)
public:
    Color color{1, 1, 1, 1};  ///< the look while the setting is on

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Apply(bool on);

    bool applied_ = false;
    Color own_{1, 1, 1, 1};  ///< the graphic's colour before the look took over
};

}  // namespace upshot
