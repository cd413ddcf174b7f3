#include "endless_pieces/DriftingBlock.h"

#include "core/Tags.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr float kDownPush = -200;   // force units: the push down when it comes out
constexpr int kSidePushMin = -500;  // sideways push range, whole numbers in [min, max)
constexpr int kSidePushMax = 500;
}  // namespace

UPSHOT_REFLECT(DriftingBlock) {}

void DriftingBlock::Awake() { rb = GetComponent<Rigidbody2D>(); }

void DriftingBlock::Init() {
    EndlessObstacle::Init();
    SetRequiredCount(1);
    point = 1;
    if (rb)
        rb->AddForce({static_cast<float>(Random::Range(kSidePushMin, kSidePushMax)), kDownPush});
}

void DriftingBlock::OnTriggerEnter2D(Collider2D* other) {
    if (other && other->CompareTag(tags::kDeathLine)) Deactivate();
    if (other && other->CompareTag(tags::kBound) && rb) {
        const Vector2 v = rb->velocity();
        rb->SetVelocity({-v.x, v.y});
    }
    EndlessObstacle::OnTriggerEnter2D(other);
}

}  // namespace upshot
