/*
 * Starts tweens by pairing a way to read and write a value with an end value, then hands the
 * driver to the current world's tween system, which does all the stepping. The To overloads and
 * the colour, move and scale tweens go through Value, while the shake builds its own driver. When
 * the transform is null or no world is running, the caller gets an empty handle, on which chained
 * settings do nothing.
 */
#include "platform/tween/Tweener.h"

#include "platform/tween/ColorAccess.h"
#include "platform/tween/ShakeTweenDriver.h"

namespace upshot {

Tween Tweener::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration) {
    // The null target leaves the tween unbound: getter and setter must stay callable until it
    // ends, is killed or is given a target with SetTarget.
    return Value<float>(std::move(getter), std::move(setter), end, duration, nullptr);
}

Tween Tweener::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                  float duration) {
    return Value<Vector2>(std::move(getter), std::move(setter), end, duration, nullptr);
}

Tween Tweener::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                  float duration) {
    return Value<Vector3>(std::move(getter), std::move(setter), end, duration, nullptr);
}

Tween Tweener::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                  float duration) {
    return Value<Color>(std::move(getter), std::move(setter), end, duration, nullptr);
}

Tween Tweener::DOColor(Component* component, Color end, float duration) {
    // Both lambdas share this one accessor, and their copies of the pointer keep it alive as long
    // as the driver holds them.
    auto access = std::make_shared<ColorAccess>(ColorAccess::Of(component));
    if (!access->valid()) return {};
    return Value<Color>([access] { return access->Get(); }, [access](Color c) { access->Set(c); },
                        end, duration, component);
}

Tween Tweener::DOMove(Transform* transform, Vector3 end, float duration) {
    if (!transform) return {};
    // The captured raw pointer relies on the transform also being the tween's target: the system
    // checks the target before each step and frees the tween once it is gone. Rebinding with
    // SetTarget gives up that check.
    return Value<Vector3>([transform] { return transform->position(); },
                          [transform](Vector3 p) { transform->SetPosition(p); }, end, duration,
                          transform);
}

Tween Tweener::DOLocalMove(Transform* transform, Vector3 end, float duration) {
    if (!transform) return {};
    return Value<Vector3>([transform] { return transform->localPosition(); },
                          [transform](Vector3 p) { transform->SetLocalPosition(p); }, end, duration,
                          transform);
}

Tween Tweener::DOScale(Transform* transform, Vector3 end, float duration) {
    if (!transform) return {};
    return Value<Vector3>([transform] { return transform->localScale(); },
                          [transform](Vector3 s) { transform->SetLocalScale(s); }, end, duration,
                          transform);
}

Tween Tweener::DOScale(Transform* transform, float end, float duration) {
    return DOScale(transform, Vector3{end, end, end}, duration);
}

Tween Tweener::DOShakePosition(Transform* transform, float duration, float strength, int vibrato,
                               float randomness, bool snapping, bool fadeOut,
                               ShakeRandomness mode) {
    TweenSystem* system = TweenSystem::Current();
    if (!system || !transform) return {};
    const ShakeSettings settings{duration, strength, vibrato, randomness, fadeOut, mode};
    auto driver = std::make_unique<ShakeTweenDriver>(
        transform, ShakePath::Make(settings, system->random()), snapping);
    // Start resets the ease to OutQuad, so Linear must be set after it; a SetEase further down the
    // chain still wins.
    return system->Start(std::move(driver), duration, transform).SetEase(Ease::Linear);
}

int Tweener::Kill(const Object* target, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillTarget(target, complete) : 0;
}

namespace {
// Shared by all worlds and read at each step, so a change also reaches tweens already running.
bool g_gentle = false;
}  // namespace

void Tweener::SetGentle(bool gentle) { g_gentle = gentle; }
bool Tweener::gentle() { return g_gentle; }

}  // namespace upshot
