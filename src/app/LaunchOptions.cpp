/*
 * Turns the command line into LaunchOptions. CLI11 writes most values straight into the caller's
 * struct, while size, autoplay and seed arrive as text and are converted afterwards by strict
 * parsers that refuse trailing characters and out-of-range numbers. The conversions and the checks
 * across options run only once parsing has succeeded. A usage error ends in one line on stderr and
 * status 2, and by then the struct may already be partly filled, so it is meant for use only when
 * nullopt comes back.
 */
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
    // from_chars skips no spaces and takes no plus sign, so " 540" and "+540" are refused. A
    // negative number parses but fails the lower bound.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || out < 16 || out > 16384)
        return false;  // from_chars refuses overflow itself
    rest = text.substr(static_cast<size_t>(end - text.data()));
    return true;
}

// Reads "540x960" as 540, leaving "x960", then 960 from what follows the x, leaving nothing.
// "540x960px" fails because "px" is left over. The results go through x and y so that w and h stay
// untouched on failure.
bool ParseSize(const std::string& text, int& w, int& h) {
    int x = 0, y = 0;
    std::string_view rest;
    if (!ParsePixels(text, x, rest) || rest.empty() || (rest[0] != 'x' && rest[0] != 'X'))
        return false;
    // Passing rest as both source and result is fine: the text parameter is a separate view, made
    // before rest is overwritten.
    if (!ParsePixels(rest.substr(1), y, rest) || !rest.empty()) return false;
    w = x;
    h = y;
    return true;
}

/// The seconds of an --autoplay, checked before any conversion to a frame count: a finite number
/// in (0, kLongestAutoplaySeconds]; nullopt with what is wrong with it in `wrong`.
std::optional<float> AutoplaySeconds(const std::string& text, std::string& wrong) {
    char* end = nullptr;
    // An empty text never reaches strtod, so end stays null; the test below checks for empty text
    // first and so never reads through it.
    const double seconds = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan", and turns an overflow such as 1e999 into infinity;
    // isfinite refuses all three. Text such as "12s" stops short of the terminator and is refused
    // too.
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

/// --help in plain words: each option with the name of what it takes (FILE, SECONDS...), and no
/// "Excludes:" or type jargon; what goes with what, the ranges and the defaults are in the words.
class PlainHelp : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* option) const override {
        // The name alone: CLI11 adds its checks' jargon after a colon (":INT in [1 - 10000000]").
        const std::string full = option->get_type_name();
        // Without a colon, find gives npos and substr keeps the whole name. Plain flags have no
        // type name and so print nothing after theirs.
        const std::string what = full.substr(0, full.find(':'));
        return what.empty() ? std::string() : " " + what;
    }
};

/// A usage error: one line on stderr, exit status 2, as command-line programs do.
int UsageError(const std::string& what) {
    std::fprintf(stderr, "upshot: %s (see upshot --help)\n", what.c_str());
    return 2;
}

