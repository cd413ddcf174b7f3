/*
 * Pickup raises ShowShield without using the collider, leaving the shield itself to the event's
 * subscribers.
 */
#include "endless_pieces/ShieldProp.h"

#include "core/EventHandler.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(ShieldProp) {}

void ShieldProp::Init() {}

void ShieldProp::Skill(Collider2D* collider) { EventHandler::ShowShield.Raise(); }

}  // namespace upshot
