#include "app/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <CLI/CLI.hpp>

namespace upshot {
namespace {
// The longest autoplay: a million seconds (eleven days) of game time, so the frame count fits.
constexpr double kLongestAutoplaySeconds = 1e6;

/// A whole number of pixels from 16 to 16384 at the start of `text`; what follows it in `rest`.
bool ParsePixels(std::string_view text, int& out, std::string_view& rest) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || out < 16 || out > 16384) return false;  // from_chars refuses overflow itself
    rest = text.substr(static_cast<size_t>(end - text.data()));
    return true;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    int x = 0, y = 0;
    std::string_view rest;
    if (!ParsePixels(text, x, rest) || rest.empty() || (rest[0] != 'x' && rest[0] != 'X')) return false;
    if (!ParsePixels(rest.substr(1), y, rest) || !rest.empty()) return false;
    w = x;
    h = y;
    return true;
}

/// The seconds of an --autoplay, checked before any conversion to a frame count: a finite number
/// in (0, kLongestAutoplaySeconds]; nullopt with what is wrong with it in `wrong`.
std::optional<float> AutoplaySeconds(const std::string& text, std::string& wrong) {
    char* end = nullptr;
    const double seconds = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(seconds)) {
        wrong = "--autoplay expects a number of seconds (got \"" + text + "\")";
        return std::nullopt;
    }
    if (!(seconds > 0 && seconds <= kLongestAutoplaySeconds)) {
        wrong = "--autoplay expects more than 0 and at most 1000000 seconds (got \"" + text + "\")";
        return std::nullopt;
    }
    return static_cast<float>(seconds);
}

/// A usage error: one line on stderr, exit status 2, as command-line programs do.
int UsageError(const std::string& what) {
    std::fprintf(stderr, "upshot: %s (see upshot --help)\n", what.c_str());
    return 2;
}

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
    std::string autoplay;
    std::string seed;
    int verbose = 0;
    bool quiet = false;
    app.add_flag("--headless", out.headless, "Run without a window or sound card (offscreen rendering, null audio)");
    app.add_flag("--automation", out.automation, "Speak the JSON-lines automation protocol on stdin/stdout");
    auto* autoplayOpt = app.add_option("--autoplay", autoplay, "Let the bot play endless mode for SECONDS of game time");
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the game's random generator");
    auto* recordOpt = app.add_option("--record", out.record, "Write this run's inputs to FILE (JSON lines) for a replay");
    app.add_option("--replay", out.replay, "Play a recorded run back from FILE (headless: as fast as possible)")
        ->excludes(autoplayOpt)
        ->excludes(seedOpt)
        ->excludes(recordOpt);
    app.add_option("--board", out.board, "Send the best runs to the board at URL (http://host:port), instead of the settings' board");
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
    if (!out.board.empty() && out.board.rfind("http://", 0) != 0 && out.board.rfind("https://", 0) != 0)
        return UsageError("--board expects an address that begins with http:// or https:// (got \"" + out.board + "\")");
    if (out.automation && (!out.record.empty() || !out.replay.empty()))
        return UsageError("--record and --replay do not go with --automation");
    if (*autoplayOpt) {
        std::string wrong;
        out.autoplaySeconds = AutoplaySeconds(autoplay, wrong);
        if (!out.autoplaySeconds) return UsageError(wrong);
    }
    if (*seedOpt) {
        unsigned long long value = 0;
        const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (error != std::errc() || end != seed.data() + seed.size() || seed.empty())
            return UsageError("--seed expects a whole number from 0 to 18446744073709551615 (got \"" + seed + "\")");
        out.seed = value;
    }
    out.logLevel = LevelFor(verbose, quiet);
    return std::nullopt;
}

}  // namespace upshot
