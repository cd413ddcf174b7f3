#pragma once
// The frame-rate switch: 144 frames per second with a 0.005 s physics step, or 60 with 0.02 s.
// The choice is the player's setting: kept across runs and shared with the settings panel.
#include "platform/ui/Text.h"

namespace upshot {

class FPS : public Component {
    UPSHOT_COMPONENT(FPS, Component)
public:
    bool isHigh = false;
    Ref<Text> text;  ///< shows the switch's state

    void SwitchRate();

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowState();
};

}  // namespace upshot
