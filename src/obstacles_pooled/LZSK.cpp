/*
 * A three-hit obstacle that listens to ReturnMoveY while enabled and shifts itself vertically once
 * it lies below the death line.
 */
#include "obstacles_pooled/LZSK.h"

#include "core/EventHandler.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"

namespace upshot {

UPSHOT_REFLECT(LZSK) { t.Method("Move", &LZSK::Move); }

void LZSK::Init() {
    SetRequiredCount(3);
    OB::Init();
}

void LZSK::OnEnable() {
    OB::OnEnable();
    EventHandler::ReturnMoveY.Subscribe(this, &LZSK::Move);
}

void LZSK::OnDisable() {
    OB::OnDisable();
    EventHandler::ReturnMoveY.Unsubscribe(this, &LZSK::Move);
}

// Unlike the other kinds, no second Init before the first frame.
void LZSK::Start() {}

// With y 30 and the line at -10, an obstacle at -12 moves to 18 while one at -8 stays put.
void LZSK::Move(float y, float deadLineY) {
    const Vector3 p = transform()->position();
    if (p.y < deadLineY) transform()->SetPosition({p.x, p.y + y, 0});
}

}  // namespace upshot
