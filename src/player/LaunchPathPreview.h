#pragma once
// A dotted preview of the launch path while the player aims: where the ball would be at moments
// after a release now, by the same launch and speed rules and gravity as the real launch. Its
// children are the dots, nearest first, drawn over the aim's ring and arrow; they start at the
// ball and, for a launch that rises, end at the top of its arc, fading a little along the way. No
// dot shows for an aim short enough to be cancelled, and the path stops where it would run under
// the HUD band.
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace upshot {

class PlayerBall;

class LaunchPathPreview : public Component {
    UPSHOT_COMPONENT(LaunchPathPreview, Component)
public:
    float secondsBetweenDots = 0.07f;  ///< game s of flight from one dot to the next (set per aim)
    float shortestPath = 0.35f;        ///< game s of flight the dots cover at least...
    float longestPath = 1.2f;          ///< ...and at most (a launch that rises: to its arc's top)
    std::string hudBand = "GameCanvas/HudBandFade";  ///< the level's band edge the path stops at
    float firstAlpha = 1;                            ///< the nearest dot's alpha...
    float lastAlpha = 0.55f;                         ///< ...and the farthest one's

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    /// The ball's launch velocity for the current aim, units/s; false when nothing would launch.
    bool PredictLaunch(Vector2& position, Vector2& velocity, float& gravityScale);
    /// The ball tagged "Player", looked up when the preview comes out and again only once that
    /// one is gone; nullptr while it is switched off.
    const PlayerBall* Ball();
    void PlaceDots(Vector2 position, Vector2 velocity, float gravityScale);
    void HideDots();
    float PathTop() const;  ///< screen y the dots stay below, pixels

    Ref<RectTransform> band_;  ///< the level's HUD band edge, found when aiming starts
    Ref<PlayerBall> ball_;
};

}  // namespace upshot
