/*
 * Raises the XH event and leaves the effect to its listeners, ignoring the collider.
 */
#include "obstacles_pooled/XH.h"

#include "core/EventHandler.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(XH) {}

void XH::Init() {}

void XH::Skill(Collider2D* collider) {
    EventHandler::CallShowXHEvent();
}

}  // namespace upshot
