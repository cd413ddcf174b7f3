#pragma once
// A player for endless mode, through the same pointer path a person uses: it starts the game from
// the start window, presses on the play field, holds past the aiming delay, drags away from where
// the ball should go and lets go; on the game-over panel it presses restart. When to press and
// which launch to make is the LaunchPlanner's judgement. It keeps a summary of each run for the
// end of an autoplay session.
#include <random>
#include <string>
#include <vector>

#include "app/LaunchPlanner.h"
#include "platform/base/Math.h"
#include "platform/scene/World.h"

namespace upshot {

class AutoplayBot {
public:
    struct RunSummary {
        int score = 0;
        int best = 0;
        int bosses = 0;
        int obstaclesBroken = 0;
        int propsTaken = 0;
        float seconds = 0;    ///< real seconds the run lasted
        bool cutOff = false;  ///< the session ended before the run did: its score was never saved
    };

    explicit AutoplayBot(World& world);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// Decides this frame's input; call once before each frame.
    void Tick();
    /// Ends the session: the run under way is counted as it stands, marked as cut off unless it
    /// had reached its game over.
    void Finish();
    const std::vector<RunSummary>& runs() const { return runs_; }
    int deaths() const { return deaths_; }
    /// One line per run, then the totals (with the number of error lines logged).
    std::string Report(int errorLines) const;

private:
    enum class Phase { WaitForStart, Idle, Pressing, Aiming, Releasing, Cooldown, GameOver };

    void OnPlayerDeath();
    void OnObstacleGone(Vector3 position);
    void OnBossDeath();
    void CountProps();
    void Next(Phase phase);
    void Play(float inPhase);
    void Press();
    void WhileAiming(float inPhase);
    bool TryClick(GameObject* button);
    void CloseRun(bool cutOff = false);
    float Now() const;

    World& world_;
    Phase phase_ = Phase::WaitForStart;
    float phaseStart_ = 0;
    Vector2 pressAt_{540, 700};
    Vector2 dragTo_{540, 500};
    RunSummary current_;
    float runStart_ = 0;
    std::vector<RunSummary> runs_;
    int deaths_ = 0;
    size_t logCursor_ = 0;
    std::minstd_rand jitter_{1};
    LaunchPlanner planner_{jitter_};
    int releaseFrames_ = 0;
};

}  // namespace upshot
