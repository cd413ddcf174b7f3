/*
 * Runs a pickup from touch to return: the caption is shown, the ball is recorded, the kind's Skill
 * runs and Death hands the prop back. The caption and its fade are shared by all props, so they
 * carry on after the prop has gone, and a newer pickup takes them over.
 */
#include "endless_pieces/Prop.h"

#include "core/Tags.h"
#include "endless_pieces/PropCard.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"

namespace upshot {

namespace {
constexpr float kFadeInSeconds = 1;
constexpr float kFadeOutSeconds = 1.5f;
constexpr Color kClearWhite{1, 1, 1, 0};
constexpr Color kOpaqueWhite{1, 1, 1, 1};
}  // namespace

UPSHOT_REFLECT(Prop) {
    t.Field("propName", &Prop::propName);
    t.Field("propDesc", &Prop::propDesc);
    t.Method("Death", &Prop::Death);
}

// Hides the base Init, which OnEnable and Start call, so coming out of the pool resets nothing.
void Prop::Init() {}

void Prop::Death() {
    Deactivate();
    Log::Debug("Death");
}

void Prop::Skill(Collider2D*) {}

void Prop::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    // The line is not the ball, so the next check ends the step without caption or Skill.
    if (other->CompareTag(tags::kDeathLine)) Deactivate();
    if (!other->CompareTag(tags::kBall)) return;
    Show(propDesc);
    // Set before Skill because a kind may read playerBall rather than its argument, as
    // FallingAttractor does.
    playerBall = other->gameObject();
    Skill(other);
    Death();
}

namespace {
/// The scene's prop caption, looked up once rather than by a walk of the whole world at every
/// prop taken; found anew when it is gone or switched off.
Text* PropCaption() {
    static Ref<Text> known;
    if (!known || !known->gameObject()->activeInHierarchy()) {
        GameObject* holder = GameObject::Find("#PropText");
        known = holder ? holder->GetComponent<Text>() : nullptr;
    }
    return known.get();
}
}  // namespace

void Prop::Show(const std::string& text) {
    Text* label = PropCaption();
    if (!label) {
        Log::Error("No active \"#PropText\" label in the scene to show a prop's description");
        return;
    }
    label->gameObject()->SetActive(true);
    if (auto* card = label->GetComponentInParent<PropCard>()) card->ShowIconOf(*gameObject());
    label->text = text;
    label->color = kClearWhite;
    // Two fades running at once would both write this label's colour.
    if (tweener.IsActive()) tweener.Kill(false);
    Ref<Text> fading = label;
    // The second fade starts from the first one's completion, 2.5 s in all. The Ref is tested
    // there because the label may be gone by then.
    tweener = Tweener::DOColor(label, kOpaqueWhite, kFadeInSeconds).OnComplete([fading] {
        if (fading) tweener = Tweener::DOColor(fading.get(), kClearWhite, kFadeOutSeconds);
    });
}

}  // namespace upshot
