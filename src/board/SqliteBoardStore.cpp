/*
 * Keeps players and runs in one SQLite file, with the same run states, leases and claim counters
 * as the PostgreSQL store. Each public operation locks the mutex, prepares a Statement, binds its
 * values and steps it; the statement is finalized when it goes out of scope. Claim groups its two
 * updates in an immediate transaction, which keeps out writers from other processes as well.
 * SQLite errors are thrown as SqliteError, while the opening function turns those from the setup
 * into an error text.
 */
#include "board/SqliteBoardStore.h"

#include <mutex>
#include <stdexcept>

#include <sqlite3.h>

#include "board/BoardQueries.h"

namespace upshot {
namespace {

using board_queries::kIndexes;
using board_queries::kPlaces;

// INTEGER PRIMARY KEY makes id the row's own key, which SQLite assigns itself when an insert
// leaves it out. New runs get higher ids than those present, which Claim relies on to take the
// oldest first.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY,
  token_digest TEXT NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS runs (
  id INTEGER PRIMARY KEY,
  player TEXT NOT NULL REFERENCES players(id),
  digest TEXT NOT NULL UNIQUE,
  recording BLOB NOT NULL,
  submitted INTEGER NOT NULL,
  state TEXT NOT NULL DEFAULT 'queued',
  claim INTEGER NOT NULL DEFAULT 0,
  lease_until INTEGER NOT NULL DEFAULT 0,
  attempts INTEGER NOT NULL DEFAULT 0,
  reason TEXT NOT NULL DEFAULT '',
  score INTEGER NOT NULL DEFAULT 0,
  board TEXT NOT NULL DEFAULT '',
  day TEXT NOT NULL DEFAULT '',
  played TEXT NOT NULL DEFAULT '',
  bot_matched INTEGER NOT NULL DEFAULT 0,
  verified INTEGER NOT NULL DEFAULT 0
);
)";

struct SqliteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One prepared statement, its parameters bound by position (1, 2, ...).
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        // When preparing fails stmt_ stays null, so nothing leaks although the destructor does not
        // run for a constructor that throws.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) Fail();
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The fold runs from left to right, so Bind(id, name) gives id to ?1 and name to ?2. It
    // returns the statement so that Step can be chained, and has to come before the first Step.
    template <typename... Values>
    Statement& Bind(const Values&... values) {
        int index = 0;
        (BindOne(++index, values), ...);
        return *this;
    }
    /// Steps once: true while a row is there.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        // Any other code, including a lock still held after the busy timeout, becomes an
        // exception, so false only ever means that no row is left.
        if (rc != SQLITE_DONE) Fail();
        return false;
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    // Also reads recordings: the length comes from SQLite, so zero bytes are kept. NULL and an
    // empty blob both give a null pointer and become an empty string.
    std::string Text(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                     : std::string();
    }

private:
    void BindOne(int i, int64_t v) { Check(sqlite3_bind_int64(stmt_, i, v)); }
    void BindOne(int i, int v) { Check(sqlite3_bind_int64(stmt_, i, v)); }
    void BindOne(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once. The value may be a temporary, as
        // in the overload below, and be gone before Step runs.
        Check(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    }
    void BindOne(int i, const char* v) { BindOne(i, std::string(v)); }
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail();
    }
    // The message belongs to the connection's latest failed call, so this must be called before
    // another call is made on it.
    [[noreturn]] void Fail() { throw SqliteError(sqlite3_errmsg(db_)); }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteBoardStore final : public BoardStore {
public:
    explicit SqliteBoardStore(sqlite3* db) : db_(db) {}
    ~SqliteBoardStore() override { sqlite3_close(db_); }

    // Runs all statements in the string and stops at the first that fails. It takes no lock
    // itself: callers hold mutex_ or, during setup, are alone with the store.
    void Exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            // SQLite allocates the message, so it is copied and freed before the throw.
            const std::string what = message ? message : "unknown error";
            sqlite3_free(message);
            throw SqliteError(what);
        }
    }

    PlayerCheck CheckPlayer(const std::string& id, const std::string& tokenDigest,
                            int64_t now) override {
        std::lock_guard lock(mutex_);
        Statement find(db_, "SELECT token_digest FROM players WHERE id = ?1");
        if (find.Bind(id).Step())
            return find.Text(0) == tokenDigest ? PlayerCheck::Known : PlayerCheck::WrongToken;
        Statement add(db_,
                      "INSERT INTO players (id, token_digest, created) VALUES (?1, ?2, ?3) ON "
                      "CONFLICT DO NOTHING");
        add.Bind(id, tokenDigest, now).Step();
        // The conflict clause leaves 0 changed rows if another process added the id after the
        // lookup, and then the answer is not New.
        return sqlite3_changes(db_) == 1 ? PlayerCheck::New : PlayerCheck::WrongToken;
    }

    void SetName(const std::string& id, const std::string& name) override {
        std::lock_guard lock(mutex_);
        Statement(db_, "UPDATE players SET name = ?2 WHERE id = ?1").Bind(id, name).Step();
    }

    Added AddRun(const std::string& player, const std::string& digest, const std::string& recording,
                 int64_t now) override {
        std::lock_guard lock(mutex_);
        // The recording is bound as text, so the cast is what stores it as a BLOB; it keeps the
        // bytes as they are.
        Statement add(db_,
                      "INSERT INTO runs (player, digest, recording, submitted) VALUES (?1, ?2, "
                      "CAST(?3 AS BLOB), ?4) "
                      "ON CONFLICT (digest) DO NOTHING RETURNING id");
        // RETURNING yields a row only for a real insert. For a digest already stored Step is
        // false, and the id of the earlier run is looked up below.
        if (add.Bind(player, digest, recording, now).Step()) return {add.Int(0), false};
        Statement find(db_, "SELECT id FROM runs WHERE digest = ?1");
        find.Bind(digest).Step();
        return {find.Int(0), true};
    }

    // Runs being replayed count as well as waiting ones, since neither has a verdict yet.
    int64_t QueuedRunsOf(const std::string& player) override {
        std::lock_guard lock(mutex_);
        Statement count(
            db_,
            "SELECT COUNT(*) FROM runs WHERE player = ?1 AND state IN ('queued', 'verifying')");
        count.Bind(player).Step();
        return count.Int(0);
    }

    std::optional<StoredRun> Run(int64_t id) override {
        std::lock_guard lock(mutex_);
        Statement find(db_,
                       "SELECT id, player, state, reason, score, board, day, played, bot_matched "
                       "FROM runs WHERE id = ?1");
        if (!find.Bind(id).Step()) return std::nullopt;
        // Fields are filled by column position, so the SELECT list and StoredRun must keep the
        // same order. SQLite stores bot_matched as 0 or 1.
        return StoredRun{find.Int(0),
                         find.Text(1),
                         find.Text(2),
                         find.Text(3),
                         static_cast<int>(find.Int(4)),
                         find.Text(5),
                         find.Text(6),
                         find.Text(7),
                         find.Int(8) != 0};
    }

    std::optional<std::string> RankedRecording(int64_t id) override {
        std::lock_guard lock(mutex_);
        Statement find(db_, "SELECT recording FROM runs WHERE id = ?1 AND state = 'ranked'");
        if (!find.Bind(id).Step()) return std::nullopt;
        return find.Text(0);
    }

    // Refuses runs that were abandoned on their last permitted attempt, then leases the one with
    // the lowest id that is waiting or whose lease has run out. Both steps share the transaction,
    // so no other writer can change a run between them.
    std::optional<ClaimedRun> Claim(int64_t now, int64_t leaseUntil, int maxAttempts) override {
        std::lock_guard lock(mutex_);
        Transaction t(*this);
        Statement(db_,
                  "UPDATE runs SET state = 'refused', reason = 'the verifier stopped during its "
                  "replay ' || attempts || "
                  "' times' WHERE state = 'verifying' AND lease_until < ?1 AND attempts >= ?2")
            .Bind(now, maxAttempts)
            .Step();
        // No attempts test is needed here: the update above has already refused each expired run
        // that reached maxAttempts, and the write lock keeps new ones from appearing. With
        // maxAttempts 3, an expired run at attempts 3 is refused, while one at 2 is leased again.
        Statement claim(db_,
                        "UPDATE runs SET state = 'verifying', claim = claim + 1, attempts = "
                        "attempts + 1, lease_until = ?2 "
                        "WHERE id = (SELECT id FROM runs WHERE state = 'queued' OR (state = "
                        "'verifying' AND lease_until < ?1) "
                        "ORDER BY id LIMIT 1) RETURNING id, claim, recording");
        std::optional<ClaimedRun> claimed;
        if (claim.Bind(now, leaseUntil).Step())
            claimed = ClaimedRun{claim.Int(0), claim.Int(1), claim.Text(2)};
        // The statement must reach its end before the commit, because SQLite refuses to commit
        // while a writing statement is still in progress.
        while (claim.Step()) {}
        t.Commit();
        return claimed;
    }

    bool Renew(const ClaimedRun& c, int64_t leaseUntil) override {
        std::lock_guard lock(mutex_);
        Statement(
            db_,
            "UPDATE runs SET lease_until = ?3 WHERE id = ?1 AND claim = ?2 AND state = 'verifying'")
            .Bind(c.id, c.claim, leaseUntil)
            .Step();
        // sqlite3_changes describes the connection's latest change, so it has to be read under the
        // same lock as the update. It is 0 when the run was claimed again or already finished.
        return sqlite3_changes(db_) == 1;
    }

    // The claim number must still be the one handed out. After claim 1 expired and the run was
    // leased again as claim 2, a Finish with claim 1 changes nothing and returns false.
    bool Finish(const ClaimedRun& c, const RunOutcome& o, int64_t now) override {
        std::lock_guard lock(mutex_);
        Statement(
            db_,
            "UPDATE runs SET state = ?3, reason = ?4, score = ?5, board = ?6, day = ?7, played = "
            "?8, "
            "bot_matched = ?9, verified = ?10 WHERE id = ?1 AND claim = ?2 AND state = 'verifying'")
            .Bind(c.id, c.claim, o.ranked ? "ranked" : "refused", o.reason, o.score,
                  o.ranked ? BoardName(o.board) : "", o.day, o.played, o.botMatched ? 1 : 0, now)
            .Step();
        return sqlite3_changes(db_) == 1;
    }

    std::vector<BoardEntry> Top(BoardKind board, const std::string& day, int limit) override {
        std::lock_guard lock(mutex_);
        // SQLite treats $3 as a name and not a position: it takes the next free index. The limit
        // is therefore bound correctly only while kPlaces brings in exactly two parameters, board
        // and day, before it.
        Statement top(db_, std::string(kPlaces) +
                               " ORDER BY places.place, places.verified, places.id LIMIT $3");
        top.Bind(BoardName(board), day, limit);
        std::vector<BoardEntry> entries;
        while (top.Step()) entries.push_back(EntryOf(top));
        return entries;
    }

    std::optional<BoardEntry> RankOf(BoardKind board, const std::string& day,
                                     const std::string& player) override {
        std::lock_guard lock(mutex_);
        // The player is the third value by the same numbering as the limit in Top. A player
        // without a place on this board and day gives nullopt.
        Statement find(db_, std::string(kPlaces) + " WHERE places.player = $3");
        if (!find.Bind(BoardName(board), day, player).Step()) return std::nullopt;
        return EntryOf(find);
    }

    std::vector<std::pair<std::string, int64_t>> StateCounts() override {
        std::lock_guard lock(mutex_);
        Statement counts(db_, "SELECT state, COUNT(*) FROM runs GROUP BY state ORDER BY state");
        std::vector<std::pair<std::string, int64_t>> out;
        while (counts.Step()) out.emplace_back(counts.Text(0), counts.Int(1));
        return out;
    }

