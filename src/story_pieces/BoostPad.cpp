#include "story_pieces/BoostPad.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"
#include "player/PlayerBall.h"

namespace upshot {

namespace {
constexpr int kStrength = 8;             // units/s
constexpr float kInvincibleSeconds = 3;  // s of game time
}  // namespace

UPSHOT_REFLECT(BoostPad) {}

BoostPad::BoostPad() : strength(kStrength) {}

void BoostPad::Skill() {
    // Anything may take the boost; only the ball has invincibility to receive.
    if (PlayerBall* ball = TouchingBall()) ball->GiveInvincibleTime(kInvincibleSeconds);
    Rigidbody2D* body = TouchingBody();
    if (!body) return;
    body->SetVelocity({0, body->velocity().y + static_cast<float>(strength)});
}

}  // namespace upshot
