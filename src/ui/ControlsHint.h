#pragma once
// A hint that tells how to aim speaks of the hands the player uses: its own text (written for
// the pointer: press, drag back, let go) while they play by mouse or touch, `keysText` once they
// play by keyboard, `padText` by gamepad. The texts are the game's own (translated when shown);
// a message put in the label by others is left alone.
#include <string>

#include "platform/scene/Component.h"

namespace upshot {

class Text;

class ControlsHint : public Component {
    UPSHOT_COMPONENT(ControlsHint, Component)
public:
    std::string keysText;
    std::string padText;

protected:
    void Awake() override;
    void Update() override;

private:
    std::string pointerText_;
};

}  // namespace upshot
