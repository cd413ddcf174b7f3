/*
 * Turns a held pointer or key into an aimed launch that costs one energy. A press only sets
 * isPressing; Update then times it in real seconds, starts the aim through StartControl after a
 * short hold and gives it up after a long one. Release ends the aim and launches by the range
 * window's offset, while CancelPress ends it with no launch. pressKey_ records who owns the press,
 * None meaning the pointer, so that neither input can end the other's. StartControl and EndControl
 * form a pair around the window and the slowed time.
 */
#include "player/PlayerControlMgr.h"

#include <algorithm>
#include <cmath>

#include "core/AudioMgr.h"
#include "core/EventHandler.h"
#include "core/Tags.h"
#include "core/TimeMgr.h"
#include "platform/base/Log.h"
#include "platform/base/PortableMath.h"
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
    t.Field("steerStart", &PlayerControlMgr::steerStart);
    t.Field("steerReach", &PlayerControlMgr::steerReach);
    t.Field("steerTurnRate", &PlayerControlMgr::steerTurnRate);
    t.Field("steerStrengthRate", &PlayerControlMgr::steerStrengthRate);
    t.Method("ResetTimer", &PlayerControlMgr::ResetTimer);
}

namespace {
constexpr float kDarkestAlpha = 0.5f;
constexpr float kFlickerAfter = 3;  // real s of holding before the next tank to spend flickers
constexpr float kCancelAfter = 5;   // real s of holding before the aim is given up

EnergyTankWnd* Tanks() { return UIMgr::Instance()->GetUIScript<EnergyTankWnd>(); }

// The keys that press and hold like the pointer.
constexpr KeyCode kPressKeys[] = {KeyCode::Space, KeyCode::Return, KeyCode::PadA};

bool Held(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys)
        if (Input::GetKey(k)) return true;
    return false;
}
}  // namespace

void PlayerControlMgr::OnEnable() {
    EventHandler::MenuPaused.Subscribe(this, &PlayerControlMgr::OnMenuPaused);
}
void PlayerControlMgr::OnDisable() {
    EventHandler::MenuPaused.Unsubscribe(this, &PlayerControlMgr::OnMenuPaused);
}

void PlayerControlMgr::Start() {
    canControl = true;
    isPressing = false;
    aiming = false;
    pressTime = 0;
    // Start overwrites requiredHoldTime here and blackRate below, so values given to these two
    // fields earlier don't last. The margins, launch scale and steering fields keep theirs.
    requiredHoldTime = 0.1f;
    btnTime = 0;
    blackRate = 0.7f;
    ball = nullptr;
    Ball();
    FitPressAreaToView();
}

PlayerBall* PlayerControlMgr::Ball() {
    if (!ball) {
        GameObject* player = GameObject::FindWithTag(tags::kBall);
        // The search by type is used only when no object has the tag. A tagged object without a
        // PlayerBall yields null, and the next call looks again.
        ball = player ? player->GetComponent<PlayerBall>() : FindObjectOfType<PlayerBall>();
    }
    return ball.get();
}

void PlayerControlMgr::FitPressAreaToView() {
    auto* area = GetComponent<BoxCollider2D>();
    const Camera* camera = Camera::main();
    if (!area || !camera) return;
    // Runs after the camera fitted itself to the screen (on creation), so a tall screen's view is
    // known.
    const Rect view = camera->ViewRect();
    const Vector3 at = transform()->position();
    // For a view from y = -5 with height 10 and margins of 1 above and 2 below, the area runs from
    // -3 to 4: height 7, centre 0.5.
    const float top = view.y + view.height - topMargin, bottom = view.y + bottomMargin;
    area->SetSize({view.width, top - bottom});
    // The offset is relative to this object, hence the subtraction of its own position from the
    // world centre.
    area->SetOffset({view.x + view.width * 0.5f - at.x, (top + bottom) * 0.5f - at.y});
}

// Clears only the press and its clocks. The owner in pressKey_ and the aiming state are left to
// the callers, which need them afterwards.
void PlayerControlMgr::ResetTimer() {
    isPressing = false;
    pressTime = 0;
    btnTime = 0;
}

void PlayerControlMgr::OnPointerDown() {
    if (isPressing) return;  // a key holds the press already
    if (PlayerBall* launched = Ball(); launched && launched->block) return;
    // A press on a button belongs to the button and must not begin an aim as well.
    if (EventSystem::IsButtonAt(Input::mousePosition().xy())) return;
    isPressing = true;
    pressKey_ = KeyCode::None;
}

