/*
 * Checks a recording against this build, writes its save and settings into a temporary folder, and
 * runs a game there from the recorded inputs. Open does the checks and the files, and the
 * constructor sets the process-wide values the run depended on before it builds the game.
 * PlayFrame then feeds one frame's entries, runs it and compares deaths, and Finish gives the
 * verdict. The first frame-by-frame mismatch lands in differs_, which also makes done() true. The
 * destructor gives back the data path, the language and the quit offer.
 */
#include "app/ReplayRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "app/GameFingerprint.h"
#include "core/PlayerData.h"
#include "platform/base/Calendar.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/base/Screen.h"
#include "platform/base/Settings.h"
#include "platform/base/Storage.h"
#include "platform/locale/Language.h"
#include "platform/scene/Application.h"
#include "platform/scene/MainLoop.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldStateHash.h"
#include "platform/ui/EventSystem.h"

namespace upshot {
namespace {

/// A fresh folder for the replay's save; empty when none can be made.
std::string MakeDataFolder() {
    // mkdtemp replaces the six X's in place, so the pattern must be a string it can write to;
    // afterwards that same string holds the name of the folder made.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "upshot-replay-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Returns the reason the recording may not play, or an empty string when it may.
std::string Refusal(const std::string& file, const RunRecording& recording) {
    const RunRecording::Header& h = recording.header;
    if (h.version != GameVersion())
        return fmt::format(
            "{} was recorded by Upshot {} and this is Upshot {}: refused (a replay plays back only "
            "on the version that made it)",
            file, h.version, GameVersion());
    const std::string content = ContentFingerprint();
    if (h.content != content)
        return fmt::format("{} was recorded with other content (content {}, here {}): refused",
                           file, h.content, content);
    // Only a claim that a person played is checked against the inputs. One touch source among the
    // entries does not matter to a run marked as the bot's, but a single bot press refuses a run
    // marked as a person's.
    if (const auto by = recording.inputsPlayedBy();
        h.played == RunRecording::PlayedBy::Person && by != h.played)
        return fmt::format("{} says a person played it, but its inputs came from {}: refused", file,
                           by == RunRecording::PlayedBy::Bot ? "the bot" : "automation");
    return {};
}

}  // namespace

// Load fills the error when it fails; when it succeeds, Refusal's answer replaces the error, so an
// empty error is what makes the file playable.
bool ReplayRun::Playable(const std::string& file, std::string& error) {
    std::optional<RunRecording> recording = RunRecording::Load(file, error);
    if (recording) error = Refusal(file, *recording);
    return recording && error.empty();
}

std::unique_ptr<ReplayRun> ReplayRun::Open(const std::string& file, const LaunchOptions& options,
                                           std::string& error) {
    std::optional<RunRecording> recording = RunRecording::Load(file, error);
    if (!recording) return nullptr;
    if (error = Refusal(file, *recording); !error.empty()) return nullptr;
    std::string dataDir = MakeDataFolder();
    if (dataDir.empty()) {
        error = "cannot make a data folder for the replay in " +
                std::filesystem::temp_directory_path().string();
        return nullptr;
    }
    // The files must be in place before the game is built on this folder. A save or settings text
    // the recording lacks is not written, so the game finds no such file. On a failed write the
    // folder is removed here, because no ReplayRun exists yet whose destructor would do it.
    for (auto [name, text] : {std::pair{PlayerData::PLAYER_DATA_FILE_NAME, &recording->header.save},
                              std::pair{Settings::kFileName, &recording->header.settings}})
        if (*text && !Storage::WriteAllText(Storage::Combine(dataDir, name), **text)) {
            std::filesystem::remove_all(dataDir);
            error = "cannot write the replay's " + std::string(name) + " in " + dataDir;
            return nullptr;
        }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<ReplayRun>(
        new ReplayRun(file, std::move(*recording), options, std::move(dataDir)));
}

// The player's data path is read before the game is built with a folder of its own, since the
// destructor must put the old path back. The recorded deaths are taken from recording_, not from
// the moved-from parameter; that works because recording_ is declared first and so is initialised
// first.
ReplayRun::ReplayRun(const std::string& file, RunRecording recording, const LaunchOptions& options,
                     std::string dataDir)
    : recording_(std::move(recording)),
      dataDir_(std::move(dataDir)),
      playerDataDir_(Storage::PersistentDataPath()),
      recordedDeaths_(recording_.deaths()) {
    Application::SetFocused(true);  // as every recording begins
    if (!recording_.header.day.empty()) Calendar::SetToday(recording_.header.day);
    // Older recordings say nothing: they were made where this build runs.
    Application::SetQuitOffered(recording_.header.quitOffered.value_or(MainLoop::CanQuit()));
    if (!recording_.header.language.empty())
        Languages::SpeakAsSystem(Languages::FromCode(recording_.header.language));
    // What shaped the recorded run comes from its header, and the rest from the caller's options.
    // Autoplay is dropped because the bot's presses are already among the recorded inputs, and a
    // live bot would add its own on top.
    LaunchOptions replay = options;
    replay.replay = file;
    replay.record.clear();
    replay.seed = recording_.header.seed;
    replay.dataDir = dataDir_;
    replay.width = static_cast<int>(recording_.header.screen.x);
    replay.height = static_cast<int>(recording_.header.screen.y);
    replay.autoplaySeconds.reset();
    host_ = std::make_unique<GameHost>(replay);
}

ReplayRun::~ReplayRun() {
    // The game goes first, while its folder still exists and the replay's values are still in
    // force. The folder is deleted last, with an error code so that a failed deletion does not
    // throw out of a destructor.
    host_.reset();
    Application::SetQuitOffered(MainLoop::CanQuit());
    Languages::SpeakAsSystem(std::nullopt);
    Storage::SetPersistentDataPath(playerDataDir_);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

// Hands over, in recorded order, the entries up to this frame that were not handed over before. A
// time step stays in force until the next one: with steps at frames 0 and 5, frames 1 to 4 run
// with the step of frame 0. Deaths match no branch here; they are results to compare, not inputs.
void ReplayRun::Feed(long frame) {
    const auto& entries = recording_.entries;
    for (; next_ < entries.size() && entries[next_].frame <= frame; ++next_) {
        const auto& what = entries[next_].what;
        if (const auto* s = std::get_if<RunRecording::Step>(&what))
            step_ = s->dt;
        else if (const auto* p = std::get_if<RunRecording::Pointer>(&what))
            Input::QueuePointer(p->action, p->at, p->by);
        else if (const auto* k = std::get_if<RunRecording::Key>(&what))
            Input::QueueKey(k->key, k->action, k->by);
        else if (const auto* stick = std::get_if<RunRecording::Stick>(&what))
            Input::QueueStick(stick->at, stick->by);
        else if (const auto* t = std::get_if<RunRecording::Text>(&what))
            Input::QueueText(t->text, t->by);
        else if (const auto* m = std::get_if<RunRecording::Message>(&what))
            Input::QueueMessage(m->channel, m->text);
        else if (const auto* c = std::get_if<RunRecording::Click>(&what))
            Click(c->path);
        else if (const auto* f = std::get_if<RunRecording::Focus>(&what))
            Application::SetFocused(f->focused);
        else if (const auto* sc = std::get_if<RunRecording::Screen>(&what))
            Screen::SetOutputSize(sc->size);
    }
}

// Automation pressed the button between two frames; so does the replay, at the same place.
void ReplayRun::Click(const std::string& path) {
    // The path is looked up at the moment of the click, so a missing object means the replayed
    // world already differs. Only the first difference is kept, as later ones tend to follow from
    // it.
    GameObject* button = host_->world().FindByPath(path);
    const std::string error =
        button ? EventSystem::ClickButton(button) : "there is no object at " + path;
    if (!error.empty() && differs_.empty())
        differs_ = "automation's click could not be made again: " + error;
}

float ReplayRun::PlayFrame() {
    // The number is read before the frame runs, so that feeding and comparing speak of the same
    // frame.
    const long frame = host_->frame();
    Feed(frame);
    host_->Frame(step_);
    CompareDeaths(frame);
    return step_;
}

// Walks the replayed and the recorded deaths side by side, by position. Each new death must fall
// on the same frame as its counterpart, and only then are the two state hashes compared.
// deathsChecked_ carries over between frames, so a matched death is not looked at again.
void ReplayRun::CompareDeaths(long frame) {
    const auto& replayed = host_->deathWatch()->deaths();
    for (; deathsChecked_ < replayed.size(); ++deathsChecked_) {
        const DeathWatch::Mark& mine = replayed[deathsChecked_];
        if (deathsChecked_ >= recordedDeaths_.size() ||
            recordedDeaths_[deathsChecked_].frame != mine.frame) {
            differs_ = fmt::format("the ball died at frame {} where the recording has no death",
                                   mine.frame);
            return;
        }
        const uint64_t recorded =
            std::get<RunRecording::Death>(recordedDeaths_[deathsChecked_].what).hash;
        if (recorded != mine.hash) {
            differs_ =
                fmt::format("death {} (frame {}) left the state {} where the recording has {}",
                            mine.number, mine.frame, HashText(mine.hash), HashText(recorded));
            return;
        }
    }
    // After the loop deathsChecked_ points at the next recorded death. If its frame is already
    // past, the replay missed it: a death recorded at frame 120 that did not happen is reported
    // after frame 121.
    if (deathsChecked_ < recordedDeaths_.size() && recordedDeaths_[deathsChecked_].frame < frame)
        differs_ = fmt::format("no death at frame {} where the recording has death {}",
                               recordedDeaths_[deathsChecked_].frame, deathsChecked_ + 1);
}

// Weighs the outcomes in order: a difference already found, a final state that differs, a stop by
// signal, a stop before the recording's end, and last a match.
bool ReplayRun::Finish() {
    const long frames = host_->frame();
    host_->Finish();
    const uint64_t hash = host_->finalHash();
    // The final states are comparable only after the same number of frames; a replay stopped early
    // is in another state without having gone wrong.
    if (differs_.empty() && frames == recording_.frames && hash != recording_.finalHash)
        differs_ = fmt::format("the final state is {} where the recording has {}", HashText(hash),
                               HashText(recording_.finalHash));
    const bool lines = host_->options().runLines;
    // A signal is an interruption, not a mismatch, so differs_ stays empty, though the replay
    // still does not count as matched.
    if (differs_.empty() && frames < recording_.frames && Application::exitSignal()) {
        if (lines)
            std::printf("replay: stopped by signal %d after %ld of the recording's %ld frames\n",
                        Application::exitSignal(), frames, recording_.frames);
        return false;
    }
    if (differs_.empty() && frames < recording_.frames)
        differs_ = fmt::format("it stopped after {} of the recording's {} frames", frames,
                               recording_.frames);
    // With run lines on, the verdict goes to standard output; otherwise only a difference is
    // reported, to the log.
    if (!differs_.empty()) {
        if (lines)
            std::printf("replay: differs from the recording: %s\n", differs_.c_str());
        else
            Log::Info("replay: differs from the recording: " +
                      differs_);  // stopped by the player, mostly
        return false;
    }
    const size_t deaths = recordedDeaths_.size();
    if (lines)
        std::printf("replay: the same run as recorded (%zu death%s, %ld frames, final state %s)\n",
                    deaths, deaths == 1 ? "" : "s", frames, HashText(hash).c_str());
    return true;
}

}  // namespace upshot
