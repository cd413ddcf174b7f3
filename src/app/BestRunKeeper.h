#pragma once
// Keeps the best endless run beside the save ("BestRun.jsonl"), so the start window can show it
// again. When a run raises the best score, the session's recording up to the run's end is
// written, marked to play from the frame that run began (the load of its endless scene) and with
// that run's score: a replay simulates the session's earlier runs quickly and shows that one at
// play speed. A run ends in the ball's death, or when its level is left without one (a restart,
// back to the start window, the session's end). Two games on one folder keep the better of their
// runs. A daily run is kept apart, the day's best in "DailyRun.jsonl".
#include "app/RunRecorder.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace upshot {

class EndlessScore;

class BestRunKeeper {
public:
    /// `bestAtStart`: the best score of the save the session began with.
    BestRunKeeper(World& world, int bestAtStart);

    /// After every frame: notes where each endless run begins and keeps one left with a new best.
    void AfterFrame(long frame, const RunRecorder& recorder);
    /// After a frame in which the ball died in the state `hash`: a run past the best is kept.
    void AfterDeath(long frame, uint64_t hash, const RunRecorder& recorder);
    /// The session ends after `frames` frames in the state `hash`.
    void AtEnd(long frames, uint64_t hash, const RunRecorder& recorder);

    /// Writes `run` (its header names its score) as the best run, unless the file holds a run
    /// that scored as much; false after one error line when it cannot be written.
    static bool Keep(const RunRecording& run);
    static std::string FilePath();
    /// The same for the day's best daily run: a run of another day is no rival.
    static bool KeepDaily(const RunRecording& run);
    static std::string DailyFilePath();

private:
    /// Reads the score of the endless run in play (kept as it was once its level is gone).
    void ReadRunScore();
    /// Writes the recording closed after `frames` frames when the run beat the best.
    void KeepIfBest(long frames, uint64_t hash, const RunRecorder& recorder);

    World& world_;
    long scenesSeen_ = 0;
    long runStart_ = 0;
    bool endless_ = false;
    int best_;            ///< the best score so far (the run that set it is the one on disk)
    int dailyBest_;       ///< the same for today's daily runs
    bool daily_ = false;  ///< the endless run in play is a daily run
    int runScore_ = 0;    ///< the score of the endless run in play
    Ref<EndlessScore> levelScore_;  ///< where its level counts it
};

}  // namespace upshot
