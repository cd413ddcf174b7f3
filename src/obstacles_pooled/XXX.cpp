#include "obstacles_pooled/XXX.h"

#include "obstacles_pooled/XXXs.h"
#include "platform/base/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"

namespace upshot {

namespace {
constexpr float kWrapEdge = 8;     // units from the centre line where a member wraps
constexpr float kWrapJump = 30;    // units a wrapping member jumps
constexpr int kMemberHits = 2;
}  // namespace

UPSHOT_REFLECT(XXX) {
    t.Field("speed", &XXX::speed);
    t.Method("Death", &XXX::Death);
}

void XXX::Init() {
    OB::Init();
    SetRequiredCount(kMemberHits);
    parentTrans = transform()->parent();
    xxxs.clear();
    if (!parentTrans) return;
    // Inactive ones too: while the group comes out, its later members are not active yet.
    for (XXX* member : parentTrans->GetComponentsInChildren<XXX>(true)) xxxs.emplace_back(member);
    bool listed = false;
    for (const Ref<XXX>& member : xxxs) listed = listed || member.get() == this;
    if (!listed) xxxs.emplace_back(this);
    left = parentTrans->localScale().x == 1;
}

// Members leave the playerDeath subscription to their group.
void XXX::OnEnable() { Init(); }

void XXX::OnDisable() {}

void XXX::FixedUpdate() {
    Move();
    const float x = transform()->position().x;
    if (x <= -kWrapEdge && left)
        ChangeTrans(true);
    else if (x >= kWrapEdge && !left)
        ChangeTrans(false);
}

void XXX::Move() {
    const Vector3 p = transform()->position();
    const float step = speed * Time::fixedDeltaTime();
    // Its own negative x axis: a mirrored group turns it toward +x.
    const float direction = left ? -1.0f : 1.0f;
    transform()->SetPosition({p.x + direction * step, p.y, p.z});
}

void XXX::ChangeTrans(bool toRight) {
    const Vector3 p = transform()->position();
    transform()->SetPosition({p.x + (toRight ? kWrapJump : -kWrapJump), p.y, 0});
}

void XXX::OnTriggerEnter2D(Collider2D* other) {
    OB::OnTriggerEnter2D(other);
    for (const Ref<XXX>& ref : std::vector<Ref<XXX>>(xxxs)) {
        XXX* member = ref.get();
        if (!member || member == this) continue;
        member->SetHitCount(member->HitCount() + 1);
        if (member->HitCount() >= member->RequiredCount()) member->OB::OnTriggerEnter2D(other);
    }
}

void XXX::OnHit(Collider2D* collider) { OB::OnTriggerEnter2D(collider); }

void XXX::Death() {
    Log::Info("Death");
    XXXs* group = GetComponentInParent<XXXs>();
    if (!group) {
        Log::Errorf("{} is not inside an XXXs group", name());
        return;
    }
    group->Death();
}

}  // namespace upshot
