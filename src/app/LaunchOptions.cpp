#include "app/LaunchOptions.h"

#include <cstdio>

#include <CLI/CLI.hpp>

namespace upshot {
namespace {
bool ParseSize(const std::string& text, int& w, int& h) {
    int x = 0, y = 0;
    char sep = 0;
    if (std::sscanf(text.c_str(), "%d%c%d", &x, &sep, &y) != 3 || (sep != 'x' && sep != 'X') || x < 16 || y < 16 ||
        x > 16384 || y > 16384)
        return false;
    w = x;
    h = y;
    return true;
}
}  // namespace

std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& out) {
    CLI::App app{"Upshot: press, hold and drag to launch the ball up the course."};
    std::string size;
    float autoplay = 0;
    unsigned long long seed = 0;
    app.add_flag("--headless", out.headless, "Run without a window or sound card (offscreen rendering, null audio)");
    app.add_flag("--automation", out.automation, "Speak the JSON-lines automation protocol on stdin/stdout");
    auto* autoplayOpt = app.add_option("--autoplay", autoplay, "Let the bot play endless mode for SECONDS of game time")
                            ->check(CLI::PositiveNumber);
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the game's random generator");
    app.add_option("--data-dir", out.dataDir, "Folder for the save file (default: $XDG_DATA_HOME/upshot, autoplay: its autoplay/ subfolder)");
    app.add_option("--content", out.contentDir, "Content folder (default: the source tree's content/)");
    app.add_option("--size", size, "Screen size in pixels, WxH (window 540x960, headless 1080x1920)");
    app.add_flag("--fullscreen", out.fullscreen, "Open the window full screen");
    app.add_option("--screenshot", out.screenshot, "Write a PNG of the screen after the first frames, then exit");
    app.add_option("--scene", out.scene, "First scene to load")->capture_default_str();
    app.add_option("--frames", out.frames, "Frames to run before a screenshot or the end of a headless run")
        ->check(CLI::Range(1, 10000000))
        ->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!size.empty() && !ParseSize(size, out.width, out.height)) {
        std::fprintf(stderr, "--size expects WxH, for example 540x960 (got \"%s\")\n", size.c_str());
        return 2;
    }
    if (*autoplayOpt) out.autoplaySeconds = autoplay;
    if (*seedOpt) out.seed = seed;
    return std::nullopt;
}

}  // namespace upshot