void PlayerControlMgr::OnPointerUp() {
    if (isPressing && pressKey_ == KeyCode::None) Release();
}

void PlayerControlMgr::Release() {
    ResetTimer();
    pressKey_ = KeyCode::None;
    // A press let go before requiredHoldTime never began to aim, so a quick tap ends here with no
    // launch and no energy spent.
    if (!aiming) return;
    EndControl();
    // Read after EndControl has closed the window, so this relies on the script staying reachable
    // and keeping its last offset once closed.
    auto* range = UIMgr::Instance()->GetUIScript<ControlRangeWnd>();
    if (!range) return;
    Launch(range->offset, range->AimCentre());
}

void PlayerControlMgr::ReadAimKeys() {
    // While a key owns the press, only that key's release, a loss of control or B can end it;
    // other press keys are ignored until then.
    if (isPressing && pressKey_ != KeyCode::None) {
        // A pause (a lost focus lets go of every key) or B ends the aim with no launch.
        if (!canControl || Input::GetKeyDown(KeyCode::PadB))
            CancelPress();
        else if (!Input::GetKey(pressKey_))
            Release();
        return;
    }
    // A menu showing over the field (the start window, a tutorial page's wait aside) has the keys.
    if (isPressing || !canControl || EventSystem::MenuHasFocus()) return;
    for (KeyCode key : kPressKeys) {
        if (!Input::GetKeyDown(key)) continue;
        if (PlayerBall* launched = Ball(); launched && launched->block) return;
        isPressing = true;
        pressKey_ = key;
        // A key aim begins pointing straight up, steerStart long, and is steered from there.
        steered_ = {0, steerStart, 0};
        return;
    }
}

void PlayerControlMgr::Steer(float seconds) {
    const Vector2 stick = Input::stick();
    if (stick != Vector2{0, 0}) {
        // The stick points where the ball should go; at rest it leaves the aim as it was.
        steered_ = {stick.x * steerReach, stick.y * steerReach, 0};
        return;
    }
    // Left counts as positive because angles grow counter-clockwise. Opposite keys held together
    // cancel out.
    const float turn = (Held({KeyCode::Left, KeyCode::A, KeyCode::PadLeft}) ? 1.0f : 0.0f) -
                       (Held({KeyCode::Right, KeyCode::D, KeyCode::PadRight}) ? 1.0f : 0.0f);
    const float grow = (Held({KeyCode::Up, KeyCode::W, KeyCode::PadUp}) ? 1.0f : 0.0f) -
                       (Held({KeyCode::Down, KeyCode::S, KeyCode::PadDown}) ? 1.0f : 0.0f);
    if (turn == 0 && grow == 0) return;
    float length = std::sqrt(steered_.x * steered_.x + steered_.y * steered_.y);
    // An aim shrunk to zero has no angle of its own, so it grows again from straight up.
    float angle = length > 0 ? PortableMath::Atan2(steered_.y, steered_.x) : kDegToRad * 90;
    angle += turn * steerTurnRate * kDegToRad * seconds;
    // Length stays between 0 and steerReach. Without the lower bound, holding down would push it
    // negative and flip the aim to the opposite side.
    length = std::clamp(length + grow * steerStrengthRate * seconds, 0.0f, steerReach);
    steered_ = {length * PortableMath::Cos(angle), length * PortableMath::Sin(angle), 0};
}

Vector3 PlayerControlMgr::SteerCentre() {
    const Camera* camera = Camera::main();
    PlayerBall* launched = Ball();
    // With no camera or ball to measure from, the aim is centred on the screen.
    if (!camera || !launched)
        return Vector3{Input::screenSize().x * 0.5f, Input::screenSize().y * 0.5f, 0};
    return camera->WorldToScreenPoint(launched->transform()->position());
}

void PlayerControlMgr::LateUpdate() {
    // After the range window's own Update, so the arrow and the preview show this frame's aim.
    if (!aiming || pressKey_ == KeyCode::None) return;
    if (auto* range = UIMgr::Instance()->GetUIScript<ControlRangeWnd>())
        range->Steer(SteerCentre(), steered_);
}

