#pragma once
// The engine log: four levels, kept in memory so tests and the automation protocol can read what
// the game said, and echoed to standard error from a chosen level up (warnings by default, so a
// player sees only what went wrong; --verbose shows the game's own info lines, twice its traces).
// Everything is kept by default; a game that nobody reads the kept lines of keeps only what it
// echoes, and a line that is neither echoed nor kept is not even formatted (the f-variants).
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace upshot {

enum class LogLevel { Debug, Info, Warning, Error };  ///< in rising order

struct LogLine {
    LogLevel level;
    std::string text;
    long frame;  ///< engine frame number when the line was written
};

class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... Args>
    static void Debugf(fmt::format_string<Args...> f, Args&&... args) {
        if (Wants(LogLevel::Debug)) Debug(fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Infof(fmt::format_string<Args...> f, Args&&... args) {
        if (Wants(LogLevel::Info)) Info(fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
        if (Wants(LogLevel::Warning)) Warning(fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
        if (Wants(LogLevel::Error)) Error(fmt::format(f, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view text);
    /// Whether a line at `level` would be echoed or kept (else it is dropped unformatted).
    static bool Wants(LogLevel level);

    /// Lines written since the last TakeLines (or since start), oldest first; clears the list.
    static std::vector<LogLine> TakeLines();
    /// Every line still kept, without clearing.
    static const std::vector<LogLine>& Lines();
    static int ErrorCount();  ///< error lines written since start (or since ResetCounts)
    static void ResetCounts();
    static void Clear();                 ///< drops kept lines and counts (tests)
    static void SetEcho(bool toStderr);  ///< echo lines to standard error at all (default on)
    /// Lowest level echoed to standard error (default Warning); lines below it are still kept.
    static void SetEchoLevel(LogLevel lowest);
    static LogLevel EchoLevel();
    /// Lowest level kept in memory (default Debug: every line); lower lines that are not echoed
    /// are dropped.
    static void SetKeepLevel(LogLevel lowest);
    static void SetFrame(long frame);  ///< frame number stamped on new lines
    static const char* LevelName(LogLevel level);
};

}  // namespace upshot
