#include "ui/ControlsHint.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Text.h"

namespace upshot {

UPSHOT_REFLECT(ControlsHint) {
    t.Field("keysText", &ControlsHint::keysText);
    t.Field("padText", &ControlsHint::padText);
}

void ControlsHint::Awake() {
    if (const Text* label = GetComponent<Text>()) pointerText_ = label->text;
}

// Only the hint's own texts are swapped: a message another part of the game put in the label
// (the start window shows its notices there) stays.
void ControlsHint::Update() {
    Text* label = GetComponent<Text>();
    if (!label) return;
    const InputSource hands = Input::hands();
    const std::string& wanted = hands == InputSource::Keyboard  ? keysText
                                : hands == InputSource::Gamepad ? padText
                                                                : pointerText_;
    const bool ownText =
        label->text == pointerText_ || label->text == keysText || label->text == padText;
    if (ownText && !wanted.empty() && label->text != wanted) label->text = wanted;
}

}  // namespace upshot
