#pragma once
// Plays a recorded run in the window, one call per frame of the main loop, so the same code serves
// the desktop's own loop and a page whose browser calls the frames. From the start window's
// button it first simulates the session's earlier runs quickly without drawing them, then shows
// the best run at the speed it was played, and keeps its last picture a moment.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "app/FrameCosts.h"
#include "app/LaunchOptions.h"
#include "app/ReplayCaption.h"
#include "app/ReplayRun.h"

namespace upshot {

class RenderSystem;

class WindowReplay {
public:
    /// A replay of `file` started in `window`, or nullptr after an error line (its text also in
    /// `error`, if given). `fromRunStart`: skip to the frame the recording marks as its best run's
    /// start. `caption`: whose run it is, when it is someone else's; else the band says it is a
    /// replay.
    static std::unique_ptr<WindowReplay> Start(
        SDL_Window* window, const LaunchOptions& options, const std::string& file,
        bool fromRunStart, std::string* error = nullptr,
        std::optional<Application::Notice> caption = std::nullopt);
    ~WindowReplay();

    /// One frame of the main loop; false once the playback is over.
    bool Frame();
    /// True when the playback ran to its end and matched the recording throughout.
    bool matched() const { return matched_; }

private:
    enum class Phase { Skipping, Playing, Holding, Over };

    WindowReplay(std::unique_ptr<ReplayRun> replay, long skipTo);
    void Skip();
    void Play();
    void End();
    /// Runs one recorded frame, drawn or not, and counts its cost for the page.
    void PlayFrame(bool drawn);

    std::unique_ptr<ReplayRun> replay_;
    RenderSystem& renderer_;
    std::unique_ptr<ReplayCaption> caption_;  ///< that it is a replay, or whose run it is
    FrameCosts costs_;
    long skipTo_;
    Phase phase_ = Phase::Skipping;
    double began_ = 0;   ///< the wall time the played part would have begun at, at the run's pace
    double played_ = 0;  ///< the recorded seconds played since then
    float lastStep_ = 0;
    double lastPicture_ = 0;  ///< when the skip last drew a picture
    double holdUntil_ = 0;
    bool matched_ = false;
};

}  // namespace upshot
