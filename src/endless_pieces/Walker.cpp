#include "endless_pieces/Walker.h"

#include "endless_pieces/WalkerGroup.h"
#include "platform/base/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"

namespace upshot {

namespace {
constexpr float kWrapEdge = 8;   // units from the centre line where a member wraps
constexpr float kWrapJump = 30;  // units a wrapping member jumps
constexpr int kMemberHits = 2;
}  // namespace

UPSHOT_REFLECT(Walker) {
    t.Field("speed", &Walker::speed);
    t.Method("Death", &Walker::Death);
}

void Walker::Init() {
    EndlessObstacle::Init();
    SetRequiredCount(kMemberHits);
    parentTrans = transform()->parent();
    members.clear();
    if (!parentTrans) return;
    // Inactive ones too: while the group comes out, its later members are not active yet.
    for (Walker* member : parentTrans->GetComponentsInChildren<Walker>(true))
        members.emplace_back(member);
    bool listed = false;
    for (const Ref<Walker>& member : members) listed = listed || member.get() == this;
    if (!listed) members.emplace_back(this);
    left = parentTrans->localScale().x == 1;
}

// Members leave the PlayerDeath subscription to their group.
void Walker::OnEnable() { Init(); }

void Walker::OnDisable() {}

void Walker::FixedUpdate() {
    Move();
    const float x = transform()->position().x;
    if (x <= -kWrapEdge && left)
        ChangeTrans(true);
    else if (x >= kWrapEdge && !left)
        ChangeTrans(false);
}

void Walker::Move() {
    const Vector3 p = transform()->position();
    const float step = speed * Time::fixedDeltaTime();
    // Its own negative x axis: a mirrored group turns it toward +x.
    const float direction = left ? -1.0f : 1.0f;
    transform()->SetPosition({p.x + direction * step, p.y, p.z});
}

void Walker::ChangeTrans(bool toRight) {
    const Vector3 p = transform()->position();
    transform()->SetPosition({p.x + (toRight ? kWrapJump : -kWrapJump), p.y, 0});
}

void Walker::OnTriggerEnter2D(Collider2D* other) {
    EndlessObstacle::OnTriggerEnter2D(other);
    for (const Ref<Walker>& ref : std::vector<Ref<Walker>>(members))
        if (Walker* member = ref.get(); member && member != this) member->TakeGroupHit(other);
}

// One hit passed on by the member that was touched, whatever touched it. Once the count is
// reached the contact rule runs on this member with the same toucher, and only the ball or the
// companion break it and are paid: the attractor rain falling through a group, another obstacle
// or a bound raise the counts and leave the group out.
void Walker::TakeGroupHit(Collider2D* toucher) {
    SetHitCount(HitCount() + 1);
    if (HitCount() >= RequiredCount()) EndlessObstacle::OnTriggerEnter2D(toucher);
}

void Walker::OnHit(Collider2D* collider) { EndlessObstacle::OnTriggerEnter2D(collider); }

void Walker::Death() {
    Log::Debug("Death");
    WalkerGroup* group = GetComponentInParent<WalkerGroup>();
    if (!group) {
        Log::Errorf("{} is not inside a WalkerGroup", name());
        return;
    }
    group->Death();
}

}  // namespace upshot
