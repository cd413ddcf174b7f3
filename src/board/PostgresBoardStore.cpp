/*
 * Keeps players and runs in PostgreSQL over one libpq connection, which a mutex shares among the
 * threads of a process. A run goes from queued to verifying when Claim leases it, and on to ranked
 * or refused through Finish; a run whose lease ran out is claimed again or, after too many
 * attempts, refused. Each claim raises a counter on the row, and Renew and Finish act only while
 * the caller's counter still matches, so a verifier that lost its run cannot overwrite its
 * successor's result. Query and Exec send the statements and throw through Check when one fails.
 */
#include "board/PostgresBoardStore.h"

#include <array>
#include <mutex>
#include <stdexcept>

#include <libpq-fe.h>

#include "board/BoardQueries.h"

namespace upshot {
namespace {

using board_queries::kIndexes;
using board_queries::kPlaces;

// The same tables as the SQLite store's, in PostgreSQL's types.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY,
  token_digest TEXT NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  created BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS runs (
  id BIGSERIAL PRIMARY KEY,
  player TEXT NOT NULL REFERENCES players(id),
  digest TEXT NOT NULL UNIQUE,
  recording BYTEA NOT NULL,
  submitted BIGINT NOT NULL,
  state TEXT NOT NULL DEFAULT 'queued',
  claim BIGINT NOT NULL DEFAULT 0,
  lease_until BIGINT NOT NULL DEFAULT 0,
  attempts INTEGER NOT NULL DEFAULT 0,
  reason TEXT NOT NULL DEFAULT '',
  score INTEGER NOT NULL DEFAULT 0,
  board TEXT NOT NULL DEFAULT '',
  day TEXT NOT NULL DEFAULT '',
  played TEXT NOT NULL DEFAULT '',
  bot_matched BOOLEAN NOT NULL DEFAULT FALSE,
  verified BIGINT NOT NULL DEFAULT 0
);
)";

// The server and its verifiers start together and each sets up the tables: one at a time, since
// two CREATE TABLE IF NOT EXISTS at once can collide in the catalogue.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7285301)";

struct PostgresError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One parameter, sent as text, or as bytes for a BYTEA column.
struct Param {
    Param(const std::string& s) : text(s) {}
    // Needed beside the std::string constructor: without it a literal such as "ranked" would
    // convert to bool and be sent as "true".
    Param(const char* s) : text(s) {}
    Param(int64_t v) : text(std::to_string(v)) {}
    Param(int v) : text(std::to_string(v)) {}
    Param(bool v) : text(v ? "true" : "false") {}
    // Binary format sends the bytes with their length and without escaping, so a recording may
    // hold zero bytes.
    static Param Bytes(const std::string& s) {
        Param p(s);
        p.binary = true;
        return p;
    }
    std::string text;
    bool binary = false;
};

/// A command's result, freed when it goes.
class Result {
public:
    explicit Result(PGresult* r) : r_(r) {}
    ~Result() { PQclear(r_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    // Lets Query return its result by value; the emptied source is left null, which PQclear
    // ignores, so the result is freed once.
    Result(Result&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }

    const PGresult* Raw() const { return r_; }
    int Rows() const { return PQntuples(r_); }
    // libpq gives the count as text, and an empty string for commands that have none, which is
    // read as 0 here.
    int64_t Changed() const {
        const char* n = PQcmdTuples(r_);
        return *n ? std::stoll(n) : 0;
    }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(r_, row, column),
                           static_cast<size_t>(PQgetlength(r_, row, column)));
    }
    int64_t Int(int row, int column) const { return std::stoll(PQgetvalue(r_, row, column)); }
    // Results are asked for in text format, where a boolean arrives as "t" or "f".
    bool Bool(int row, int column) const { return PQgetvalue(r_, row, column)[0] == 't'; }
    // BYTEA arrives as escaped text, for example \x4142 for the two bytes "AB". The decoded buffer
    // belongs to libpq, so it is copied and then released with PQfreemem.
    std::string Bytes(int row, int column) const {
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(
            reinterpret_cast<const unsigned char*>(PQgetvalue(r_, row, column)), &size);
        if (!bytes) throw PostgresError("out of memory reading a recording");
        std::string out(reinterpret_cast<const char*>(bytes), size);
        PQfreemem(bytes);
        return out;
    }

private:
    PGresult* r_;
};

class PostgresBoardStore final : public BoardStore {
public:
    explicit PostgresBoardStore(PGconn* conn) : conn_(conn) {}
    ~PostgresBoardStore() override { PQfinish(conn_); }

