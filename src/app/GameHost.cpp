#include "app/GameHost.h"

#include <cstdio>

#include "app/BoardSubmitter.h"
#include "app/BoardViewer.h"
#include "app/GameFingerprint.h"
#include "core/DailyRun.h"
#include "core/PlayerData.h"
#include "flow/GameBootstrap.h"
#include "platform/base/Calendar.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/DataFolderLock.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Screen.h"
#include "platform/base/Settings.h"
#include "platform/base/Storage.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/locale/Language.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"

namespace upshot {
namespace {

/// The best score a save's text holds (0 for none, or one that cannot be read).
int BestScoreIn(const std::optional<std::string>& saveText) {
    if (!saveText) return 0;
    std::string error;
    const auto data =
        PlayerData::SaveData::FromJson(nlohmann::json::parse(*saveText, nullptr, false), error);
    return data ? data->playerPoint : 0;
}

std::optional<std::string> DataFileText(const char* name) {
    const std::string file = Storage::Combine(Storage::PersistentDataPath(), name);
    std::string error;  // the game reports a file it cannot read when it loads it
    return Storage::Exists(file) ? Storage::ReadAllText(file, Storage::kSmallFileBytes, error)
                                 : std::nullopt;
}

}  // namespace

std::string GameHost::DataFolderFor(const LaunchOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    // The bot keeps its best score apart, so a night of autoplay never overwrites the player's.
    if (options.autoplaySeconds) return Storage::Combine(Storage::PersistentDataPath(), "autoplay");
    return Storage::PersistentDataPath();
}

GameHost::GameHost(const LaunchOptions& options) : options_(options) {
    if (!options_.dataDir.empty() || options_.autoplaySeconds)
        Storage::SetPersistentDataPath(DataFolderFor(options_));
    // A second game on the same folder plays on; it says so once, and saves keep the higher best.
    DataFolderLock::ClaimForThisRun(Storage::PersistentDataPath());
    Settings::Load();
    Application::SetFullscreen(options_.fullscreen || Settings::Current().fullscreen);
    Application::SetDebugKeys(options_.debugKeys);
    // Seeded every time, so a second run in the same process starts as the first did.
    Random::InitState(options_.seed.value_or(Random::kDefaultSeed));
    // A session keeps the day it began on; a replay has been given its recording's day.
    if (options_.replay.empty()) Calendar::SetToday(Calendar::UtcDateNow());
    DailyRun::SetOn(false);
    if (!options_.board.empty()) BoardSubmitter::SetBoardOverride(options_.board);
    Input::Reset();
    FitScreen({static_cast<float>(options_.width), static_cast<float>(options_.height)});
    world_ = std::make_unique<World>();
    world_->Service<InputSystem>();
    BoardViewer::Instance().Serve(options_.replay.empty());
}

GameHost::~GameHost() = default;

Vector2 GameHost::FitScreen(Vector2 pixels) {
    constexpr float kAreaWidth = 1080,
                    kWidestAspect = 9.0f / 16.0f;  // the game is drawn for 1080 x 1920
    Screen::SetWidestAspect(kWidestAspect);
    const Vector2 output = Screen::LogicalOutputFor(pixels, kAreaWidth, kWidestAspect);
    Screen::SetOutputSize(output);
    return output;
}

long GameHost::frame() const { return Time::frameCount(); }

bool GameHost::Records() const {
    // A replay is never recorded again; a played session (by a person or the bot) keeps its best
    // run.
    if (options_.automation || !options_.replay.empty()) return false;
    return !options_.record.empty() || !options_.headless || options_.autoplaySeconds;
}

bool GameHost::Start() {
    if (!World::IsScene(options_.scene)) {
        Log::Errorf("There is no scene named \"{}\" in {}", options_.scene,
                    ContentPaths::ContentRoot());
        return false;
    }
    // The save and settings as they stand before the game reads them: a replay starts from the
    // same.
    const std::optional<std::string> saveText =
        Records() ? DataFileText(PlayerData::PLAYER_DATA_FILE_NAME) : std::nullopt;
    const std::optional<std::string> settingsText =
        Records() ? DataFileText(Settings::kFileName) : std::nullopt;
    if (!world_->LoadSceneNow(options_.scene)) return false;
    GameBootstrap::AddMissingManagers();  // a level started on its own has not the first scene's
    const bool recordsOrReplays = !options_.record.empty() || !options_.replay.empty();
    if (recordsOrReplays || Records())
        watch_ = std::make_unique<DeathWatch>(*world_, recordsOrReplays && options_.runLines);
    if (Records()) {
        RunRecording::Header header;
        header.version = GameVersion();
        header.content = ContentFingerprint();
        header.seed = options_.seed.value_or(Random::kDefaultSeed);
        header.screen = Screen::outputSize();
        header.save = saveText;
        header.settings = settingsText;
        if (options_.autoplaySeconds) header.played = RunRecording::PlayedBy::Bot;
        header.day = Calendar::Today();
        header.quitOffered = Application::quitOffered();
        header.language = std::string(Languages::Code(Languages::OfSystem()));
        recorder_ = std::make_unique<RunRecorder>(std::move(header));
        bestRun_ = std::make_unique<BestRunKeeper>(*world_, BestScoreIn(saveText));
        BoardSubmitter::Instance().SendWaiting();  // runs an earlier session could not send
        bestRun_->AfterFrame(-1, *recorder_);      // the first scene is loaded before frame 0
    }
    return true;
}

void GameHost::Frame(float realSeconds) {
    BoardSubmitter::Instance().Frame();
    if (options_.replay.empty()) BoardViewer::Instance().Deliver();
    const long frame = Time::frameCount();
    if (recorder_) recorder_->BeforeFrame(frame, realSeconds);
    world_->Frame(realSeconds);
    if (!watch_) return;
    if (bestRun_) bestRun_->AfterFrame(frame, *recorder_);
    if (!watch_->AfterFrame(frame)) return;
    const DeathWatch::Mark& death = watch_->deaths().back();
    if (recorder_) recorder_->AddDeath(frame, death.number, death.hash);
    if (bestRun_) bestRun_->AfterDeath(frame, death.hash, *recorder_);
}

void GameHost::NoteClick(const GameObject& button) {
    if (recorder_) recorder_->AddClick(Time::frameCount(), button.Path());
}

// A set or a call writes the game's state directly: a recording that held such requests could
// give its run any score, so a board that believes only what it replays could believe nothing.
void GameHost::StopRecording(const std::string& what) {
    if (!recorder_) return;
    Log::Warning("Automation's " + what +
                 " changes the game outside its input: this session is no longer recorded, "
                 "and its runs are neither kept as the best run nor sent to a board");
    bestRun_.reset();
    recorder_.reset();
}

bool GameHost::Finish() {
    if (finished_ || !watch_) return true;
    finished_ = true;
    const long frames = Time::frameCount();
    const uint64_t hash = finalHash_ = watch_->End(frames);
    // A person's run left by quitting keeps its best; the bot's run cut off by its time limit is
    // no record (its summary says so), so what it reached is dropped.
    if (options_.autoplaySeconds) {
        if (auto* best = FindObjectOfType<PlayerData>(true)) best->ForgetUnsavedBest();
    } else if (bestRun_) {
        bestRun_->AtEnd(frames, hash, *recorder_);
    }
    if (options_.record.empty() || !recorder_) return true;
    std::string error;
    if (recorder_->Closed(frames, hash).Save(options_.record, error)) {
        std::printf("recorded %ld frames to %s\n", frames, options_.record.c_str());
        return true;
    }
    std::fprintf(stderr, "upshot: cannot write the recording %s: %s\n", options_.record.c_str(),
                 error.c_str());
    return false;
}

}  // namespace upshot
