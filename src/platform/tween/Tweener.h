#pragma once
// Tweener: the functions that start tweens, named like the popular engine tween library's
// shortcuts so game code reads the same:
//
//     Tweener::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 2.0f);  // any float, 2 s
//     Tweener::DOColor(label, {0, 0, 0, 0}, 1.0f);                           // fade a text label
//     Tweener::DOShakePosition(transform(), 0.5f, 0.5f, 20, 100);            // hit shake
//
// Every tween eases with OutQuad unless told otherwise, runs on game time, and is bound to the
// object it changes (destroying that object kills the tween). The To tweens have no target;
// bind one with SetTarget when the setter touches an object that may go.
#include <cmath>
#include <functional>
#include <memory>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/tween/ShakePath.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTweenDriver.h"

namespace upshot {

class Tweener {
public:
    /// A value from its current value (read at the first step) to `end` over `duration` seconds.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);

    /// The colour of `component` (its reflected "color" field: a sprite, image or text label) to
    /// `end` over `duration` seconds; no tween (and an error line) when it has no colour.
    static Tween DOColor(Component* component, Color end, float duration);

    /// Reduced motion: every tween eases without overshoot (Easing::WithoutOvershoot), so a pop
    /// grows to its size and stops there. The game's tweens that overshoot move only pictures and
    /// windows, never a body of the field.
    static void SetGentle(bool gentle);
    static bool gentle();
    /// The world position of `transform` to `end`, units.
    static Tween DOMove(Transform* transform, Vector3 end, float duration);
    /// The local position of `transform` to `end`, units of its parent.
    static Tween DOLocalMove(Transform* transform, Vector3 end, float duration);
    /// The local scale of `transform` to `end`.
    static Tween DOScale(Transform* transform, Vector3 end, float duration);
    /// The local scale of `transform` to (end, end, end).
    static Tween DOScale(Transform* transform, float end, float duration);

    /// The anchored position of a UI rect to `end` (canvas units). Works with any component that
    /// has anchoredPosition() and SetAnchoredPosition(Vector2); `snapping` rounds to whole units.
    template <typename Rect>
    static Tween DOAnchorPos(Rect* rect, Vector2 end, float duration, bool snapping = false);

    /// Shakes the local position of `transform` for `duration` seconds, `strength` units at most,
    /// `vibrato` swings per second, each turning up to `randomness` degrees; it ends where it
    /// started. Shakes run at an even pace (Linear ease) unless set otherwise.
    static Tween DOShakePosition(Transform* transform, float duration, float strength = 1,
                                 int vibrato = 10, float randomness = 90, bool snapping = false,
                                 bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);

    /// Kills every tween bound to `target`; returns how many were running.
    static int Kill(const Object* target, bool complete = false);

private:
    template <typename V>
    static Tween Value(std::function<V()> getter, std::function<void(V)> setter, V end,
                       float duration, Object* target);
};

// ---- template members ----

template <typename V>
Tween Tweener::Value(std::function<V()> getter, std::function<void(V)> setter, V end,
                     float duration, Object* target) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) return {};
    auto driver = std::make_unique<ValueTweenDriver<V>>(std::move(getter), std::move(setter), end);
    return system->Start(std::move(driver), duration, target);
}

template <typename Rect>
Tween Tweener::DOAnchorPos(Rect* rect, Vector2 end, float duration, bool snapping) {
    if (!rect) return {};
    return Value<Vector2>(
        [rect] { return rect->anchoredPosition(); },
        [rect, snapping](Vector2 p) {
            rect->SetAnchoredPosition(snapping ? Vector2{std::round(p.x), std::round(p.y)} : p);
        },
        end, duration, rect);
}

}  // namespace upshot
