/*
 * Moves the sprite's alpha a step each frame toward a target picked from the current time scale. A
 * pause, at scale 0, fades the veil out too.
 */
#include "player/SlowMotionVeil.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"

namespace upshot {

UPSHOT_REFLECT(SlowMotionVeil) {
    t.Field("shownAlpha", &SlowMotionVeil::shownAlpha);
    t.Field("fadeSeconds", &SlowMotionVeil::fadeSeconds);
    t.Field("below", &SlowMotionVeil::below);
}

void SlowMotionVeil::Update() {
    auto* sprite = GetComponent<SpriteRenderer>();
    if (!sprite) return;
    const float scale = Time::timeScale();
    const float target = scale > 0 && scale < below ? shownAlpha : 0;
    // With 0.45 over 0.15 s, a 0.016 s frame moves alpha by 0.048. A fade time of zero avoids the
    // division and jumps the full range.
    const float step =
        fadeSeconds > 0 ? shownAlpha * Time::unscaledDeltaTime() / fadeSeconds : shownAlpha;
    sprite->color.a = MoveTowards(sprite->color.a, target, step);
}

}  // namespace upshot
