#pragma once
// Where the board keeps its players, the submitted runs with their verification queue, and the
// boards: one SQLite file that the server and its verifiers share on one machine, or a PostgreSQL
// database for verifiers on several. Every
// statement takes its values as parameters: nothing from a request is ever pasted into SQL.
//
// A run moves queued → verifying (claimed by one verifier, under a lease the verifier renews
// while it replays) → ranked or refused. A verifier that dies lets its lease run out, and the
// run goes to the next verifier; a verdict is written only by the claim that holds the run, so
// a run is verified once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace upshot {

/// The boards: people's endless runs of all time, people's daily runs by day, and the runs the
/// bot or automation played ("机器人").
enum class BoardKind { Endless, Daily, Bot };
const char* BoardName(BoardKind kind);
std::optional<BoardKind> BoardFromName(const std::string& name);

struct StoredRun {
    int64_t id = 0;
    std::string player;
    std::string state;   ///< "queued", "verifying", "ranked" or "refused"
    std::string reason;  ///< why it was refused
    int score = 0;
    std::string board;   ///< where it ranks
    std::string day;     ///< the daily board's UTC date, empty for the others
    std::string played;  ///< "person", "bot" or "automation"
    bool botMatched = false;
};

struct BoardEntry {
    int64_t rank = 0;
    std::string player;
    std::string name;
    int score = 0;
    int64_t run = 0;
};

struct ClaimedRun {
    int64_t id = 0;
    int64_t claim = 0;  ///< the claim's number: only it may renew the lease or write the verdict
    std::string recording;
};

/// What a verifier found, to be written to the run it claimed.
struct RunOutcome {
    bool ranked = false;
    std::string reason;
    int score = 0;
    BoardKind board = BoardKind::Endless;
    std::string day;
    std::string played = "person";
    bool botMatched = false;
};

class BoardStore {
public:
    virtual ~BoardStore() = default;

    enum class PlayerCheck { Known, New, WrongToken };
    /// Registers a new player with the digest of its token, or checks a known one's.
    virtual PlayerCheck CheckPlayer(const std::string& id, const std::string& tokenDigest,
                                    int64_t now) = 0;
    virtual void SetName(const std::string& id, const std::string& name) = 0;

    struct Added {
        int64_t id = 0;
        bool existing = false;  ///< the same recording was submitted before: that run
    };
    virtual Added AddRun(const std::string& player, const std::string& digest,
                         const std::string& recording, int64_t now) = 0;
    virtual int64_t QueuedRunsOf(const std::string& player) = 0;
    virtual std::optional<StoredRun> Run(int64_t id) = 0;
    /// The recording of a ranked run (refused and waiting runs are not handed out).
    virtual std::optional<std::string> RankedRecording(int64_t id) = 0;

    /// The oldest run waiting for a verifier (or whose verifier's lease ran out), now claimed
    /// until `leaseUntil`. A run whose verifiers stopped `maxAttempts` times is refused instead.
    virtual std::optional<ClaimedRun> Claim(int64_t now, int64_t leaseUntil, int maxAttempts) = 0;
    /// False when the claim no longer holds the run.
    virtual bool Renew(const ClaimedRun& claim, int64_t leaseUntil) = 0;
    virtual bool Finish(const ClaimedRun& claim, const RunOutcome& outcome, int64_t now) = 0;

    /// Each player's best run on the board, best first.
    virtual std::vector<BoardEntry> Top(BoardKind board, const std::string& day, int limit) = 0;
    virtual std::optional<BoardEntry> RankOf(BoardKind board, const std::string& day,
                                             const std::string& player) = 0;
    /// Runs in each state, for the status page and the load trial.
    virtual std::vector<std::pair<std::string, int64_t>> StateCounts() = 0;
};

/// True for a PostgreSQL connection string ("postgresql://..." or "postgres://...").
bool IsPostgresConnection(const std::string& where);
/// The store at `where`: a PostgreSQL database for a connection string, else a SQLite file (either
/// made with its tables when new). nullptr and one line in `error` when it cannot be opened.
std::unique_ptr<BoardStore> OpenBoardStore(const std::string& where, std::string& error);

}  // namespace upshot
