#include "player/ControlRangeWnd.h"

#include <cmath>
#include <numbers>

#include "core/AudioMgr.h"
#include "core/TimeMgr.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "player/EnergyMgr.h"
#include "player/EnergyTankWnd.h"
#include "player/PlayerBall.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(ControlRangeWnd) {
    t.Field("RangeRectTransform", &ControlRangeWnd::RangeRectTransform);
    t.Field("PromptAreaRectTransform", &ControlRangeWnd::PromptAreaRectTransform);
    t.Field("offset", &ControlRangeWnd::offset);
    t.Field("multiple", &ControlRangeWnd::multiple);
    t.Field("enablePosition", &ControlRangeWnd::enablePosition);
    t.Field("clickTime", &ControlRangeWnd::clickTime);
    t.Field("cancelBelow", &ControlRangeWnd::cancelBelow);
    t.Method("Prepare", &ControlRangeWnd::Prepare);
    t.Method("Launch", &ControlRangeWnd::Launch);
}

namespace {
constexpr float kArrowHeight = 200;   // px, the arrow at rest
constexpr float kArrowSlack = 300;    // px of drag the arrow's length does not show
}  // namespace

void ControlRangeWnd::Init() { multiple = 0.05f; }

void ControlRangeWnd::OnShow(const WndParams&) {
    if (RangeRectTransform) RangeRectTransform->SetPosition(Input::mousePosition());
}

void ControlRangeWnd::Prepare() { TimeMgr::Instance()->SlowTime(); }

void ControlRangeWnd::OnEnable() {
    enablePosition = Input::mousePosition();
    AudioMgr::Instance()->SetSound("时间变慢", true);
    ++clickTime;
    if (clickTime == 2) UIMgr::Instance()->ShowBeginnerOverlay(false);
}

void ControlRangeWnd::OnDisable() {
    if (PromptAreaRectTransform) {
        Vector2 size = PromptAreaRectTransform->sizeDelta();
        size.y = kArrowHeight;
        PromptAreaRectTransform->SetSizeDelta(size);
    }
    AudioMgr::Instance()->SetSound("", false);
}

void ControlRangeWnd::Update() {
    if (!RangeRectTransform) return;
    offset = RangeRectTransform->position() - Input::mousePosition();
    PointArrow();
    StretchArrow();
}

void ControlRangeWnd::PointArrow() {
    if (!PromptAreaRectTransform) return;
    const float degrees = std::atan2(offset.y, offset.x) * 180.0f / std::numbers::pi_v<float>;
    PromptAreaRectTransform->SetRotation(degrees - 90);
}

void ControlRangeWnd::StretchArrow() {
    if (!PromptAreaRectTransform) return;
    const Vector3 pointer = Input::mousePosition();
    const float dx = pointer.x - enablePosition.x, dy = pointer.y - enablePosition.y, dz = pointer.z - enablePosition.z;
    const float stretch = std::sqrt(dx * dx + dy * dy + dz * dz) - kArrowSlack;
    if (stretch <= kArrowHeight) return;
    Vector2 size = PromptAreaRectTransform->sizeDelta();
    size.y = stretch;
    PromptAreaRectTransform->SetSizeDelta(size);
}

bool ControlRangeWnd::Launches(Vector3 dragOffset) const {
    return dragOffset.x * dragOffset.x + dragOffset.y * dragOffset.y >= cancelBelow * cancelBelow;
}

void ControlRangeWnd::Launch() {
    EnergyMgr* energy = EnergyMgr::Instance();
    auto* tanks = UIMgr::Instance()->GetUIScript<EnergyTankWnd>();
    if (!Launches(offset)) {
        // Letting go where the aim began is changing one's mind: no launch, so no energy spent.
        TimeMgr::Instance()->RestoreTime();
        AudioMgr::Instance()->SetSound("AimCancel", true);
        if (tanks) tanks->ShowAimCancelled(RangeRectTransform ? RangeRectTransform->position() : Input::mousePosition());
        return;
    }
    GameObject* player = GameObject::FindWithTag("Player");
    PlayerBall* ball = player ? player->GetComponent<PlayerBall>() : nullptr;
    energy->RemoveEnergy(1);
    if (tanks) tanks->ReEnergyTank(energy->energyCount);
    if (ball) ball->SetLaunchVelocity({multiple * offset.x, multiple * offset.y});
    else Log::Error("Cannot launch: there is no ball tagged Player");
    TimeMgr::Instance()->RestoreTime();
}

}  // namespace upshot
