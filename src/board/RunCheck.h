#pragma once
// Replays one submitted recording in this process, with the game's own rules, headless and
// silent, the same way `upshot --replay` does, and says what it proves: whether the run is the
// one recorded, the best score it reached at a game over, who played it, and whether its inputs
// are the ones the built-in bot would have made from the same start (whatever the file claims).
#include <string>

#include <nlohmann/json.hpp>

#include "app/RunRecording.h"

namespace upshot {

struct RunVerdict {
    bool accepted = false;
    std::string reason;  ///< why it was refused: one line
    int score = 0;       ///< the best score at a game over of endless mode, from the run's start on
    bool daily = false;  ///< that run was a daily run
    std::string day;     ///< the session's day (the daily run's course)
    RunRecording::PlayedBy played = RunRecording::PlayedBy::Person;
    bool botMatched = false;  ///< every input was the one the built-in bot would have made
    long frames = 0;
    int deaths = 0;

    nlohmann::json ToJson() const;
    /// A verdict as ToJson wrote it; a refusal naming the fault when the text is not one.
    static RunVerdict FromJson(const std::string& text);
    static RunVerdict Refused(std::string reason);
};

struct RunLimits {
    long maxFrames = 144L * 60 * 60;  ///< an hour of play at 144 frames a second
};

/// Replays `file` (headless: call PrepareHeadless first, once per process).
RunVerdict CheckRun(const std::string& file, const RunLimits& limits);
/// No display, no sound card, nothing echoed below errors.
void PrepareHeadless();

}  // namespace upshot