void PlayerControlMgr::OnPointerCancel() {
    if (isPressing && pressKey_ == KeyCode::None) CancelPress();
}

void PlayerControlMgr::CancelPress() {
    ResetTimer();
    pressKey_ = KeyCode::None;
    if (!aiming) return;
    // A pause that came with the lost focus keeps time stopped; otherwise play goes on at 1.
    const bool paused = TimeMgr::Instance()->time == 0;
    EndControl();
    if (paused) TimeMgr::Instance()->Paused();
    if (auto* range = UIMgr::Instance()->GetUIScript<ControlRangeWnd>())
        ShowAimCancelled(range->AimCentre());
}

void PlayerControlMgr::Update() {
    ReadAimKeys();
    // Losing control freezes the clocks as well, so a hold doesn't run on towards its limit
    // meanwhile.
    if (!isPressing || !canControl) return;
    // Real time, because the aim slows game time and the hold limits would stretch with it.
    const float dt = Time::unscaledDeltaTime();
    if (pressKey_ != KeyCode::None) Steer(dt);
    btnTime += dt;
    Darken();
    pressTime += dt;
    if (!aiming && pressTime >= requiredHoldTime) {
        if (EnergyMgr::Instance()->energyCount <= 0) {
            // Drops the press, so holding on doesn't repeat the notice in the next frames; a new
            // press is needed.
            ResetTimer();
            // Worked out before pressKey_ is cleared, since the key decides whether the notice
            // appears at the pointer or at the ball.
            const Vector3 where =
                pressKey_ == KeyCode::None ? Input::mousePosition() : SteerCentre();
            pressKey_ = KeyCode::None;
            if (EnergyTankWnd* tanks = Tanks()) tanks->ShowOutOfEnergy(where);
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
    // Follows the time since the press, even before the aim begins: at 0.7 per second the 0.5
    // limit is reached after about 0.7 s. The test comes before the write, so the last step may
    // end slightly above the limit.
    blackScreen->color.a = btnTime * blackRate;
}

void PlayerControlMgr::StartControl() {
    // Time slows only if the window really opened, but aiming is set either way, so the release
    // still goes through EndControl.
    if (UIMgr::Instance()->OpenView<ControlRangeWnd>()) TimeMgr::Instance()->SlowTime();
    aiming = true;
    if (pressKey_ != KeyCode::None)
        if (auto* range = UIMgr::Instance()->GetUIScript<ControlRangeWnd>())
            range->Steer(SteerCentre(), steered_);
}

// Undoes StartControl and the darkening. Each way out of an aim passes through here; otherwise the
// window would stay open and time slow.
void PlayerControlMgr::EndControl() {
    if (blackScreen) blackScreen->color.a = 0;
    UIMgr::Instance()->CloseView<ControlRangeWnd>();
    aiming = false;
    TimeMgr::Instance()->RestoreTime();
}

bool PlayerControlMgr::Launches(Vector3 aim) const {
    // Compares squares to avoid a root, and an aim of exactly cancelBelow launches: with a limit
    // of 30, (18, 24) does. LaunchPathPreview uses this test too.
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
    // The amount left is not checked here; Update lets an aim start only with energy above zero.
    EnergyMgr::Instance()->RemoveEnergy(1);
    // Pixels become units per second: at 0.05 per pixel, an aim of (100, 200) launches at (5, 10).
    if (launched)
        launched->SetLaunchVelocity({launchPerPixel * aim.x, launchPerPixel * aim.y});
    else
        Log::Error("Cannot launch: there is no ball tagged Player");
    TimeMgr::Instance()->RestoreTime();
    EventHandler::BallLaunched.Raise();
}

void PlayerControlMgr::ShowAimCancelled(Vector3 aimCentre) {
    AudioMgr::Instance()->SetSound("AimCancel", true);
    if (EnergyTankWnd* tanks = Tanks()) tanks->ShowAimCancelled(aimCentre);
}

void PlayerControlMgr::CancelHeldTooLong() {
    aiming = false;
    pressKey_ = KeyCode::None;
    // Holding too long costs one energy although nothing launches, unlike CancelPress, which is
    // free.
    EnergyMgr::Instance()->RemoveEnergy(1);
    EndControl();
    // Clears the press too, so a pointer or key still held can't start the next aim without being
    // pressed again.
    ResetTimer();
}

}  // namespace upshot
