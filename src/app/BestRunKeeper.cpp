#include "app/BestRunKeeper.h"

#include "app/BoardSubmitter.h"
#include "core/DailyRun.h"
#include "core/PlayerData.h"
#include "endless/EndlessScore.h"
#include "platform/base/DataFolderLock.h"
#include "platform/base/Log.h"
#include "platform/base/Storage.h"
#include "platform/scene/WorldStateHash.h"

namespace upshot {
namespace {
constexpr const char* kEndlessScene = "Level_Infinite";

/// The score of the best run kept in `file`: 0 when there is none, it names none (older files),
/// or it is of a day other than `day` (when one is given).
int KeptScore(const std::string& file, const std::string& day = {}) {
    if (!Storage::Taken(file)) return 0;
    std::string error;
    const std::optional<RunRecording::Header> header = RunRecording::LoadHeader(file, error);
    if (!header || (!day.empty() && header->day != day)) return 0;
    return header->score.value_or(0);
}

enum class Kept { Written, Stays, Failed };

/// Writes `run` to `file` unless the file holds a run of `day` (any, when empty) that scored as
/// much.
Kept KeepBetter(const RunRecording& run, const std::string& file, const std::string& day,
                const char* what) {
    const int score = run.header.score.value_or(0);
    DataFolderLock lock(Storage::PersistentDataPath());
    std::string error = lock.error();
    // Another game on the folder may have kept a better run meanwhile: the better one stays.
    if (lock.held() && KeptScore(file, day) >= score) {
        Log::Infof("The {} kept in {} scored at least {} points: it stays", what, file, score);
        return Kept::Stays;
    }
    if (lock.held() && run.Save(file, error)) {
        Log::Infof("The {} ({} points) is kept in {}", what, score, file);
        return Kept::Written;
    }
    Log::Errorf("Cannot keep the {} ({} points) in {}: {}", what, score, file, error);
    return Kept::Failed;
}
}  // namespace

std::string BestRunKeeper::FilePath() {
    return Storage::Combine(Storage::PersistentDataPath(), PlayerData::BEST_RUN_FILE_NAME);
}

void BestRunKeeper::ReadRunScore() {
    if (levelScore_) runScore_ = levelScore_->currentPoint;
}

void BestRunKeeper::AfterFrame(long frame, const RunRecorder& recorder) {
    if (world_.scenesLoaded() == scenesSeen_) {
        if (endless_) ReadRunScore();
        return;
    }
    // The frame that loaded the new scene ended the endless run, if one was in play.
    if (endless_) KeepIfBest(frame + 1, WorldStateHash(world_), recorder);
    scenesSeen_ = world_.scenesLoaded();
    runStart_ = frame + 1;  // the new scene's first frame is the next one
    endless_ = world_.sceneName() == kEndlessScene;
    daily_ = endless_ && DailyRun::IsOn();
    levelScore_ = endless_ ? FindObjectOfType<EndlessScore>(true) : nullptr;
    runScore_ = 0;
}

BestRunKeeper::BestRunKeeper(World& world, int bestAtStart)
    : world_(world), best_(bestAtStart), dailyBest_(DailyRun::BestToday()) {}

void BestRunKeeper::AfterDeath(long frame, uint64_t hash, const RunRecorder& recorder) {
    if (!endless_) return;
    ReadRunScore();
    KeepIfBest(frame + 1, hash, recorder);
}

void BestRunKeeper::AtEnd(long frames, uint64_t hash, const RunRecorder& recorder) {
    if (!endless_) return;
    ReadRunScore();
    KeepIfBest(frames, hash, recorder);
}

void BestRunKeeper::KeepIfBest(long frames, uint64_t hash, const RunRecorder& recorder) {
    int& best = daily_ ? dailyBest_ : best_;
    if (runScore_ <= best) return;
    best = runScore_;
    RunRecording run = recorder.Closed(frames, hash);
    run.header.runStart = runStart_;
    run.header.score = best;
    // The player's best of the mode goes to the board too, when there is one.
    const std::string file = daily_ ? DailyFilePath() : FilePath();
    if (KeepBetter(run, file, daily_ ? run.header.day : "",
                   daily_ ? "day's best daily run" : "best run") == Kept::Written)
        BoardSubmitter::Instance().Enqueue(file);
}

bool BestRunKeeper::Keep(const RunRecording& run) {
    return KeepBetter(run, FilePath(), {}, "best run") != Kept::Failed;
}

std::string BestRunKeeper::DailyFilePath() {
    return Storage::Combine(Storage::PersistentDataPath(), DailyRun::kBestRunFileName);
}

bool BestRunKeeper::KeepDaily(const RunRecording& run) {
    return KeepBetter(run, DailyFilePath(), run.header.day, "day's best daily run") != Kept::Failed;
}

}  // namespace upshot