private:
    /// BEGIN IMMEDIATE takes the write lock at once, so two verifiers never claim the same run.
    struct Transaction {
        explicit Transaction(SqliteBoardStore& s) : store(s) { store.Exec("BEGIN IMMEDIATE"); }
        ~Transaction() {
            // Bypasses Exec because that throws, and this may run while another exception is
            // unwinding.
            if (!done) sqlite3_exec(store.db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        void Commit() {
            store.Exec("COMMIT");
            done = true;
        }
        SqliteBoardStore& store;
        bool done = false;
    };

    // Reads the columns in the order kPlaces selects them, so a change there must be matched here.
    static BoardEntry EntryOf(const Statement& s) {
        return {s.Int(0), s.Text(1), s.Text(2), static_cast<int>(s.Int(3)), s.Int(4)};
    }

    sqlite3* db_;
    std::mutex mutex_;  ///< the server's request threads share one connection
};

}  // namespace

// On failure returns null with the reason in error; a missing file is created.
std::unique_ptr<BoardStore> OpenSqliteBoardStore(const std::string& file, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open the board's database " + file + ": " +
                (db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite usually hands back a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to 10 seconds for another process's lock instead of failing at once. Set before the
    // setup below, which may already meet such a lock.
    sqlite3_busy_timeout(db, 10000);
    // The store now owns db, so returning early from the catch block closes it.
    auto store = std::make_unique<SqliteBoardStore>(db);
    try {
        // Foreign keys are a setting of the connection, so they must be turned on at each opening.
        // WAL lets other processes read while one writes.
        store->Exec(
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
        store->Exec(kSchema);
        store->Exec(kIndexes);
    } catch (const std::exception& e) {
        error = "cannot set up the board's database " + file + ": " + e.what();
        return nullptr;
    }
    return store;
}

}  // namespace upshot
