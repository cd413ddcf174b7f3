// The real late game, played rather than staged: the autoplay bot plays endless mode from the
// start window, recording itself to a temporary file as --record would, until a run's score has
// passed 1600 and the boss of that score rains attractors every frame. The recording is then
// played back through the replay path (the recorded input and time step, frame by frame, as
// --replay does), quickly up to that frame, and from there each frame is measured while that run
// lasts. A recording is made afresh each time, so it always matches the content and version it
// is played with (a kept file would be refused as soon as either changed), and the replay's own
// check says the measured frames are the bot's run exactly.
//
// How far the bot gets on one seed changes with every change of the content or the bot, so the
// bench does not stake its figure on one seed: it lets the bot play several seeds at once, each in
// a process of its own, and measures the first seed of the list that got there; where none did, the
// rain of the highest boss (from 1,000 points on) that any seed's bot met, which it reports.
//
// UPSHOT_BENCH_SHORT=1 (the CI's quick run) waits only for the first boss's rain and measures a
// few hundred frames: enough to show that the whole path works.
//
// Reports the median and 99th-percentile frame (processor time of the thread, as the synthetic
// endless benchmark does), heap allocations per frame, objects out, the seed, the score and the
// game time the bot needed to get there. The bot's own thinking is not in the measured frames.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
/// Seeds the bot plays, in the order they are preferred; four play at a time.
constexpr unsigned long long kSeeds[] = {4, 1, 2, 3, 5, 6, 7, 8};
constexpr int kAtOnce = 4;
constexpr long kMostFrames = 1800L * 144;  // 30 minutes of play to get there, at most

bool Short() {
    const char* value = std::getenv("UPSHOT_BENCH_SHORT");
    return value && *value && std::string(value) != "0";
}
/// From this boss on, the rain falls every frame (the short run: the first boss's rain).
int RainScore() { return Short() ? 100 : 1600; }
/// Where no seed's bot reaches that boss, the highest boss it did reach is measured, from this
/// one on (its rain falls every second or more often).
int LeastBoss() { return Short() ? 100 : 1000; }
/// Frames measured: about 21 s of the late game (the short run: about 2 s).
long MeasuredFrames() { return Short() ? 300 : 3000; }

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

/// The score of the boss out now, 0 when none is.
int BossOut() {
    const auto* spawner = FindObjectOfType<EndlessSpawner>();
    return spawner && spawner->isBoss ? spawner->point : 0;
}

bool RainsEveryFrame() { return BossOut() >= RainScore(); }

int Score() {
    const auto* score = FindObjectOfType<EndlessScore>();
    return score ? score->currentPoint : 0;
}

LaunchOptions Headless(const fs::path& dir, unsigned long long seed) {
    LaunchOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    options.seed = seed;
    options.dataDir = (dir / "data").string();
    return options;
}

/// What the bot's recorded session holds: where the late game begins, and how it got there.
struct Recorded {
    unsigned long long seed = 0;
    long lateFrame = -1;  ///< the first frame with the rain every frame, -1 if never
    long frames = 0;
    int score = 0;  ///< the score then, or the best the bot reached
    double gameSeconds = 0;
    int bossScore = 0;    ///< the highest boss the bot met
    long bossFrame = -1;  ///< the frame that boss came out
};

Recorded RecordTheBot(const fs::path& dir, const std::string& file, unsigned long long seed) {
    LaunchOptions options = Headless(dir, seed);
    options.record = file;
    GameHost host(options);
    host.world().Service<RenderSystem>().SetEnabled(false);
    Recorded r;
    r.seed = seed;
    if (!host.Start()) return r;
    AutoplayBot bot(host.world());
    for (long frame = 0; frame < kMostFrames; ++frame) {
        bot.Tick();
        host.Frame(kFrame);
        r.frames = frame + 1;
        r.score = std::max(r.score, Score());
        if (const int boss = BossOut(); r.lateFrame < 0 && boss > r.bossScore) {
            r.bossScore = boss;
            r.bossFrame = r.frames;
            r.gameSeconds = static_cast<double>(r.frames) * kFrame;
        }
        if (r.lateFrame < 0 && RainsEveryFrame()) {
            r.lateFrame = r.frames;
            r.score = Score();
            r.gameSeconds = static_cast<double>(r.frames) * kFrame;
        }
        if (r.lateFrame >= 0 && r.frames >= r.lateFrame + MeasuredFrames()) break;
    }
    host.Finish();
    return r;
}

fs::path SeedFolder(const fs::path& dir, unsigned long long seed) {
    return dir / ("seed" + std::to_string(seed));
}
std::string RecordingOf(const fs::path& dir, unsigned long long seed) {
    return (SeedFolder(dir, seed) / "run.jsonl").string();
}

