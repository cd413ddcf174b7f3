#pragma once
// What a break feels like, the same for every obstacle the ball breaks: the picture stands still
// for a moment (the hit-stop, Application::HoldPicture: the window runs no frame of the game
// meanwhile, so play goes on afterwards exactly as it would have; none for a player who asked for
// reduced motion), a chime rings that climbs a step with each break that comes quickly after the
// last, and ObstacleBroken tells whoever listens (a pad's rumble) how long the run of quick breaks
// is.
namespace upshot {

class BreakFeel {
public:
    static constexpr float kHoldSeconds = 0.05f;   ///< real s the picture stands still at a break
    static constexpr float kStreakSeconds = 0.9f;  ///< real s within which the next break climbs
    static constexpr int kChimeSteps = 6;          ///< "Break1" .. "Break6", a step apart

    /// The ball has just broken an obstacle.
    static void Felt();
    /// Breaks in the current run of quick breaks (1 for a break after a pause), 0 before any.
    static int streak();
};

}  // namespace upshot