    // Takes no mutex, so it must run before the store is shared between threads. Everything
    // happens in one transaction: a failure halfway leaves no partial set of tables.
    void SetUpTables() {
        Transaction t(*this);
        // The lock lasts until its transaction ends. Taken before BEGIN, it would be released as
        // soon as this one statement finished.
        Query(kSchemaLock, {});
        Exec(kSchema);
        Exec(kIndexes);
        t.Commit();
    }

    PlayerCheck CheckPlayer(const std::string& id, const std::string& tokenDigest,
                            int64_t now) override {
        std::lock_guard lock(mutex_);
        const Result find = Query("SELECT token_digest FROM players WHERE id = $1", {id});
        if (find.Rows() == 1)
            return find.Text(0, 0) == tokenDigest ? PlayerCheck::Known : PlayerCheck::WrongToken;
        // Another process may add the same id after the lookup above, since the mutex covers only
        // this process. The conflict clause turns that collision into zero changed rows instead of
        // an error, and New is answered only when this insert made the row.
        const Result add = Query(
            "INSERT INTO players (id, token_digest, created) VALUES ($1, $2, $3) ON CONFLICT DO "
            "NOTHING",
            {id, tokenDigest, now});
        return add.Changed() == 1 ? PlayerCheck::New : PlayerCheck::WrongToken;
    }

    void SetName(const std::string& id, const std::string& name) override {
        std::lock_guard lock(mutex_);
        Query("UPDATE players SET name = $2 WHERE id = $1", {id, name});
    }

    // Returns the run's id and whether it was there already. The digest is unique across all
    // players: if a recording was stored as run 7, submitting it again gives {7, true}, whoever
    // sends it, and stores nothing.
    Added AddRun(const std::string& player, const std::string& digest, const std::string& recording,
                 int64_t now) override {
        std::lock_guard lock(mutex_);
        const Result add = Query(
            "INSERT INTO runs (player, digest, recording, submitted) VALUES ($1, $2, $3, $4) "
            "ON CONFLICT (digest) DO NOTHING RETURNING id",
            {player, digest, Param::Bytes(recording), now});
        if (add.Rows() == 1) return {add.Int(0, 0), false};
        // A skipped insert returns no row, so the id of the existing run has to be looked up.
        const Result find = Query("SELECT id FROM runs WHERE digest = $1", {digest});
        if (find.Rows() != 1) throw PostgresError("a run vanished while it was being added");
        return {find.Int(0, 0), true};
    }

    // Counts the runs still waiting for a verdict, those being replayed included. COUNT yields one
    // row even for an unknown player, so no row check is needed.
    int64_t QueuedRunsOf(const std::string& player) override {
        std::lock_guard lock(mutex_);
        return Query(
                   "SELECT COUNT(*) FROM runs WHERE player = $1 AND state IN ('queued', "
                   "'verifying')",
                   {player})
            .Int(0, 0);
    }

    // The columns are read by position, so the SELECT list and the order of StoredRun's fields
    // must change together.
    std::optional<StoredRun> Run(int64_t id) override {
        std::lock_guard lock(mutex_);
        const Result find = Query(
            "SELECT id, player, state, reason, score, board, day, played, bot_matched FROM runs "
            "WHERE id = $1",
            {id});
        if (find.Rows() != 1) return std::nullopt;
        return StoredRun{find.Int(0, 0),
                         find.Text(0, 1),
                         find.Text(0, 2),
                         find.Text(0, 3),
                         static_cast<int>(find.Int(0, 4)),
                         find.Text(0, 5),
                         find.Text(0, 6),
                         find.Text(0, 7),
                         find.Bool(0, 8)};
    }

    // A run that is queued, being verified or refused gives nullopt, the same answer as an id that
    // does not exist.
    std::optional<std::string> RankedRecording(int64_t id) override {
        std::lock_guard lock(mutex_);
        const Result find =
            Query("SELECT recording FROM runs WHERE id = $1 AND state = 'ranked'", {id});
        if (find.Rows() != 1) return std::nullopt;
        return find.Bytes(0, 0);
    }

