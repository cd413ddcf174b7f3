#include "app/BestRunKeeper.h"

#include "core/PlayerData.h"
#include "endless/EndlessScore.h"
#include "platform/base/DataFolderLock.h"
#include "platform/base/Log.h"
#include "platform/base/Storage.h"

namespace upshot {
namespace {
constexpr const char* kEndlessScene = "Level_Infinite";

/// The score of the best run kept in `file`: 0 when there is none or it names none (older files).
int KeptScore(const std::string& file) {
    if (!Storage::Taken(file)) return 0;
    std::string error;
    const std::optional<RunRecording::Header> header = RunRecording::LoadHeader(file, error);
    return header ? header->score.value_or(0) : 0;
}
}  // namespace

std::string BestRunKeeper::FilePath() {
    return Storage::Combine(Storage::PersistentDataPath(), PlayerData::BEST_RUN_FILE_NAME);
}

void BestRunKeeper::AfterFrame(long frame) {
    if (world_.scenesLoaded() == scenesSeen_) return;
    scenesSeen_ = world_.scenesLoaded();
    runStart_ = frame + 1;  // the new scene's first frame is the next one
    endless_ = world_.sceneName() == kEndlessScene;
}

void BestRunKeeper::AfterDeath(long frame, uint64_t hash, const RunRecorder& recorder) {
    if (!endless_) return;
    const EndlessScore* score = FindObjectOfType<EndlessScore>();
    if (!score || score->currentPoint <= best_) return;
    best_ = score->currentPoint;
    RunRecording best = recorder.Closed(frame + 1, hash);
    best.header.runStart = runStart_;
    best.header.score = best_;
    Keep(best);
}

bool BestRunKeeper::Keep(const RunRecording& run) {
    const std::string file = FilePath();
    const int score = run.header.score.value_or(0);
    DataFolderLock lock(Storage::PersistentDataPath());
    std::string error = lock.error();
    // Another game on the folder may have kept a better run meanwhile: the better one stays.
    if (lock.held() && KeptScore(file) >= score) {
        Log::Infof("The best run kept in {} scored at least {} points: it stays", file, score);
        return true;
    }
    if (lock.held() && run.Save(file, error)) {
        Log::Info("The best run (" + std::to_string(score) + " points) is kept in " + file);
        return true;
    }
    Log::Errorf("Cannot keep the best run ({} points) in {}: {}", score, file, error);
    return false;
}

}  // namespace upshot
