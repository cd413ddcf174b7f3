#pragma once
// Small window and marker components: the game-over marker, the beginner overlay's trigger and
// a window without behaviour.
#include "ui/BaseWnd.h"

namespace upshot {

/// Marks the game-over screen; no behaviour.
class DeadUI : public Component {
    UPSHOT_COMPONENT(DeadUI, Component)
};

/// In a level scene: shows the beginner overlay when the scene starts.
class BeginnerOverlayCue : public Component {
    UPSHOT_COMPONENT(BeginnerOverlayCue, Component)
protected:
    void Start() override;
};

/// A window class without behaviour that nothing opens.
class TestWnd : public BaseWnd {
    UPSHOT_COMPONENT(TestWnd, BaseWnd)
};

}  // namespace upshot
