/*
 * Turns the ball's entry into a death: ControlSystem resets first and PlayerDeath is raised after,
 * so listeners meet the refilled energy.
 */
#include "player/DeathLine.h"

#include "core/EventHandler.h"
#include "core/Tags.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "player/ControlSystem.h"

namespace upshot {

UPSHOT_REFLECT(DeathLine) {}

void DeathLine::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag(tags::kBall)) return;
    ControlSystem::Instance()->ResetAfterDeath();
    EventHandler::PlayerDeath.Raise();
    Log::Debug("DeathLine");
}

}  // namespace upshot
