#pragma once
// Launch control: receives the press on the play field, times the hold in real time, darkens the
// screen while the player holds, starts and ends the aim (slow motion, the launch-range window),
// launches the ball along the aim when the press ends, and cancels a hold that lasts too long.
// `canControl` is the single gate of player input.
#include "core/MonoSingleton.h"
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
    bool aiming = false;          ///< aiming: range window shown, slow motion on
    float pressTime = 0;              ///< real s since the press began
    float requiredHoldTime = 0.1f;    ///< real s of holding before the aim starts
    float btnTime = 0;                ///< real s since the press began, for the darkening
    float blackRate = 0.7f;           ///< alpha per real second of the black screen
    float topMargin = 0;              ///< world units at the top of the view the press area leaves out
    float bottomMargin = 0;           ///< world units at the bottom of the view it leaves to controls there
    float launchPerPixel = 0.05f;     ///< launch velocity, units/s per pixel of aim
    float cancelBelow = 40;           ///< pixels of aim: a release closer to the aiming centre cancels the aim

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

private:
    void OnMenuPaused(bool paused) { canControl = !paused; }
    /// The linked ball; linked again (the one tagged "Player", else any) only when it is gone.
    PlayerBall* Ball();
    /// The press area covers the view, whatever its height, but for the margins; a press on a
    /// button of the HUD (pause) is the button's, not an aim.
    void FitPressAreaToView();
    void Darken();
    void StartControl();
    void EndControl();
    /// Tells the player the aim came to nothing (the cue and "已取消，未消耗能量" at the aiming centre).
    void ShowAimCancelled(Vector3 aimCentre);
    void CancelHeldTooLong();
};

}  // namespace upshot