// Quiet wins when both flags are given, and more than two -v count as two.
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
    // These three are taken as text so that the checks after parsing can refuse them with messages
    // of their own, quoting what was typed.
    std::string size;
    std::string autoplay;
    std::string seed;
    int verbose = 0;
    bool quiet = false;
    app.formatter(std::make_shared<PlainHelp>());
    // The width belongs to the formatter object, so it is set after PlainHelp has been installed;
    // set before, it would go to the formatter being replaced.
    app.get_formatter()->column_width(24);
    app.add_flag("--headless", out.headless,
                 "Run without a window or sound card (drawn offscreen, no sound)");
    app.add_flag(
        "--automation", out.automation,
        "Take requests on standard input and answer on standard output, one JSON line each");
    // The option pointers are kept for two uses: --replay names the options it excludes, which
    // must therefore be added before it, and the code after parsing asks whether --autoplay and
    // --seed were given.
    auto* autoplayOpt = app.add_option("--autoplay", autoplay,
                                       "Let the bot play the endless mode for SECONDS of game time "
                                       "(more than 0, at most 1000000)")
                            ->type_name("SECONDS");
    auto* seedOpt =
        app.add_option("--seed", seed,
                       "Start the course from seed N, a whole number from 0 to "
                       "18446744073709551615 (default: a new one each launch in a window)")
            ->type_name("N");
    auto* recordOpt =
        app.add_option(
               "--record", out.record,
               "Write this session's inputs to FILE (JSON lines), to play back with --replay")
            ->type_name("FILE");
    app.add_option("--replay", out.replay,
                   "Play the session recorded in FILE back and check it (headless: as fast as it "
                   "goes); not with --autoplay, --seed or --record")
        ->type_name("FILE")
        ->excludes(autoplayOpt)
        ->excludes(seedOpt)
        ->excludes(recordOpt);
    app.add_option("--board", out.board,
                   "Send the best runs to the board at URL (http:// or https://) instead of the "
                   "settings' board")
        ->type_name("URL");
    app.add_option(
           "--data-dir", out.dataDir,
           "Keep the save, the best runs and the settings in DIR (default: $XDG_DATA_HOME/upshot, "
           "the settings in $XDG_CONFIG_HOME/upshot; the bot's in an autoplay/ folder there)")
        ->type_name("DIR");
    app.add_option(
           "--content", out.contentDir,
           "Read the content from DIR (default: $UPSHOT_CONTENT, else found beside the program)")
        ->type_name("DIR");
    app.add_option("--generated", out.generatedDir,
                   "Read the generated music, effects, clips and font from DIR (default: "
                   "$UPSHOT_GENERATED, else found beside the program)")
        ->type_name("DIR");
    app.add_option("--size", size,
                   "Screen size in pixels, each from 16 to 16384 (default: a window that fits the "
                   "screen, headless 1080x1920)")
        ->type_name("WxH");
    app.add_flag("--fullscreen", out.fullscreen, "Open the window full screen");
    app.add_option(
           "--screenshot", out.screenshot,
           "Write a PNG of the screen to FILE after the first frames (see --frames), then exit")
        ->type_name("FILE");
    app.add_option("--scene", out.scene,
                   "Load scene NAME first (default: Level_EnterGame, the start window)")
        ->type_name("NAME");
    // A value outside the range makes parse throw, so it ends as a usage error like the rest.
    app.add_option("--frames", out.frames,
                   "Run N frames before a screenshot or the end of a headless run (1 to 10000000, "
                   "default 144)")
        ->type_name("N")
        ->check(CLI::Range(1, 10000000));
    // Bound to an int, the flag counts its uses: -vv gives 2.
    app.add_flag("-v,--verbose", verbose,
                 "Also log the game's information lines; twice: its debug traces too");
    app.add_flag("-q,--quiet", quiet, "Log only errors");
    app.add_flag("--debug", out.debugKeys, "Turn on the debug keys (T, Y, Space)");
    // Help and version are thrown as exceptions derived from ParseError, so their handlers must
    // come first; otherwise --help would end as a usage error with status 2. For these two, exit
    // prints the text and returns 0.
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
    // rfind with position 0 can match only at the very start, so this tests the prefix without
    // searching the whole address. The comparison is case-sensitive.
    if (!out.board.empty() && out.board.rfind("http://", 0) != 0 &&
        out.board.rfind("https://", 0) != 0)
        return UsageError(
            "--board expects an address that begins with http:// or https:// (got \"" + out.board +
            "\")");
    if (out.automation && (!out.record.empty() || !out.replay.empty()))
        return UsageError("--record and --replay do not go with --automation");
    // Tests whether the option was given, not whether its text is empty, so an empty value still
    // reaches AutoplaySeconds and gets its message.
    if (*autoplayOpt) {
        std::string wrong;
        out.autoplaySeconds = AutoplaySeconds(autoplay, wrong);
        if (!out.autoplaySeconds) return UsageError(wrong);
    }
    if (*seedOpt) {
        unsigned long long value = 0;
        // Parsing as unsigned refuses a minus sign, and a number above the 64-bit maximum comes
        // back as an error instead of wrapping round. The end check refuses "12x", where parsing
        // stops after 12.
        const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (error != std::errc() || end != seed.data() + seed.size() || seed.empty())
            return UsageError(
                "--seed expects a whole number from 0 to 18446744073709551615 (got \"" + seed +
                "\")");
        // Seed 0 is a valid choice: the optional tells it apart from no seed given.
        out.seed = value;
    }
    out.logLevel = LevelFor(verbose, quiet);
    return std::nullopt;
}

}  // namespace upshot
