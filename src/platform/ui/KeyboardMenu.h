#pragma once
// KeyboardMenu: marks a window or panel whose buttons the keyboard and a gamepad move through
// while it shows. The arrow keys and the d-pad move the focus to the nearest button that way, Tab
// to the next in reading order; Enter or the pad's A press the focused button, and the
// pad's B presses `back` (the menu's way out), if it has one. Where several show, the one shown
// last has the keys (a panel opened over a menu). The focus shows as a ring from the first key
// press on, and hides again when the pointer is used.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Button;
class GameObject;

class KeyboardMenu : public Component {
    UPSHOT_COMPONENT(KeyboardMenu, Component)
public:
    Ref<Button> first;  ///< where the focus starts (the menu's main button); else the first in
                        ///< reading order
    Ref<Button> back;   ///< what the pad's B presses (e.g. "继续游戏", "返回"); may be empty
    Ref<GameObject> showing;  ///< if set, the menu has the keys only while this object is active
                              ///< (the pause menu's dimming: its pause button shows in play too)

    /// Whether the menu shows: active, and its `showing` object too when it has one.
    bool Shows() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace upshot
