#pragma once
// Small window and marker components: the game-over marker and a window without behaviour.
#include "ui/BaseWnd.h"

namespace upshot {

/// Marks the game-over screen; no behaviour.
class DeadUI : public Component {
    UPSHOT_COMPONENT(DeadUI, Component)
};

/// A window class without behaviour that nothing opens.
class TestWnd : public BaseWnd {
    UPSHOT_COMPONENT(TestWnd, BaseWnd)
};

}  // namespace upshot
