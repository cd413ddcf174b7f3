#pragma once
// EventSystem: switches UI input on. Place one in a scene; while at least one is active and
// enabled, the UI dispatcher delivers pointer presses and releases to buttons (see
// UIDispatcher.h). Switching it off (or leaving a scene without one) turns UI input off.
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace upshot {

class GameObject;

class EventSystem : public Component {
    UPSHOT_COMPONENT(EventSystem, Component)
public:
    /// The most recently enabled active EventSystem of the running world, or nullptr (UI input
    /// off).
    static EventSystem* current();
    /// Whether the pointer is over a raycast target of an active canvas; false while UI input is
    /// off. The game's own pointer controls check it so a press on a button is not theirs too.
    static bool IsPointerOverUI();
    /// Whether a press at `screenPoint` (pixels) would go to a button; false while UI input is off.
    /// Controls that take presses anywhere on the screen leave those to the button.
    static bool IsButtonAt(Vector2 screenPoint);
    /// Whether a keyboard menu shows (KeyboardMenu): then its buttons have the keys, and the
    /// game's own key controls leave them alone.
    static bool MenuHasFocus();
    /// Automation: a press and release on the centre of the object's button, delivered through
    /// the dispatcher within the next frame. An error text when the object has no Button, is
    /// inactive or not interactable, or UI input is off; else empty.
    static std::string ClickButton(GameObject* buttonObject);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace upshot
