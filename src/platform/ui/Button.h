#pragma once
// Button: something the player presses. A click is a press and a release both on the button
// (releasing anywhere else cancels it); the UI dispatcher (EventSystem) delivers them. While
// pressed, and while not interactable, the target image is tinted (a short fade, in real time so
// it also works with the game paused); the image's own `color` is left as the game set it.
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ButtonCall.h"
#include "platform/ui/ButtonClickedEvent.h"

namespace upshot {

class Image;

class Button : public Component {
    UPSHOT_COMPONENT(Button, Component)
public:
    bool interactable = true;  ///< false: presses are ignored and the image shows disabledColor
    bool navigable = true;     ///< false: the pointer's only; a keyboard menu's focus passes it by
    Ref<Image> targetGraphic;  ///< the image tinted on press; by default the Image of this object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;             ///< seconds of real time from one tint to the next
    std::vector<ButtonCall> onClickCalls;  ///< content handlers, run after the code handlers
    ButtonClickedEvent onClick{onClickCalls, *this};

    /// Interactable, enabled and on an active object.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    /// Runs the click handlers as a click would (when interactable).
    void Click();
    /// The dispatcher: a press began (true) or ended (false) on this button.
    void SetPressed(bool pressed);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Color TargetTint() const;
    void StartFade(bool instant);

    bool pressed_ = false;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    Color shown_ = Color::White();
    float fadeElapsed_ = 0;  ///< seconds of real time into the fade
};

}  // namespace upshot
