#pragma once
// A verifier: a process of its own that takes runs from the board's queue one at a time and
// replays each in a child process (`upshot-board check`), bounded in wall time and memory. While
// the child replays, the verifier renews its claim; if the verifier dies, the claim runs out and
// another verifier takes the run, so no accepted run is lost. Any number of verifiers share one
// queue.
#include <string>

namespace upshot {

struct VerifierOptions {
    std::string store;       ///< the board's database (a SQLite file)
    std::string scratch;     ///< where the recordings are written for the replay (default: the
                             ///< temporary folder)
    std::string contentDir;  ///< passed on to the replay
    std::string generatedDir;
    int wallSeconds = 120;  ///< a replay that takes longer is stopped and its run refused
    int leaseSeconds = 15;  ///< a claim not renewed for this long goes to another verifier
    long maxFrames = 144L * 60 * 60;
    unsigned long memoryBytes = 3ul << 30;  ///< the replay's address space
    int maxAttempts = 3;                    ///< verifiers that died on one run before it is refused
    bool once = false;                      ///< stop when the queue is empty
};

/// Runs until stopped (SIGTERM, SIGINT), or with `once` until the queue is empty; the exit status.
int RunVerifier(const VerifierOptions& options);

}  // namespace upshot
