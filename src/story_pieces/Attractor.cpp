/*
 * Turns trigger contacts into the start and end of a pull, acting only when TouchingBall finds a
 * ball.
 */
#include "story_pieces/Attractor.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "player/PlayerBall.h"

namespace upshot {

UPSHOT_REFLECT(Attractor) {}

void Attractor::OnTriggerEnter2D(Collider2D* other) {
    Touch(other);  // the attractor stays
}

void Attractor::Skill() {
    if (PlayerBall* ball = TouchingBall()) ball->PullTowards(transform());
}

void Attractor::OnTriggerExit2D(Collider2D*) {
    // Not selective: the ball's other routines end with the pull.
    if (PlayerBall* ball = TouchingBall()) ball->StopAllRoutines();
}

}  // namespace upshot
