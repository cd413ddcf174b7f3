#include "board/RunCheck.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "app/AutoplayBot.h"
#include "app/ReplayRun.h"
#include "core/DailyRun.h"
#include "endless/EndlessScore.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/Calendar.h"
#include "platform/base/Log.h"
#include "platform/render/RenderSystem.h"

namespace upshot {
namespace {

using Json = nlohmann::json;
constexpr const char* kEndlessScene = "Level_Infinite";

/// Plays the built-in bot alongside a replay: before each frame the bot decides what it would do
/// in the state the replay has reached, and that is held to what the recording gives the game.
/// Once the two part, the run is not the bot's, and the bot steps out.
class BotShadow {
public:
    BotShadow(World& world, const RunRecording& recording)
        : bot_(std::make_unique<AutoplayBot>(world)), recording_(recording) {}

    /// Before frame `frame`, while nothing else is queued for it.
    void BeforeFrame(long frame) {
        if (!bot_) return;
        bot_->Tick();
        std::vector<Input::PointerEvent> wanted = Input::QueuedPointerEvents();
        const bool keys = !Input::QueuedKeys().empty();
        Input::ClearQueued();
        std::vector<Input::PointerEvent> recorded;
        for (; next_ < recording_.entries.size() && recording_.entries[next_].frame <= frame;
             ++next_)
            if (const auto* p = std::get_if<RunRecording::Pointer>(&recording_.entries[next_].what))
                recorded.push_back({p->action, p->at});
            else if (std::holds_alternative<RunRecording::Key>(recording_.entries[next_].what) ||
                     std::holds_alternative<RunRecording::Text>(recording_.entries[next_].what) ||
                     std::holds_alternative<RunRecording::Click>(recording_.entries[next_].what))
                return Part();  // the bot neither types nor clicks by path
        sawInput_ = sawInput_ || !recorded.empty();
        if (keys || !Same(wanted, recorded)) Part();
    }
    /// True when the bot made every input of the whole run.
    bool matched() const { return bot_ && sawInput_; }

private:
    static bool Same(const std::vector<Input::PointerEvent>& a,
                     const std::vector<Input::PointerEvent>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            return x.action == y.action && x.position.x == y.position.x &&
                   x.position.y == y.position.y;
        });
    }
    void Part() { bot_.reset(); }

    std::unique_ptr<AutoplayBot> bot_;
    const RunRecording& recording_;
    size_t next_ = 0;
    bool sawInput_ = false;
};

/// The score of the endless run that just ended, or -1 outside endless mode.
int ScoreAtGameOver(World& world) {
    if (world.sceneName() != kEndlessScene) return -1;
    const EndlessScore* score = FindObjectOfType<EndlessScore>();
    return score ? score->ReturnPoint() : -1;
}

}  // namespace

RunVerdict RunVerdict::Refused(std::string reason) {
    RunVerdict v;
    v.reason = std::move(reason);
    return v;
}

Json RunVerdict::ToJson() const {
    if (!accepted) return {{"accepted", false}, {"reason", reason}};
    return {{"accepted", true},
            {"score", score},
            {"daily", daily},
            {"day", day},
            {"played", RunRecording::PlayedByName(played)},
            {"botMatched", botMatched},
            {"frames", frames},
            {"deaths", deaths}};
}

RunVerdict RunVerdict::FromJson(const std::string& text) {
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("accepted") || !j["accepted"].is_boolean())
        return Refused("the replay gave no verdict");
    if (!j["accepted"].get<bool>())
        return Refused(j.contains("reason") && j["reason"].is_string()
                           ? j["reason"].get<std::string>()
                           : "refused");
    RunVerdict v;
    v.accepted = true;
    v.score = j.value("score", 0);
    v.daily = j.value("daily", false);
    v.day = j.value("day", "");
    const std::string played = j.value("played", "person");
    v.played = played == "bot"          ? RunRecording::PlayedBy::Bot
               : played == "automation" ? RunRecording::PlayedBy::Automation
                                        : RunRecording::PlayedBy::Person;
    v.botMatched = j.value("botMatched", false);
    v.frames = j.value("frames", 0L);
    v.deaths = j.value("deaths", 0);
    return v;
}

void PrepareHeadless() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    NullAudioDevice::Install();
    Log::SetEchoLevel(LogLevel::Error);
    Log::SetKeepLevel(LogLevel::Debug);  // the bot counts its pickups in the kept lines
}

RunVerdict CheckRun(const std::string& file, const RunLimits& limits) {
    LaunchOptions options;
    options.headless = true;
    std::string error;
    std::unique_ptr<ReplayRun> replay = ReplayRun::Open(file, options, error);
    if (!replay) return RunVerdict::Refused(error);
    if (replay->recording().frames > limits.maxFrames)
        return RunVerdict::Refused(
            fmt::format("the run lasts {} frames, more than the {} a run may last here",
                        replay->recording().frames, limits.maxFrames));
    World& world = replay->host().world();
    world.Service<RenderSystem>().SetEnabled(false);
    if (!replay->Start()) return RunVerdict::Refused("the run's first scene cannot be loaded");
    BotShadow bot(world, replay->recording());
    RunVerdict v;
    int best = 0;
    bool gameOver = false;
    size_t deaths = 0;
    while (!replay->done()) {
        const long frame = replay->host().frame();
        bot.BeforeFrame(frame);
        replay->PlayFrame();
        if (replay->host().deathWatch()->deaths().size() == deaths) continue;
        deaths = replay->host().deathWatch()->deaths().size();
        // The run the recording was kept for begins at its run start; earlier runs of the session
        // only lead up to it.
        const int score = ScoreAtGameOver(world);
        if (frame < replay->recording().header.runStart || score < 0) continue;
        if (!gameOver || score > best) {
            best = score;
            v.daily = DailyRun::IsOn();
        }
        gameOver = true;
    }
    v.day = Calendar::Today();
    v.frames = replay->host().frame();
    if (!replay->Finish()) return RunVerdict::Refused("its replay " + replay->difference());
    if (!gameOver)
        return RunVerdict::Refused(
            "it holds no finished endless run (no game over after its run start)");
    v.accepted = true;
    v.score = best;
    v.deaths = static_cast<int>(deaths);
    v.botMatched = bot.matched();
    v.played = std::max(replay->recording().header.played, replay->recording().inputsPlayedBy());
    if (v.botMatched) v.played = std::max(v.played, RunRecording::PlayedBy::Bot);
    return v;
}

}  // namespace upshot
