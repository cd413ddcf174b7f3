/*
 * Takes runs from the shared store, replays each in a child process and records how it ended.
 * RunVerifier loops over VerifyNext, which claims a run, makes a scratch folder, lets Replay write
 * the recording there and watch the child, then hands the outcome to the store. The child answers
 * through a verdict file, which OutcomeOf turns into a place on a board or a refusal. The run can
 * pass to another verifier at two points, during the replay and at the final store, and both then
 * drop the work.
 */
#include "board/Verifier.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include "board/BoardServer.h"
#include "board/BoardStore.h"
#include "board/RunCheck.h"
#include "platform/base/Calendar.h"

namespace upshot {
namespace {

namespace fs = std::filesystem;
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

// Wall-clock seconds, since lease ends go to a store that other processes share; a steady clock
// has no origin that two machines have in common.
int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

/// A scratch folder of its own for one replay; empty when none can be made.
std::string MakeScratch(const std::string& parent) {
    std::string pattern =
        ((parent.empty() ? fs::temp_directory_path() : fs::path(parent)) / "upshot-verify-XXXXXX")
            .string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

/// Starts `upshot-board check` on `file`; the child's pid, or -1.
pid_t StartCheck(const VerifierOptions& o, const std::string& file, const std::string& verdict) {
    std::vector<std::string> args = {"upshot-board",
                                     "check",
                                     file,
                                     "--verdict",
                                     verdict,
                                     "--max-frames",
                                     std::to_string(o.maxFrames)};
    if (!o.contentDir.empty()) args.insert(args.end(), {"--content", o.contentDir});
    if (!o.generatedDir.empty()) args.insert(args.end(), {"--generated", o.generatedDir});
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: it dies with its verifier, sees no terminal, and may not grow past its bound.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    // The limit survives execv, so it binds the whole replay: by default 3 << 30 = 3221225472
    // bytes of address space.
    const rlimit memory{o.memoryBytes, o.memoryBytes};
    setrlimit(RLIMIT_AS, &memory);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the verifier, and the run is refused with "its replay ended with status 127 without a
    // verdict".
    _exit(127);
}

std::string ExitText(int status) {
    if (WIFSIGNALED(status)) return fmt::format("was stopped by signal {}", WTERMSIG(status));
    return fmt::format("ended with status {}", WEXITSTATUS(status));
}

std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RunOutcome Refusal(std::string reason) {
    RunOutcome o;
    o.reason = std::move(reason);
    return o;
}

// Picks the board by who played before looking at the day: a daily run not played by a person goes
// to the bot board and skips the day check. A person's daily run must be of today or yesterday in
// UTC, measured when the replay has ended, not when the run was sent. A day out of range replaces
// the whole outcome with a Refusal, so the score is dropped too.
RunOutcome OutcomeOf(const RunVerdict& v) {
    RunOutcome o;
    o.ranked = v.accepted;
    o.reason = v.reason;
    o.score = v.score;
    o.played = RunRecording::PlayedByName(v.played);
    o.botMatched = v.botMatched;
    o.board = v.played != RunRecording::PlayedBy::Person ? BoardKind::Bot
              : v.daily                                  ? BoardKind::Daily
                                                         : BoardKind::Endless;
    if (o.board != BoardKind::Daily) return o;
    // A day's board takes that day's runs, and yesterday's a day late (a run past midnight, a
    // submission queued offline); not runs of a day still to come.
    o.day = v.day;
    const std::string today = UtcDay(Now());
    if (o.day != today && o.day != Calendar::AddDays(today, -1))
        return Refusal(fmt::format(
            "it is a daily run of {}, and the board takes only today's ({}) and yesterday's", o.day,
            today));
    return o;
}

class Verifier {
public:
    Verifier(const VerifierOptions& options, BoardStore& store) : o_(options), store_(store) {}

    /// Verifies one run if one waits; false when the queue is empty.
    bool VerifyNext() {
        // One reading of the clock gives both the time of the claim and the base of its lease: at
        // 1000 with a lease of 15 s the claim runs to 1015 unless renewed.
        const int64_t now = Now();
        std::optional<ClaimedRun> claim = store_.Claim(now, now + o_.leaseSeconds, o_.maxAttempts);
        if (!claim) return false;
        const std::string scratch = MakeScratch(o_.scratch);
        if (scratch.empty()) {
            std::fprintf(stderr,
                         "upshot-board: verifier: cannot make a scratch folder for run %lld\n",
                         static_cast<long long>(claim->id));
            return true;  // the claim runs out and the run waits for a verifier that can
        }
        const std::optional<RunOutcome> outcome = Replay(*claim, scratch);
        // The error_code overload keeps a failed clean-up from throwing, which would lose the
        // outcome before Finish stores it.
        std::error_code ec;
        fs::remove_all(scratch, ec);
        if (!outcome) return true;
        // The claim may have passed on since the last renewal, and then this outcome is dropped.
        // It still counts as work, so the loop asks for the next run at once.
        if (!store_.Finish(*claim, *outcome, Now())) {
            std::fprintf(stderr,
                         "upshot-board: verifier: run %lld went to another verifier meanwhile\n",
                         static_cast<long long>(claim->id));
            return true;
        }
        if (outcome->ranked)
            std::fprintf(
                stderr, "upshot-board: verifier: run %lld ranked on %s: %d points (%s%s)\n",
                static_cast<long long>(claim->id), BoardName(outcome->board), outcome->score,
                outcome->played.c_str(), outcome->botMatched ? ", the bot's own inputs" : "");
        else
            std::fprintf(stderr, "upshot-board: verifier: run %lld refused: %s\n",
                         static_cast<long long>(claim->id), outcome->reason.c_str());
        return true;
    }

private:
    /// The replay's outcome, or nullopt when the claim was lost meanwhile.
    std::optional<RunOutcome> Replay(const ClaimedRun& claim, const std::string& scratch) {
        const std::string file = scratch + "/run.jsonl", verdictFile = scratch + "/verdict.json";
        std::ofstream(file, std::ios::binary) << claim.recording;
        const pid_t child = StartCheck(o_, file, verdictFile);
        if (child < 0) return Refusal("the verifier could not start a replay");
        const auto started = std::chrono::steady_clock::now();
        auto renewed = started;
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            const auto now = std::chrono::steady_clock::now();
            if (now - started > std::chrono::seconds(o_.wallSeconds)) {
                kill(child, SIGKILL);
                // Blocks until the killed child is reaped. Without it the child would stay a
                // zombie while the verifier runs, and could still be writing in the scratch folder
                // that the caller removes next.
                waitpid(child, &status, 0);
                return Refusal(fmt::format(
                    "its replay took longer than the {} s a run may take here", o_.wallSeconds));
            }
            // Spares the store a write on each 10 ms poll. With the default lease of 15 s, a
            // renewal about once a second leaves some 14 s for a slow round.
            if (now - renewed > std::chrono::seconds(1)) {
                renewed = now;
                if (!store_.Renew(claim, Now() + o_.leaseSeconds)) {
                    kill(child, SIGKILL);
                    waitpid(child, &status, 0);
                    return std::nullopt;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The file decides, not the exit status: a missing or empty file reads as an empty string,
        // and only then is the status used, to word the refusal.
        const std::string verdict = ReadFile(verdictFile);
        if (verdict.empty())
            return Refusal("its replay " + ExitText(status) + " without a verdict");
        return OutcomeOf(RunVerdict::FromJson(verdict));
    }

    const VerifierOptions& o_;
    BoardStore& store_;
};

}  // namespace

int RunVerifier(const VerifierOptions& options) {
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    std::string error;
    std::unique_ptr<BoardStore> store = OpenBoardStore(options.store, error);
    if (!store) {
        std::fprintf(stderr, "upshot-board: %s\n", error.c_str());
        return 1;
    }
    Verifier verifier(options, *store);
    // The flag is read between runs, so a stop lets the current replay end first, which can take
    // up to about wallSeconds.
    while (!stopRequested) {
        bool worked = false;
        try {
            worked = verifier.VerifyNext();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "upshot-board: verifier: the database failed: %s\n", e.what());
        }
        if (worked) continue;
        if (options.once) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

}  // namespace upshot