/// One seed played in a child process (the game's state is the process's own), its outcome sent
/// back through `pipeEnd`.
pid_t PlayInChild(const fs::path& dir, unsigned long long seed, int pipeEnd[2]) {
    if (pipe(pipeEnd) != 0) return -1;
    const pid_t child = fork();
    if (child != 0) {
        close(pipeEnd[1]);
        return child;
    }
    close(pipeEnd[0]);
    fs::create_directories(SeedFolder(dir, seed));
    const Recorded r = RecordTheBot(SeedFolder(dir, seed), RecordingOf(dir, seed), seed);
    const bool sent = write(pipeEnd[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    _exit(sent ? 0 : 1);
}

/// Lets the bot play the seeds, a few at a time, and returns the first seed of the list whose run
/// reached the late game, or (none did) the one that met the highest boss.
Recorded FirstSeedThere(const fs::path& dir) {
    struct Player {
        pid_t pid = -1;
        int pipe[2] = {-1, -1};
        bool done = false;
        Recorded result;
    };
    constexpr size_t kCount = std::size(kSeeds);
    std::vector<Player> players(kCount);
    size_t started = 0;
    auto startMore = [&] {
        size_t running = 0;
        for (size_t i = 0; i < started; ++i) running += players[i].done ? 0 : 1;
        for (; started < kCount && running < kAtOnce; ++started, ++running)
            players[started].pid = PlayInChild(dir, kSeeds[started], players[started].pipe);
    };
    startMore();
    for (;;) {
        // The first seed of the list that is not known to have failed decides.
        size_t first = 0;
        while (first < started && players[first].done && players[first].result.lateFrame < 0)
            ++first;
        if (first < started && players[first].done) break;  // it got there
        if (first == kCount) break;                         // none got there
        int status = 0;
        const pid_t ended = wait(&status);
        if (ended < 0) break;
        for (Player& p : players) {
            if (p.pid != ended) continue;
            p.done = true;
            if (read(p.pipe[0], &p.result, sizeof p.result) !=
                static_cast<ssize_t>(sizeof p.result))
                p.result = {};
            close(p.pipe[0]);
        }
        startMore();
    }
    // Seeds after the one chosen are of no more use: their players stop.
    for (size_t i = 0; i < started; ++i) {
        if (players[i].done) continue;
        kill(players[i].pid, SIGTERM);
        waitpid(players[i].pid, nullptr, 0);
        close(players[i].pipe[0]);
        players[i].done = true;
    }
    Recorded best;
    for (size_t i = 0; i < started; ++i) {
        const Recorded& r = players[i].result;
        if (r.lateFrame >= 0) return r;
        if (r.bossScore > best.bossScore) best = r;
    }
    return best;
}

/// A quiet, silent game and an empty scratch folder of this process's own, named after `what`.
fs::path QuietScratch(const std::string& what) {
    Log::SetEcho(false);
    NullAudioDevice::Install();
    const fs::path dir =
        fs::temp_directory_path() / ("upshot-" + what + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_BotLateGameReplay(benchmark::State& state) {
    const fs::path dir = QuietScratch("bot-late-game");
    const Recorded recorded = FirstSeedThere(dir);
    const bool late = recorded.lateFrame >= 0;
    // The boss whose rain is measured: the every-frame rain, or the highest the bot met.
    const int bossScore = late ? RainScore() : recorded.bossScore;
    if (!late && recorded.bossScore < LeastBoss()) {
        const std::string why = "no seed got there: the highest boss was at " +
                                std::to_string(recorded.bossScore) + " points (seed " +
                                std::to_string(recorded.seed) + ") after " +
                                std::to_string(recorded.frames / 144) + " s of play, short of " +
                                std::to_string(LeastBoss());
        state.SkipWithError(why.c_str());
        fs::remove_all(dir);
        return;
    }
    const std::string file = RecordingOf(dir, recorded.seed);
    std::string error;
    std::unique_ptr<ReplayRun> replay = ReplayRun::Open(file, Headless(dir, recorded.seed), error);
    if (!replay || !replay->Start()) {
        state.SkipWithError(("the recording does not replay: " + error).c_str());
        fs::remove_all(dir);
        return;
    }
    replay->host().world().Service<RenderSystem>().SetEnabled(false);
    const long from = late ? recorded.lateFrame : recorded.bossFrame;
    while (!replay->done() && replay->host().frame() < from) replay->PlayFrame();

    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(MeasuredFrames()));
    long inRain = 0, objects = 0;
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        if (replay->done() || BossOut() < bossScore)
            continue;  // the run ended and the rain with it
        const double start = ThreadSeconds();
        replay->PlayFrame();
        frames.push_back(1000.0 * (ThreadSeconds() - start));
        if (BossOut() >= bossScore) {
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
    state.counters["seed"] = static_cast<double>(recorded.seed);
    state.counters["boss_score"] = bossScore;
    state.counters["score"] = recorded.score;
    state.counters["game_s_to_get_there"] = recorded.gameSeconds;
}
BENCHMARK(BM_BotLateGameReplay)->Unit(benchmark::kMillisecond)->Iterations(MeasuredFrames());

/// The game's own frame in an ordinary session: the bot plays a minute of endless mode on seed 1
/// (as `--headless --autoplay 60 --seed 1` does), and only the game's frames are timed, not the
/// bot's thinking between them: the mean and median processor time of the thread per frame.
void BM_AutoplayGameFrame(benchmark::State& state) {
    const fs::path dir = QuietScratch("autoplay-frame");
    GameHost host(Headless(dir, 1));
    host.world().Service<RenderSystem>().SetEnabled(false);
    if (!host.Start()) {
        state.SkipWithError("the first scene did not load");
        fs::remove_all(dir);
        return;
    }
    AutoplayBot bot(host.world());
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        bot.Tick();
        const double start = ThreadSeconds();
        host.Frame(kFrame);
        frames.push_back(1e6 * (ThreadSeconds() - start));
    }
    host.Finish();
    fs::remove_all(dir);
    double sum = 0;
    for (double f : frames) sum += f;
    std::sort(frames.begin(), frames.end());
    state.counters["mean_us"] = sum / static_cast<double>(frames.size());
    state.counters["median_us"] = frames[frames.size() / 2];
}
BENCHMARK(BM_AutoplayGameFrame)->Unit(benchmark::kMillisecond)->Iterations(60 * 144);

}  // namespace
}  // namespace upshot

BENCHMARK_MAIN();