    // First refuses the runs whose lease ran out on their last attempt, then leases the oldest one
    // that is waiting or abandoned. With maxAttempts 3, a run at attempts 2 with an expired lease
    // is handed out once more and reaches 3; if that lease expires too, the next call refuses it.
    // A lease is expired only once lease_until is below now, not when they are equal.
    std::optional<ClaimedRun> Claim(int64_t now, int64_t leaseUntil, int maxAttempts) override {
        std::lock_guard lock(mutex_);
        Transaction t(*this);
        // Rows another verifier holds at this moment are skipped, not waited for: it is
        // claiming or judging them, and the next waiting run is as good.
        Query(
            "UPDATE runs SET state = 'refused', reason = 'the verifier stopped during its replay ' "
            "|| attempts || ' times' "
            "WHERE id IN (SELECT id FROM runs WHERE state = 'verifying' AND lease_until < $1 AND "
            "attempts >= $2 "
            "FOR UPDATE SKIP LOCKED)",
            {now, maxAttempts});
        // The attempts test is repeated here because the update above skips locked rows: a run
        // that used up its attempts may be unlocked by now, and must not be handed out again.
        const Result claim = Query(
            "UPDATE runs SET state = 'verifying', claim = claim + 1, attempts = attempts + 1, "
            "lease_until = $3 "
            "WHERE id = (SELECT id FROM runs WHERE state = 'queued' "
            "OR (state = 'verifying' AND lease_until < $1 AND attempts < $2) "
            "ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED) RETURNING id, claim, recording",
            {now, maxAttempts, leaseUntil});
        // Committing releases the row locks, so the replay itself runs without holding any; from
        // here the lease alone keeps other verifiers off the run.
        t.Commit();
        if (claim.Rows() != 1) return std::nullopt;
        return ClaimedRun{claim.Int(0, 0), claim.Int(0, 1), claim.Bytes(0, 2)};
    }

    // Returns false once the run has been claimed by another or is finished. The lease time is not
    // tested, so a late renewal still succeeds if nobody has taken the run meanwhile.
    bool Renew(const ClaimedRun& c, int64_t leaseUntil) override {
        std::lock_guard lock(mutex_);
        return Query(
                   "UPDATE runs SET lease_until = $3 WHERE id = $1 AND claim = $2 AND state = "
                   "'verifying'",
                   {c.id, c.claim, leaseUntil})
                   .Changed() == 1;
    }

    // Suppose a verifier holds claim 1, its lease expires and another takes the run as claim 2:
    // the first one's Finish then matches no row and returns false, and the second one's verdict
    // stands. A finished run has left 'verifying', so it cannot be finished twice.
    bool Finish(const ClaimedRun& c, const RunOutcome& o, int64_t now) override {
        std::lock_guard lock(mutex_);
        return Query(
                   "UPDATE runs SET state = $3, reason = $4, score = $5, board = $6, day = $7, "
                   "played = $8, "
                   "bot_matched = $9, verified = $10 WHERE id = $1 AND claim = $2 AND state = "
                   "'verifying'",
                   {c.id, c.claim, o.ranked ? "ranked" : "refused", o.reason, o.score,
                    o.ranked ? BoardName(o.board) : "", o.day, o.played, o.botMatched, now})
                   .Changed() == 1;
    }

    // Runs sharing a place are listed by earlier verification, then by lower id, so the order is
    // the same on each call.
    std::vector<BoardEntry> Top(BoardKind board, const std::string& day, int limit) override {
        std::lock_guard lock(mutex_);
        const Result top = Query(
            std::string(kPlaces) + " ORDER BY places.place, places.verified, places.id LIMIT $3",
            {BoardName(board), day, limit});
        std::vector<BoardEntry> entries;
        for (int row = 0; row < top.Rows(); ++row) entries.push_back(EntryOf(top, row));
        return entries;
    }

    std::optional<BoardEntry> RankOf(BoardKind board, const std::string& day,
                                     const std::string& player) override {
        std::lock_guard lock(mutex_);
        // The board and day fill the parameters inside kPlaces, so the condition added here
        // continues with $3.
        const Result find = Query(std::string(kPlaces) + " WHERE places.player = $3",
                                  {BoardName(board), day, player});
        if (find.Rows() != 1) return std::nullopt;
        return EntryOf(find, 0);
    }

