#include "story_pieces/WanderingShard.h"

#include <cmath>

#include "pieces/QueuePool.h"
#include "platform/base/Random.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 1;
constexpr float kSpeed = 1;          // units per second of game time
constexpr float kHomeRadius = 0.2f;  // units: this close to home x it draws a new leg
constexpr int kLegMin = -5;          // leg offsets are whole units in [kLegMin, kLegEnd)
constexpr int kLegEnd = 5;
}  // namespace

UPSHOT_REFLECT(WanderingShard) {
    t.Field("myTrans", &WanderingShard::myTrans);
    t.Field("moveToX", &WanderingShard::moveToX);
    t.Field("isRemove", &WanderingShard::isRemove);
    t.Method("Death", &WanderingShard::Death);
}

void WanderingShard::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

void WanderingShard::OnEnable() {
    const Vector3 p = transform()->position();
    myTrans = {p.x, p.y};
}

void WanderingShard::FixedUpdate() { Move(Time::deltaTime()); }

void WanderingShard::Move(float dt) {
    const Vector3 p = transform()->position();
    if (isRemove) {
        StepToward({p.x + moveToX, p.y, p.z}, kSpeed * dt);
        // Checked after the step: the swing ends a little past its offset, by less than a step.
        if (std::fabs(transform()->position().x - myTrans.x) > std::fabs(moveToX)) isRemove = false;
    } else {
        StepToward({myTrans.x, p.y, 0}, kSpeed * dt);
    }
    if (std::fabs(transform()->position().x - myTrans.x) < kHomeRadius) {
        moveToX = static_cast<float>(Random::Range(kLegMin, kLegEnd));
        isRemove = true;
    }
}

void WanderingShard::StepToward(Vector3 target, float maxDistance) {
    const Vector3 p = transform()->position();
    const Vector3 toTarget = target - p;
    const float distance = toTarget.magnitude();
    if (distance <= maxDistance || distance == 0) {
        transform()->SetPosition(target);
        return;
    }
    transform()->SetPosition(p + toTarget * (maxDistance / distance));
}

void WanderingShard::Death() { QueuePool::ReleaseToItsPool(gameObject()); }

}  // namespace upshot
