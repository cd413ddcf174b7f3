/*
 * Keeps one process-wide log state and passes each line through two independent level checks in
 * Write: one for printing to standard error, one for storing. Wants repeats those checks so that
 * callers can skip the formatting beforehand. Stored lines pile up until TakeLines or Clear
 * empties the list, or until the cap drops the older half.
 */
#include "platform/base/Log.h"

#include <cstdio>

namespace upshot {
namespace {
struct LogState {
    std::vector<LogLine> lines;
    int errors = 0;
    bool echo = true;
    LogLevel echoFrom = LogLevel::Warning;
    LogLevel keepFrom = LogLevel::Debug;
    long frame = 0;
};
// Built on the first call, so a static initialiser elsewhere can already log.
LogState& State() {
    static LogState state;
    return state;
}
// A game that logs every frame must not grow without bound; the oldest lines go first.
constexpr size_t kMaxKeptLines = 20000;
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Counted ahead of both level checks, so raising the echo or keep level does not hide an error
    // that reaches Write.
    if (level == LogLevel::Error) ++s.errors;
    if (s.echo && level >= s.echoFrom)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                     text.data());
    if (level < s.keepFrom) return;
    // Dropping 10000 lines at once means the remaining ones are shifted once per 10000 writes, not
    // on every write at the cap.
    if (s.lines.size() >= kMaxKeptLines)
        s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
    s.lines.push_back({level, std::string(text), s.frame});
}

std::vector<LogLine> Log::TakeLines() {
    std::vector<LogLine> out;
    // The swap hands the lines over without copying them; the error count stays.
    out.swap(State().lines);
    return out;
}
const std::vector<LogLine>& Log::Lines() { return State().lines; }
int Log::ErrorCount() { return State().errors; }
void Log::ResetCounts() { State().errors = 0; }
void Log::Clear() {
    State().lines.clear();
    State().errors = 0;
}
// Must agree with the conditions in Write, or the f-variants would drop lines that Write would
// have taken.
bool Log::Wants(LogLevel level) {
    const LogState& s = State();
    return level >= s.keepFrom || (s.echo && level >= s.echoFrom);
}

void Log::SetEcho(bool toStderr) { State().echo = toStderr; }
void Log::SetEchoLevel(LogLevel lowest) { State().echoFrom = lowest; }
LogLevel Log::EchoLevel() { return State().echoFrom; }
void Log::SetKeepLevel(LogLevel lowest) { State().keepFrom = lowest; }
void Log::SetFrame(long frame) { State().frame = frame; }
const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace upshot
