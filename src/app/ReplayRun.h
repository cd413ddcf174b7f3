#pragma once
// Plays a recorded run back through a fresh game. It refuses a recording made by another
// version of the game or with other content; it gives the game the save and settings the run
// began with, in a data folder of its own (the player's save is never touched); then frame by frame
// it hands the game the recorded input and time step, and compares the state hash after each death,
// and at the end, with the recorded ones.
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "app/RunRecording.h"

namespace upshot {

class ReplayRun {
public:
    /// A replay of `file` ready to start, or nullptr and one line in `error` when the file is not
    /// a whole recording of this game with this content.
    static std::unique_ptr<ReplayRun> Open(const std::string& file, const LaunchOptions& options,
                                           std::string& error);
    /// True when `file` could be opened so; else false and the same line in `error`.
    static bool Playable(const std::string& file, std::string& error);
    ~ReplayRun();

    GameHost& host() { return *host_; }
    const RunRecording& recording() const { return recording_; }
    bool Start() { return host_->Start(); }
    bool done() const { return host_->frame() >= recording_.frames || !differs_.empty(); }
    /// Feeds the next recorded frame's input and runs it; returns the frame's real seconds.
    float PlayFrame();
    /// Prints the end line and the verdict; true when the replay matched the recording throughout.
    bool Finish();
    /// How the replay left the recording ("differs from the recording: ..."), once it has.
    std::string difference() const { return "differs from the recording: " + differs_; }

private:
    ReplayRun(const std::string& file, RunRecording recording, const LaunchOptions& options,
              std::string dataDir);
    void Feed(long frame);
    void CompareDeaths(long frame);
    void Click(const std::string& path);

    RunRecording recording_;
    std::string dataDir_;
    std::string playerDataDir_;  ///< the data folder before the replay, given back after it
    std::unique_ptr<GameHost> host_;
    size_t next_ = 0;  ///< the next entry to hand over
    float step_ = 0;   ///< the time step in force
    size_t deathsChecked_ = 0;
    std::vector<RunRecording::Entry> recordedDeaths_;
    std::string differs_;  ///< how the replay left the recording, once it has
};

}  // namespace upshot
