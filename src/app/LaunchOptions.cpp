/*
 * Turns argv into LaunchOptions and tells the caller whether to go on. CLI11 writes plain values
 * straight into the caller's struct, so what stands there survives when an option is absent. The
 * size, seed, autoplay time and log flags pass through locals and are converted after the parse.
 * An empty result means run; a number is the exit status, and the struct may then be partly
 * filled.
 */
#include "app/LaunchOptions.h"

#include <cstdio>

#include <CLI/CLI.hpp>

namespace upshot {
namespace {
bool ParseSize(const std::string& text, int& w, int& h) {
    int x = 0, y = 0;
    char sep = 0;
    // "540x960" reads as 540, 'x', 960 and passes; "540" alone yields one item and fails. Each
    // side must lie in 16..16384, and w and h stay untouched on failure.
    if (std::sscanf(text.c_str(), "%d%c%d", &x, &sep, &y) != 3 || (sep != 'x' && sep != 'X') || x < 16 || y < 16 ||
        x > 16384 || y > 16384)
        return false;
    w = x;
    h = y;
    return true;
}

/// A usage error: one line on stderr, exit status 2, as command-line programs do.
int UsageError(const std::string& what) {
    std::fprintf(stderr, "upshot: %s (see upshot --help)\n", what.c_str());
    return 2;
}

// Quiet wins over any number of -v: "-q -vv" still gives Error.
LogLevel LevelFor(int verbose, bool quiet) {
    if (quiet) return LogLevel::Error;
    if (verbose >= 2) return LogLevel::Debug;
    if (verbose == 1) return LogLevel::Info;
    return LogLevel::Warning;
}
}  // namespace

std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& out) {
    CLI::App app{"Upshot: press, hold and drag to launch the ball up the course."};
    app.name("upshot");
    app.set_version_flag("--version", "upshot " UPSHOT_VERSION);
    std::string size;
    float autoplay = 0;
    unsigned long long seed = 0;
    int verbose = 0;
    bool quiet = false;
    app.add_flag("--headless", out.headless, "Run without a window or sound card (offscreen rendering, null audio)");
    app.add_flag("--automation", out.automation, "Speak the JSON-lines automation protocol on stdin/stdout");
    auto* autoplayOpt = app.add_option("--autoplay", autoplay, "Let the bot play endless mode for SECONDS of game time")
                            ->check(CLI::PositiveNumber);
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the game's random generator");
    auto* recordOpt = app.add_option("--record", out.record, "Write this run's inputs to FILE (JSON lines) for a replay");
    // A replay takes its seed and inputs from the recording, so the options that would set or
    // record them are refused during the parse.
    app.add_option("--replay", out.replay, "Play a recorded run back from FILE (headless: as fast as possible)")
        ->excludes(autoplayOpt)
        ->excludes(seedOpt)
        ->excludes(recordOpt);
    app.add_option("--data-dir", out.dataDir, "Folder for the save and settings files (default: $XDG_DATA_HOME/upshot, autoplay: its autoplay/ subfolder)");
    app.add_option("--content", out.contentDir, "Content folder (default: $UPSHOT_CONTENT, else found beside the program)");
    app.add_option("--generated", out.generatedDir, "Generated music, effects, clips and font (default: $UPSHOT_GENERATED, else found beside the program)");
    app.add_option("--size", size, "Screen size in pixels, WxH (window 540x960, headless 1080x1920)");
    app.add_flag("--fullscreen", out.fullscreen, "Open the window full screen");
    app.add_option("--screenshot", out.screenshot, "Write a PNG of the screen after the first frames, then exit");
    app.add_option("--scene", out.scene, "First scene to load")->capture_default_str();
    app.add_option("--frames", out.frames, "Frames to run before a screenshot or the end of a headless run")
        ->check(CLI::Range(1, 10000000))
        ->capture_default_str();
    app.add_flag("-v,--verbose", verbose, "Also log the game's info lines; twice: its debug traces too");
    app.add_flag("-q,--quiet", quiet, "Log only errors");
    app.add_flag("--debug", out.debugKeys, "Turn on the debug keys (T, Y, Space)");
    // In CLI11 the help and version requests derive from ParseError, so their handlers must come
    // first; otherwise --help would end as a usage error with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return UsageError(e.what());
    }
    if (!size.empty() && !ParseSize(size, out.width, out.height))
        return UsageError("--size expects WxH, for example 540x960 (got \"" + size + "\")");
    // GameHost makes no recorder under automation, so --record would write nothing, and
    // RunHeadless picks a replay before it looks at automation.
    if (out.automation && (!out.record.empty() || !out.replay.empty()))
        return UsageError("--record and --replay do not go with --automation");
    // Copied only when given, so "--seed 0" stays distinct from no seed, where GameHost falls back
    // to its default.
    if (*autoplayOpt) out.autoplaySeconds = autoplay;
    if (*seedOpt) out.seed = seed;
    out.logLevel = LevelFor(verbose, quiet);
    return std::nullopt;
}

}  // namespace upshot
