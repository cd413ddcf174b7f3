/*
 * Notices a scene load by the world's load counter, remembers the frame the scene begins on, and
 * on a death in the endless scene saves the recording if the score beats the best so far.
 * AfterFrame has to see the load before AfterDeath is called, because it sets both the start frame
 * and the endless flag.
 */
#include "app/BestRunKeeper.h"

#include "core/PlayerData.h"
#include "platform/base/Log.h"
#include "platform/base/Storage.h"

namespace upshot {
namespace {
constexpr const char* kEndlessScene = "Level_Infinite";

PlayerData* BestScoreKeeper() { return FindObjectOfType<PlayerData>(true); }
}  // namespace

void BestRunKeeper::AfterFrame(long frame) {
    if (world_.scenesLoaded() == scenesSeen_) return;
    scenesSeen_ = world_.scenesLoaded();
    runStart_ = frame + 1;  // the new scene's first frame is the next one
    endless_ = world_.sceneName() == kEndlessScene;
}

void BestRunKeeper::AfterDeath(long frame, uint64_t hash, const RunRecorder& recorder) {
    if (!endless_) return;
    PlayerData* data = BestScoreKeeper();
    // A tie keeps the older recording.
    if (!data || data->point <= best_) return;
    best_ = data->point;
    RunRecording best = recorder.Closed(frame + 1, hash);
    best.header.runStart = runStart_;
    const std::string file = Storage::Combine(Storage::PersistentDataPath(), PlayerData::BEST_RUN_FILE_NAME);
    if (best.Save(file)) Log::Info("The best run (" + std::to_string(data->point) + " points) is kept in " + file);
}

}  // namespace upshot
