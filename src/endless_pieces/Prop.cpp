#include "endless_pieces/Prop.h"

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

void Prop::Init() {}

void Prop::Death() {
    Deactivate();
    Log::Debug("Death");
}

void Prop::Skill(Collider2D*) {}

void Prop::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (other->CompareTag("DeadLine")) Deactivate();
    if (!other->CompareTag("Player")) return;
    Show(propDesc);
    playerBall = other->gameObject();
    Skill(other);
    Death();
}

void Prop::Show(const std::string& text) {
    GameObject* holder = GameObject::Find("#PropText");
    Text* label = holder ? holder->GetComponent<Text>() : nullptr;
    if (!label) {
        Log::Error("No active \"#PropText\" label in the scene to show a prop's description");
        return;
    }
    holder->SetActive(true);
    label->text = text;
    label->color = kClearWhite;
    if (tweener.IsActive()) tweener.Kill(false);
    Ref<Text> fading = label;
    tweener = Tweener::DOColor(label, kOpaqueWhite, kFadeInSeconds).OnComplete([fading] {
        if (fading) tweener = Tweener::DOColor(fading.get(), kClearWhite, kFadeOutSeconds);
    });
}

}  // namespace upshot
