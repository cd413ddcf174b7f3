#pragma once
// Launch control: receives the press on the play field, times the hold in real time, darkens the
// screen while the player holds, starts and ends the aim (slow motion, the launch-range window),
// launches the ball along the aim when the press ends, and cancels a hold that lasts too long.
// `canControl` is the single gate of player input.
//
// The press is the pointer's, or a held key: Space or Enter on the keyboard, A on a gamepad. Then
// the aim starts straight up from the ball; the arrow keys or WASD (and the d-pad) turn it and
// set its strength, the left stick points it, B gives it up, and letting go of the key launches.
#include "core/MonoSingleton.h"
#include "platform/base/Math.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"

namespace upshot {

class PlayerBall;

class PlayerControlMgr : public MonoSingleton<PlayerControlMgr> {
    UPSHOT_COMPONENT(PlayerControlMgr, Component)
public:
    Ref<SpriteRenderer> blackScreen;  ///< dark sprite over the play field, alpha rises while held
    Ref<PlayerBall> ball;             ///< the ball it launches, linked when the scene starts
    bool canControl = true;           ///< the hold timers run only while set
    bool isPressing = false;          ///< a press is in progress
    bool aiming = false;              ///< aiming: range window shown, slow motion on
    float pressTime = 0;              ///< real s since the press began
    float requiredHoldTime = 0.1f;    ///< real s of holding before the aim starts
    float btnTime = 0;                ///< real s since the press began, for the darkening
    float blackRate = 0.7f;           ///< alpha per real second of the black screen
    float topMargin = 0;     ///< world units at the top of the view the press area leaves out
    float bottomMargin = 0;  ///< world units at the bottom of the view it leaves to controls there
    float launchPerPixel = 0.05f;  ///< launch velocity, units/s per pixel of aim
    float cancelBelow =
        40;  ///< pixels of aim: a release closer to the aiming centre cancels the aim
    float steerStart = 240;         ///< pixels of aim a key's or pad's aim starts with, straight up
    float steerReach = 320;         ///< pixels of aim at the stick's edge, and the keys' most
    float steerTurnRate = 90;       ///< degrees per real second the keys turn the aim
    float steerStrengthRate = 300;  ///< pixels per real second the keys lengthen or shorten it

    /// Forgets the press and its timers.
    void ResetTimer();
    /// Whether a release at this aim (aiming centre − pointer, pixels) launches the ball.
    bool Launches(Vector3 aim) const;
    /// Spends one energy unit and launches the ball by `launchPerPixel` × `aim` (units/s); an aim
    /// shorter than `cancelBelow` launches nothing, costs nothing and plays the cancel cue at
    /// `aimCentre`.
    void Launch(Vector3 aim, Vector3 aimCentre);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    /// The system took the touch or the window lost the focus: the player never let go, so the
    /// aim ends with no launch and no energy spent.
    void OnPointerCancel() override;
    void LateUpdate() override;

private:
    void OnMenuPaused(bool paused) { canControl = !paused; }
    /// A press by Space, Enter or the pad's A begins; its release launches.
    void ReadAimKeys();
    /// The keys' and the stick's changes to the aim over `seconds` of real time.
    void Steer(float seconds);
    /// The press ends: the aim, if there is one, launches.
    void Release();
    /// The press ends without a release: no launch, no energy spent.
    void CancelPress();
    /// Where a key's or pad's aim is centred: the ball on the screen.
    Vector3 SteerCentre();
    /// The linked ball; linked again (the one tagged "Player", else any) only when it is gone.
    PlayerBall* Ball();
    /// The press area covers the view, whatever its height, but for the margins; a press on a
    /// button of the HUD (pause) is the button's, not an aim.
    void FitPressAreaToView();
    void Darken();
    void StartControl();
    void EndControl();
    /// Tells the player the aim came to nothing (the cue and "已取消，未消耗能量" at the aiming
    /// centre).
    void ShowAimCancelled(Vector3 aimCentre);
    void CancelHeldTooLong();

    KeyCode pressKey_ = KeyCode::None;  ///< the key that holds the press, None for the pointer
    Vector3 steered_{0, 0, 0};          ///< a key's or pad's aim: aiming centre − pointer, pixels
};

}  // namespace upshot
