#include "story_pieces/FadingObstacle.h"

#include <cmath>

#include "platform/base/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 2;
constexpr float kFirstSwitchMaxDelay = 4;  // s of game time before the first solid phase, at most
constexpr float kPhaseSeconds = 2;         // s of game time each phase lasts
constexpr float kSolidAlpha = 1;
constexpr float kGhostAlpha = 0.3f;
constexpr float kAlphaPerFrame = 0.01f;  // a full fade between the two takes about 70 frames
}  // namespace

UPSHOT_REFLECT(FadingObstacle) {
    t.Field("spriteRenderer", &FadingObstacle::spriteRenderer);
    t.Field("collider", &FadingObstacle::collider);
    t.Method("EnterSolidPhase", &FadingObstacle::EnterSolidPhase);
    t.Method("EnterGhostPhase", &FadingObstacle::EnterGhostPhase);
}

void FadingObstacle::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

void FadingObstacle::Start() {
    Init();
    spriteRenderer = GetComponent<SpriteRenderer>();
    collider = GetComponent<Collider2D>();
    Invoke("EnterSolidPhase", Random::Range(0.0f, kFirstSwitchMaxDelay));
}

void FadingObstacle::EnterSolidPhase() {
    StopAllRoutines();
    SetColliderOn(true);
    StartRoutine(ChangeColor(kSolidAlpha));
    Invoke("EnterGhostPhase", kPhaseSeconds);
}

void FadingObstacle::EnterGhostPhase() {
    StopAllRoutines();
    SetColliderOn(false);
    StartRoutine(ChangeColor(kGhostAlpha));
    Invoke("EnterSolidPhase", kPhaseSeconds);
}

void FadingObstacle::SetColliderOn(bool on) {
    if (collider) collider->SetEnabled(on);
}

Routine FadingObstacle::ChangeColor(float targetAlpha) {
    while (spriteRenderer) {
        float alpha = spriteRenderer->color.a;
        if (alpha == targetAlpha) {
            co_await NextFrame{};
            co_return;
        }
        if (std::fabs(targetAlpha - alpha) <= kAlphaPerFrame)
            alpha = targetAlpha;
        else
            alpha += alpha > targetAlpha ? -kAlphaPerFrame : kAlphaPerFrame;
        // The tint goes back to white while the alpha moves: the sprite's own fill shows.
        spriteRenderer->color = Color{1, 1, 1, alpha};
        co_await NextFrame{};
    }
}

}  // namespace upshot
