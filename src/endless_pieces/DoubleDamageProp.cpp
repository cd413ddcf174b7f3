/*
 * Pickup raises ShowDoubleDamage with true and leaves the collider unused, so the effect rests
 * with the event's subscribers.
 */
#include "endless_pieces/DoubleDamageProp.h"

#include "core/EventHandler.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(DoubleDamageProp) {}

void DoubleDamageProp::Init() {}

void DoubleDamageProp::Skill(Collider2D* collider) { EventHandler::ShowDoubleDamage.Raise(true); }

}  // namespace upshot
