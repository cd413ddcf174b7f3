#pragma once
// Keeps the best endless run beside the save ("BestRun.jsonl"), so the start window can show it
// again. When a death raises the best score, the session's recording up to that death is
// written, marked to play from the frame that run began (the load of its endless scene) and with
// that run's score: a replay simulates the session's earlier runs quickly and shows that one at
// play speed. Two games on one folder keep the better of their runs. A daily run is kept apart,
// the day's best in "DailyRun.jsonl".
#include "app/RunRecorder.h"
#include "platform/scene/World.h"

namespace upshot {

class BestRunKeeper {
public:
    /// `bestAtStart`: the best score of the save the session began with.
    BestRunKeeper(World& world, int bestAtStart);

    /// After every frame: notes where each endless run begins.
    void AfterFrame(long frame);
    /// After a frame in which the ball died in the state `hash`: a run past the best is kept.
    void AfterDeath(long frame, uint64_t hash, const RunRecorder& recorder);

    /// Writes `run` (its header names its score) as the best run, unless the file holds a run
    /// that scored as much; false after one error line when it cannot be written.
    static bool Keep(const RunRecording& run);
    static std::string FilePath();
    /// The same for the day's best daily run: a run of another day is no rival.
    static bool KeepDaily(const RunRecording& run);
    static std::string DailyFilePath();

private:
    World& world_;
    long scenesSeen_ = 0;
    long runStart_ = 0;
    bool endless_ = false;
    int best_;  ///< the best score so far (the run that set it is the one on disk)
    int dailyBest_;  ///< the same for today's daily runs
};

}  // namespace upshot
