/*
 * Raises the WG event with true and leaves the effect to its listeners, ignoring the collider.
 */
#include "obstacles_pooled/WG.h"

#include "core/EventHandler.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(WG) {}

void WG::Init() {}

void WG::Skill(Collider2D* collider) {
    EventHandler::CallShowWGEvent(true);
}

}  // namespace upshot
