/*
 * Sets three hits before OB::Init and deactivates itself on touching the DeadLine tag; that
 * contact is still passed on to OB.
 */
#include "obstacles_pooled/DXXJSS.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(DXXJSS) {}

void DXXJSS::Init() {
    SetRequiredCount(3);
    OB::Init();
}

void DXXJSS::OnTriggerEnter2D(Collider2D* other) {
    if (other && other->CompareTag("DeadLine")) Deactivate();
    OB::OnTriggerEnter2D(other);
}

}  // namespace upshot
