/*
 * Adds a fixed hit count and a death-line exit to the shared obstacle behaviour.
 */
#include "endless_pieces/SteadyBlock.h"

#include "core/Tags.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(SteadyBlock) {}

void SteadyBlock::Init() {
    // Must precede the base Init, which copies the count into point, making it 3.
    SetRequiredCount(3);
    EndlessObstacle::Init();
}

void SteadyBlock::OnTriggerEnter2D(Collider2D* other) {
    if (other && other->CompareTag(tags::kDeathLine)) Deactivate();
    EndlessObstacle::OnTriggerEnter2D(other);
}

}  // namespace upshot
