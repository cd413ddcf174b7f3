#include "player/PlayerControlMgr.h"

#include "core/AudioMgr.h"
#include "core/EventHandler.h"
#include "core/TimeMgr.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/ui/EventSystem.h"
#include "player/ControlRangeWnd.h"
#include "player/EnergyMgr.h"
#include "player/EnergyTankWnd.h"
#include "player/PlayerBall.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(PlayerControlMgr) {
    t.Field("blackScreen", &PlayerControlMgr::blackScreen);
    t.Field("ball", &PlayerControlMgr::ball);
    t.Field("canControl", &PlayerControlMgr::canControl);
    t.Field("isPressing", &PlayerControlMgr::isPressing);
    t.Field("aiming", &PlayerControlMgr::aiming);
    t.Field("pressTime", &PlayerControlMgr::pressTime);
    t.Field("requiredHoldTime", &PlayerControlMgr::requiredHoldTime);
    t.Field("btnTime", &PlayerControlMgr::btnTime);
    t.Field("blackRate", &PlayerControlMgr::blackRate);
    t.Field("topMargin", &PlayerControlMgr::topMargin);
    t.Field("bottomMargin", &PlayerControlMgr::bottomMargin);
    t.Field("launchPerPixel", &PlayerControlMgr::launchPerPixel);
    t.Field("cancelBelow", &PlayerControlMgr::cancelBelow);
    t.Method("ResetTimer", &PlayerControlMgr::ResetTimer);
}

namespace {
constexpr float kDarkestAlpha = 0.5f;
constexpr float kFlickerAfter = 3;  // real s of holding before the next tank to spend flickers
constexpr float kCancelAfter = 5;   // real s of holding before the aim is given up

EnergyTankWnd* Tanks() { return UIMgr::Instance()->GetUIScript<EnergyTankWnd>(); }
}  // namespace

void PlayerControlMgr::OnEnable() { EventHandler::MenuPaused.Subscribe(this, &PlayerControlMgr::OnMenuPaused); }
void PlayerControlMgr::OnDisable() { EventHandler::MenuPaused.Unsubscribe(this, &PlayerControlMgr::OnMenuPaused); }

void PlayerControlMgr::Start() {
    canControl = true;
    isPressing = false;
    aiming = false;
    pressTime = 0;
    requiredHoldTime = 0.1f;
    btnTime = 0;
    blackRate = 0.7f;
    ball = nullptr;
    Ball();
    FitPressAreaToView();
}

PlayerBall* PlayerControlMgr::Ball() {
    if (!ball) {
        GameObject* player = GameObject::FindWithTag("Player");
        ball = player ? player->GetComponent<PlayerBall>() : FindObjectOfType<PlayerBall>();
    }
    return ball.get();
}

void PlayerControlMgr::FitPressAreaToView() {
    auto* area = GetComponent<BoxCollider2D>();
    const Camera* camera = Camera::main();
    if (!area || !camera) return;
    // Runs after the camera fitted itself to the screen (on creation), so a tall screen's view is known.
    const Rect view = camera->ViewRect();
    const Vector3 at = transform()->position();
    const float top = view.y + view.height - topMargin, bottom = view.y + bottomMargin;
    area->SetSize({view.width, top - bottom});
    area->SetOffset({view.x + view.width * 0.5f - at.x, (top + bottom) * 0.5f - at.y});
}

void PlayerControlMgr::ResetTimer() {
    isPressing = false;
    pressTime = 0;
    btnTime = 0;
}

void PlayerControlMgr::OnPointerDown() {
    if (PlayerBall* launched = Ball(); launched && launched->block) return;
    if (EventSystem::IsButtonAt(Input::mousePosition().xy())) return;
    isPressing = true;
}

void PlayerControlMgr::OnPointerUp() {
    if (!isPressing) return;
    ResetTimer();
    if (!aiming) return;
    EndControl();
    if (auto* range = UIMgr::Instance()->GetUIScript<ControlRangeWnd>()) Launch(range->offset, range->AimCentre());
}

void PlayerControlMgr::OnPointerCancel() {
    if (!isPressing) return;
    ResetTimer();
    if (!aiming) return;
    // A pause that came with the lost focus keeps time stopped; otherwise play goes on at 1.
    const bool paused = TimeMgr::Instance()->time == 0;
    EndControl();
    if (paused) TimeMgr::Instance()->Paused();
    if (auto* range = UIMgr::Instance()->GetUIScript<ControlRangeWnd>()) ShowAimCancelled(range->AimCentre());
}

void PlayerControlMgr::Update() {
    if (!isPressing || !canControl) return;
    const float dt = Time::unscaledDeltaTime();
    btnTime += dt;
    Darken();
    pressTime += dt;
    if (!aiming && pressTime >= requiredHoldTime) {
        if (EnergyMgr::Instance()->energyCount <= 0) {
            ResetTimer();
            if (EnergyTankWnd* tanks = Tanks()) tanks->ShowOutOfEnergy(Input::mousePosition());
            return;
        }
        StartControl();
    }
    if (pressTime > kFlickerAfter)
        if (EnergyTankWnd* tanks = Tanks()) tanks->Flicker(EnergyMgr::Instance()->energyCount);
    if (pressTime > kCancelAfter) CancelHeldTooLong();
}

void PlayerControlMgr::Darken() {
    if (!blackScreen || blackScreen->color.a >= kDarkestAlpha) return;
    blackScreen->color.a = btnTime * blackRate;
}

void PlayerControlMgr::StartControl() {
    if (UIMgr::Instance()->OpenView<ControlRangeWnd>()) TimeMgr::Instance()->SlowTime();
    aiming = true;
}

void PlayerControlMgr::EndControl() {
    if (blackScreen) blackScreen->color.a = 0;
    UIMgr::Instance()->CloseView<ControlRangeWnd>();
    aiming = false;
    TimeMgr::Instance()->RestoreTime();
}

bool PlayerControlMgr::Launches(Vector3 aim) const {
    return aim.x * aim.x + aim.y * aim.y >= cancelBelow * cancelBelow;
}

void PlayerControlMgr::Launch(Vector3 aim, Vector3 aimCentre) {
    if (!Launches(aim)) {
        // Letting go where the aim began is changing one's mind: no launch, so no energy spent.
        TimeMgr::Instance()->RestoreTime();
        ShowAimCancelled(aimCentre);
        return;
    }
    PlayerBall* launched = Ball();
    EnergyMgr::Instance()->RemoveEnergy(1);
    if (launched) launched->SetLaunchVelocity({launchPerPixel * aim.x, launchPerPixel * aim.y});
    else Log::Error("Cannot launch: there is no ball tagged Player");
    TimeMgr::Instance()->RestoreTime();
    EventHandler::BallLaunched.Raise();
}

void PlayerControlMgr::ShowAimCancelled(Vector3 aimCentre) {
    AudioMgr::Instance()->SetSound("AimCancel", true);
    if (EnergyTankWnd* tanks = Tanks()) tanks->ShowAimCancelled(aimCentre);
}

void PlayerControlMgr::CancelHeldTooLong() {
    aiming = false;
    EnergyMgr::Instance()->RemoveEnergy(1);
    EndControl();
    ResetTimer();
}

}  // namespace upshot
