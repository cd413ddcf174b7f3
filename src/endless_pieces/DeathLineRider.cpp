/*
 * Listens to ReturnMoveY while enabled and shifts itself up by the reported amount when it lies
 * below the reported line.
 */
#include "endless_pieces/DeathLineRider.h"

#include "core/EventHandler.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"

namespace upshot {

UPSHOT_REFLECT(DeathLineRider) { t.Method("Move", &DeathLineRider::Move); }

void DeathLineRider::Init() {
    // Has to come before the base Init, which copies the required count into point: 3 hits, 3
    // points.
    SetRequiredCount(3);
    EndlessObstacle::Init();
}

void DeathLineRider::OnEnable() {
    EndlessObstacle::OnEnable();
    EventHandler::ReturnMoveY.Subscribe(this, &DeathLineRider::Move);
}

void DeathLineRider::OnDisable() {
    EndlessObstacle::OnDisable();
    EventHandler::ReturnMoveY.Unsubscribe(this, &DeathLineRider::Move);
}

// Unlike the other kinds, no second Init before the first frame.
void DeathLineRider::Start() {}

void DeathLineRider::Move(float y, float deadLineY) {
    const Vector3 p = transform()->position();
    // A rider exactly on the line stays put; a move also sets z to 0.
    if (p.y < deadLineY) transform()->SetPosition({p.x, p.y + y, 0});
}

}  // namespace upshot
