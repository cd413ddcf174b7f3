// The real late game, played rather than staged: the autoplay bot plays endless mode from the
// start window on a fixed seed, recording itself to a temporary file as --record would, until a
// run's score has passed 1600 and the boss of that score rains attractors every frame. The
// recording is then played back through the replay path (the recorded input and time step, frame
// by frame, as --replay does), quickly up to that frame, and from there each frame is measured
// while that run lasts. A recording is made afresh each time, so it always matches the content
// and version it is played with (a kept file would be refused as soon as either changed), and
// the replay's own check says the measured frames are the bot's run exactly.
//
// Reports the median and 99th-percentile frame (processor time of the thread, as the synthetic
// endless benchmark does), heap allocations per frame, objects out, the score and the game time
// the bot needed to get there. The bot's own thinking is not in the measured frames.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "LateGame.h"
#include "app/AutoplayBot.h"
#include "app/GameHost.h"
#include "app/ReplayRun.h"
#include "endless/EndlessScore.h"
#include "endless/EndlessSpawner.h"
#include "endless_pieces/EndlessObstacle.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 144;
constexpr unsigned long long kSeed = 4;      // a seed whose bot reaches the late game in one run
constexpr int kRainScore = 1600;            // from this boss on, the rain falls every frame
constexpr long kMostFrames = 1800L * 144;   // 30 minutes of play to get there, at most
constexpr long kMeasuredFrames = 3000;      // about 21 s of the late game

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

bool RainsEveryFrame() {
    const auto* spawner = FindObjectOfType<EndlessSpawner>();
    return spawner && spawner->isBoss && spawner->point >= kRainScore;
}

int Score() {
    const auto* score = FindObjectOfType<EndlessScore>();
    return score ? score->currentPoint : 0;
}

LaunchOptions Headless(const fs::path& dir) {
    LaunchOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    options.seed = kSeed;
    options.dataDir = (dir / "data").string();
    return options;
}

/// What the bot's recorded session holds: where the late game begins, and how it got there.
struct Recorded {
    long lateFrame = -1;  ///< the first frame with the rain every frame, -1 if never
    long frames = 0;
    int score = 0;        ///< the score then, or the best the bot reached
    double gameSeconds = 0;
};

Recorded RecordTheBot(const fs::path& dir, const std::string& file) {
    LaunchOptions options = Headless(dir);
    options.record = file;
    GameHost host(options);
    host.world().Service<RenderSystem>().SetEnabled(false);
    Recorded r;
    if (!host.Start()) return r;
    AutoplayBot bot(host.world());
    for (long frame = 0; frame < kMostFrames; ++frame) {
        bot.Tick();
        host.Frame(kFrame);
        r.frames = frame + 1;
        r.score = std::max(r.score, Score());
        if (r.lateFrame < 0 && RainsEveryFrame()) {
            r.lateFrame = r.frames;
            r.score = Score();
            r.gameSeconds = static_cast<double>(r.frames) * kFrame;
        }
        if (r.lateFrame >= 0 && r.frames >= r.lateFrame + kMeasuredFrames) break;
    }
    host.Finish();
    return r;
}

void BM_BotLateGameReplay(benchmark::State& state) {
    Log::SetEcho(false);
    NullAudioDevice::Install();
    const fs::path dir = fs::temp_directory_path() / ("upshot-bot-late-game-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "run.jsonl").string();
    const Recorded recorded = RecordTheBot(dir, file);
    if (recorded.lateFrame < 0) {
        const std::string why = "the bot's best score was " + std::to_string(recorded.score) + " after " +
                                std::to_string(recorded.frames / 144) + " s of play, short of " +
                                std::to_string(kRainScore);
        state.SkipWithError(why.c_str());
        fs::remove_all(dir);
        return;
    }
    std::string error;
    std::unique_ptr<ReplayRun> replay = ReplayRun::Open(file, Headless(dir), error);
    if (!replay || !replay->Start()) {
        state.SkipWithError(("the recording does not replay: " + error).c_str());
        fs::remove_all(dir);
        return;
    }
    replay->host().world().Service<RenderSystem>().SetEnabled(false);
    while (!replay->done() && replay->host().frame() < recorded.lateFrame) replay->PlayFrame();

    std::vector<double> frames;
    frames.reserve(kMeasuredFrames);
    long inRain = 0, objects = 0;
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        if (replay->done() || !RainsEveryFrame()) continue;  // the run ended and the rain with it
        const double start = ThreadSeconds();
        replay->PlayFrame();
        frames.push_back(1000.0 * (ThreadSeconds() - start));
        if (RainsEveryFrame()) {
            ++inRain;
            objects = std::max<long>(objects, bench::PooledObjectsOut());
        }
    }
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    while (!replay->done()) replay->PlayFrame();  // the rest, so the replay's check sees it all
    const bool same = replay->Finish();
    fs::remove_all(dir);
    if (frames.empty() || !same) {
        state.SkipWithError(same ? "nothing left to measure" : "the replay left the recorded run");
        return;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(frames.size());
    state.counters["frames_in_rain"] = static_cast<double>(inRain);
    state.counters["objects_out_most"] = static_cast<double>(objects);
    state.counters["score"] = recorded.score;
    state.counters["game_s_to_get_there"] = recorded.gameSeconds;
}
BENCHMARK(BM_BotLateGameReplay)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

}  // namespace
}  // namespace upshot

BENCHMARK_MAIN();
