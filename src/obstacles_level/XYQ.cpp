/*
 * Starts the ball's Attracted towards this object on entry and stops the ball's routines on exit.
 * Unlike BaseSpecial's own contact, this one does not destroy the object, so it can act again.
 */
#include "obstacles_level/XYQ.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "player/PlayerBall.h"

namespace upshot {

UPSHOT_REFLECT(XYQ) {}

void XYQ::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    playerBall = other->gameObject();
    Skill();
}

void XYQ::Skill() {
    if (PlayerBall* ball = TouchingBall()) ball->Attracted(transform(), true);
}

void XYQ::OnTriggerExit2D(Collider2D*) {
    if (PlayerBall* ball = TouchingBall()) ball->StopAllRoutines();
}

}  // namespace upshot
