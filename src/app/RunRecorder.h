#pragma once
// Keeps a run's inputs as they reach the game, frame by frame: before each frame it takes the
// frame's time step and the pointer and key events waiting for it, and it hears focus changes
// and screen resizes, so a replay can hand the game exactly the same.
#include "app/RunRecording.h"

namespace upshot {

class RunRecorder {
public:
    explicit RunRecorder(RunRecording::Header header);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// Just before frame `frame` runs for `dt` real seconds.
    void BeforeFrame(long frame, float dt);
    void AddDeath(long frame, int number, uint64_t hash);
    /// Automation pressed the button at `path` before frame `frame` (between two frames).
    void AddClick(long frame, std::string path);
    /// The recording so far, closed after `frames` frames in the state `finalHash`.
    RunRecording Closed(long frames, uint64_t finalHash) const;

private:
    RunRecording recording_;
    float lastStep_ = -1;
    Vector2 lastScreen_;
    std::vector<bool> focusChanges_;  ///< since the last frame: they belong to the next one
    int focusListener_ = 0;
};

}  // namespace upshot