    // A state that no run is in has no entry, rather than an entry with 0.
    std::vector<std::pair<std::string, int64_t>> StateCounts() override {
        std::lock_guard lock(mutex_);
        const Result counts =
            Query("SELECT state, COUNT(*) FROM runs GROUP BY state ORDER BY state", {});
        std::vector<std::pair<std::string, int64_t>> out;
        for (int row = 0; row < counts.Rows(); ++row)
            out.emplace_back(counts.Text(row, 0), counts.Int(row, 1));
        return out;
    }

private:
    // Scope of one transaction: leaving it without a successful Commit, by an exception for
    // instance, rolls everything back. Apart from the setup, the caller must hold mutex_, or
    // another thread's statements would land in the same transaction.
    struct Transaction {
        explicit Transaction(PostgresBoardStore& s) : store(s) { store.Exec("BEGIN"); }
        ~Transaction() {
            // Sent directly and not through Exec, since a throw from a destructor during unwinding
            // would end the process.
            if (!done) PQclear(PQexec(store.conn_, "ROLLBACK"));
        }
        void Commit() {
            store.Exec("COMMIT");
            done = true;
        }
        PostgresBoardStore& store;
        bool done = false;
    };

    /// A command with its values as parameters, never pasted into the SQL.
    Result Query(const std::string& sql, std::initializer_list<Param> params) {
        // These arrays point into the strings held by params, which live until the call returns.
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        for (const Param& p : params) {
            values.push_back(p.text.data());
            lengths.push_back(static_cast<int>(p.text.size()));
            formats.push_back(p.binary ? 1 : 0);
        }
        // The null type list leaves the server to infer each parameter's type from its place in
        // the SQL. The final 0 asks for text results, which the readers in Result rely on.
        Result r(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                              values.data(), lengths.data(), formats.data(), 0));
        Check(r);
        return r;
    }
    // PQexec accepts several statements in one string, as kSchema needs; PQexecParams in Query
    // takes just one.
    void Exec(const char* sql) {
        Result r(PQexec(conn_, sql));
        Check(r);
    }
    // A null result reports a fatal error status, so it is caught here as well. The message is
    // copied before PQreset, which would replace it.
    void Check(const Result& r) {
        const ExecStatusType status = PQresultStatus(r.Raw());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        // A connection the server dropped is opened again for the next request; this one fails.
        std::string what = PQerrorMessage(conn_);
        if (PQstatus(conn_) == CONNECTION_BAD) PQreset(conn_);
        while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) what.pop_back();
        throw PostgresError(what.empty() ? "the database refused a command" : what);
    }

    // Depends on the column order that kPlaces selects.
    static BoardEntry EntryOf(const Result& r, int row) {
        return {r.Int(row, 0), r.Text(row, 1), r.Text(row, 2), static_cast<int>(r.Int(row, 3)),
                r.Int(row, 4)};
    }

    PGconn* conn_;
    std::mutex mutex_;  ///< the server's request threads share one connection
};

// Turns "a\nb\n" into "a b", so that a libpq message of several lines fits in one line of error
// text.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n') c = ' ';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

// Returns null and fills error when the connection or the table setup fails; error is left
// untouched on success.
std::unique_ptr<BoardStore> OpenPostgresBoardStore(const std::string& connection,
                                                   std::string& error) {
    PGconn* conn = PQconnectdb(connection.c_str());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        error = "cannot connect to the board's PostgreSQL database: " +
                (conn ? OneLine(PQerrorMessage(conn)) : "out of memory");
        // A failed connection still has an object to free; after running out of memory conn is
        // null, which PQfinish ignores.
        PQfinish(conn);
        return nullptr;
    }
    // The server's notices ("relation already exists, skipping") are not the board's to log.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    // From here the store owns the connection, so the failure path below closes it by destroying
    // the store.
    auto store = std::make_unique<PostgresBoardStore>(conn);
    try {
        store->SetUpTables();
    } catch (const std::exception& e) {
        error = "cannot set up the board's PostgreSQL database: " + OneLine(e.what());
        return nullptr;
    }
    return store;
}

}  // namespace upshot
