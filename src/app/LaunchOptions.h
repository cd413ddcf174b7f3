#pragma once
// The command line of the game.
#include <optional>
#include <string>

namespace upshot {

struct LaunchOptions {
    bool headless = false;
    bool automation = false;
    bool fullscreen = false;
    std::optional<float> autoplaySeconds;
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string contentDir;
    std::string screenshot;
    std::string scene = "Level_EnterGame";
    int width = 0;   ///< 0: the mode's default (540×960 window, 1080×1920 headless)
    int height = 0;
    int frames = 144;  ///< frames a plain headless run (or a screenshot run) simulates first
};

/// Parses argv; returns the exit code to leave with (0 for --help) when the program should stop.
std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& out);

}  // namespace upshot
