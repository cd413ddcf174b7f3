/*
 * Turns press state and the interactable flag into a tint for the target image, and runs the click
 * handlers. SetPressed and Update compare the wanted state with the current one and start a fade
 * when it changed; Update then advances that fade in real time. Enabling and disabling skip the
 * fade and set the tint at once.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"

namespace upshot {

UPSHOT_REFLECT(Button) {
    t.Field("interactable", &Button::interactable);
    t.Field("navigable", &Button::navigable);
    t.Field("targetGraphic", &Button::targetGraphic);
    t.Field("normalColor", &Button::normalColor);
    t.Field("pressedColor", &Button::pressedColor);
    t.Field("disabledColor", &Button::disabledColor);
    t.Field("fadeDuration", &Button::fadeDuration);
    t.Field("onClickCalls", &Button::onClickCalls);
    t.Method("Click", &Button::Click);
}

bool Button::IsInteractable() const { return interactable && isActiveAndEnabled(); }

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::SetPressed(bool pressed) {
    // A repeated call with the same state must not restart a fade under way.
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    StartFade(false);
}

// ---------------------------------------------------------------- tint

Color Button::TargetTint() const {
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::StartFade(bool instant) {
    // Starting from the colour on screen keeps an interrupted fade from jumping.
    fadeFrom_ = shown_;
    fadeTo_ = TargetTint();
    fadeElapsed_ = 0;
    // With all three colours equal, Update finds nothing left to fade.
    if (instant || fadeDuration <= 0) shown_ = fadeFrom_ = fadeTo_;
    if (Image* image = targetGraphic.get()) image->SetStateTint(shown_);
}

void Button::Update() {
    if (TargetTint() != fadeTo_) StartFade(false);  // interactable was switched in code
    if (shown_ == fadeTo_) return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    // With a 0.1 s fade, 0.025 s gives t = 0.25, so red going from 1 to 0.78 shows 0.945.
    const float t = fadeDuration > 0 ? Clamp01(fadeElapsed_ / fadeDuration) : 1;
    shown_ = Color::Lerp(fadeFrom_, fadeTo_, t);
    if (Image* image = targetGraphic.get()) image->SetStateTint(shown_);
}

// ---------------------------------------------------------------- lifecycle

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
}

void Button::OnEnable() { StartFade(true); }

void Button::OnDisable() {
    // Cleared before the fade, so TargetTint no longer picks pressedColor and the button does not
    // come back pressed.
    pressed_ = false;
    StartFade(true);
}

}  // namespace upshot
