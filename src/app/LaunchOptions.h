#pragma once
// The command line of the game.
#include <optional>
#include <string>

#include "platform/base/Log.h"

namespace upshot {

struct LaunchOptions {
    bool headless = false;
    bool automation = false;
    bool fullscreen = false;
    bool debugKeys = false;                 ///< --debug: T, Y and Space do their debug work
    LogLevel logLevel = LogLevel::Warning;  ///< lowest level echoed to stderr
    std::optional<float> autoplaySeconds;
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string contentDir;    ///< empty: found by LocateDataFolders
    std::string generatedDir;  ///< empty: found by LocateDataFolders
    std::string screenshot;
    std::string record;  ///< --record: write this run's inputs to this file
    std::string replay;  ///< --replay: play this recorded run back
    /// The state hash lines of --record and --replay, and the replay's verdict, on stdout; off for
    /// the replay the start window's button plays (the player reads the window, not a terminal).
    bool runLines = true;
    std::string
        board;  ///< --board: the board of runs the best runs are sent to (instead of the settings')
    std::string scene = "Level_EnterGame";
    int width = 0;  ///< 0: the mode's default (540×960 window, 1080×1920 headless)
    int height = 0;
    int frames = 144;  ///< frames a plain headless run (or a screenshot run) simulates first
};

/// Parses argv; returns the exit code to leave with when the program should stop: 0 after --help or
/// --version, 2 after a usage error (one line on stderr).
std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& out);

}  // namespace upshot
