/*
 * Answers a collider tagged "Player" entering this trigger: it calls the control system first,
 * then raises the player-death event and logs the contact.
 */
#include "player/Deadline.h"

#include "core/EventHandler.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "player/ControlSystem.h"

namespace upshot {

UPSHOT_REFLECT(Deadline) {}

void Deadline::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag("Player")) return;
    ControlSystem::Instance()->Deadline();
    EventHandler::CallPlayerDeathEvent();
    Log::Info("Deadline");
}

}  // namespace upshot
