// The board's stores, SQLite and PostgreSQL alike: the queue's claims and leases (a run is
// verified once, and a run whose verifier died goes to the next), verifiers claiming at once each
// taking a different run, each player's best run ranked, players by token digest.
// The PostgreSQL cases run when UPSHOT_BOARD_TEST_PG names a server to use (scripts/board-pg
// starts one for them), each in a schema of its own; otherwise they are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include <libpq-fe.h>
#include <unistd.h>

#include "board/BoardStore.h"

namespace upshot {
namespace {

namespace fs = std::filesystem;

/// Runs one command on the test server, outside any store.
bool OnTestServer(const std::string& connection, const std::string& sql, std::string& error) {
    PGconn* conn = PQconnectdb(connection.c_str());
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    PGresult* r = PQstatus(conn) == CONNECTION_OK ? PQexec(conn, sql.c_str()) : nullptr;
    const bool ok = r && PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) error = PQerrorMessage(conn);
    PQclear(r);
    PQfinish(conn);
    return ok;
}

class BoardStoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const std::string tag = std::to_string(getpid());
        if (GetParam() == "postgresql") {
            const char* server = std::getenv("UPSHOT_BOARD_TEST_PG");
            if (!server || !*server)
                GTEST_SKIP() << "no PostgreSQL server to test on (scripts/board-pg starts one)";
            where_ = server;
            schema_ = "board_test_" + tag;
            std::string error;
            ASSERT_TRUE(OnTestServer(
                where_, "DROP SCHEMA IF EXISTS " + schema_ + " CASCADE; CREATE SCHEMA " + schema_,
                error))
                << error;
            // Every connection this test opens, the stores' included, works in its own schema.
            setenv("PGOPTIONS", ("-c search_path=" + schema_).c_str(), 1);
        } else {
            where_ = (fs::path(::testing::TempDir()) / ("upshot-board-store-" + tag + ".sqlite"))
                         .string();
            RemoveFile();
        }
        store_ = Open();
        ASSERT_TRUE(store_);
    }
    void TearDown() override {
        store_.reset();
        if (!schema_.empty()) {
            unsetenv("PGOPTIONS");
            std::string error;
            EXPECT_TRUE(OnTestServer(where_, "DROP SCHEMA " + schema_ + " CASCADE", error))
                << error;
        } else if (!where_.empty()) {
            RemoveFile();
        }
    }
    std::unique_ptr<BoardStore> Open() {
        std::string error;
        auto store = OpenBoardStore(where_, error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    void RemoveFile() {
        for (const char* end : {"", "-wal", "-shm"}) fs::remove(where_ + end);
    }
    /// A run of `player` verified at once with `score` on `board`.
    int64_t Ranked(const std::string& player, int score, BoardKind board = BoardKind::Endless,
                   int64_t at = 1) {
        store_->CheckPlayer(player, "digest-" + player, 0);
        const auto added =
            store_->AddRun(player, player + std::to_string(score) + BoardName(board), "rec", at);
        const auto claim = store_->Claim(at, at + 10, 3);
        EXPECT_TRUE(claim && claim->id == added.id);
        RunOutcome o;
        o.ranked = true;
        o.score = score;
        o.board = board;
        EXPECT_TRUE(store_->Finish(*claim, o, at));
        return added.id;
    }
    std::string where_, schema_;
    std::unique_ptr<BoardStore> store_;
};

INSTANTIATE_TEST_SUITE_P(Stores, BoardStoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST_P(BoardStoreTest, ARunIsClaimedByOneVerifierAtATimeAndGoesToTheNextWhenTheLeaseRunsOut) {
    store_->CheckPlayer("p", "d", 0);
    const auto added = store_->AddRun("p", "digest", "the recording", 50);
    const auto first = store_->Claim(50, 100, 3);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->recording, "the recording");
    EXPECT_FALSE(store_->Claim(60, 110, 3)) << "a claimed run is not handed out twice";
    EXPECT_TRUE(store_->Renew(*first, 120));
    EXPECT_FALSE(store_->Claim(110, 160, 3)) << "a renewed lease holds";
    // The first verifier dies: after its lease the run goes to another, and the late one's
    // verdict is not written.
    const auto second = store_->Claim(121, 170, 3);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, added.id);
    RunOutcome o;
    o.ranked = true;
    o.score = 7;
    EXPECT_FALSE(store_->Finish(*first, o, 130));
    EXPECT_FALSE(store_->Renew(*first, 200));
    EXPECT_TRUE(store_->Finish(*second, o, 130));
    EXPECT_FALSE(store_->Finish(*second, o, 131)) << "a run is verified once";
    EXPECT_EQ(store_->Run(added.id)->state, "ranked");
    EXPECT_EQ(store_->RankedRecording(added.id), "the recording");
    EXPECT_FALSE(store_->Claim(500, 600, 3));
}

TEST_P(BoardStoreTest, ARunItsVerifiersKeepDyingOnIsRefusedAfterTheLastAttempt) {
    store_->CheckPlayer("p", "d", 0);
    const auto added = store_->AddRun("p", "digest", "rec", 0);
    for (int64_t t : {0, 20, 40}) ASSERT_TRUE(store_->Claim(t, t + 10, 3));
    EXPECT_FALSE(store_->Claim(60, 70, 3));
    const auto run = store_->Run(added.id);
    EXPECT_EQ(run->state, "refused");
    EXPECT_NE(run->reason.find("3 times"), std::string::npos) << run->reason;
    EXPECT_FALSE(store_->RankedRecording(added.id)) << "a refused run is not handed out";
}

TEST_P(BoardStoreTest, EachBoardRanksEachPlayersBestRunOnceAndEqualScoresShareAPlace) {
    Ranked("p1", 10, BoardKind::Endless, 1);
    const int64_t best = Ranked("p1", 30, BoardKind::Endless, 2);
    Ranked("p2", 30, BoardKind::Endless, 3);
    Ranked("p3", 20, BoardKind::Endless, 4);
    Ranked("bot", 999, BoardKind::Bot, 5);
    store_->SetName("p1", "Ada");
    const auto top = store_->Top(BoardKind::Endless, "", 10);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].player, "p1");
    EXPECT_EQ(top[0].name, "Ada");
    EXPECT_EQ(top[0].run, best);
    EXPECT_EQ(top[1].player, "p2");
    EXPECT_EQ(top[0].rank, 1);
    EXPECT_EQ(top[1].rank, 1);
    EXPECT_EQ(top[2].rank, 3);
    EXPECT_EQ(store_->Top(BoardKind::Endless, "", 1).size(), 1u);
    EXPECT_EQ(store_->RankOf(BoardKind::Endless, "", "p3")->rank, 3);
    EXPECT_FALSE(store_->RankOf(BoardKind::Endless, "", "bot"))
        << "the bot's runs rank on their own board";
    ASSERT_EQ(store_->Top(BoardKind::Bot, "", 10).size(), 1u);
    EXPECT_EQ(store_->Top(BoardKind::Bot, "", 10)[0].score, 999);
}

TEST_P(BoardStoreTest, PlayersAreKnownByTheirTokensDigestAndTheSameRecordingIsOneRun) {
    EXPECT_EQ(store_->CheckPlayer("p", "d1", 0), BoardStore::PlayerCheck::New);
    EXPECT_EQ(store_->CheckPlayer("p", "d1", 0), BoardStore::PlayerCheck::Known);
    EXPECT_EQ(store_->CheckPlayer("p", "d2", 0), BoardStore::PlayerCheck::WrongToken);
    const auto first = store_->AddRun("p", "same", "rec", 0);
    const auto again = store_->AddRun("p", "same", "rec", 1);
    EXPECT_FALSE(first.existing);
    EXPECT_TRUE(again.existing);
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(store_->QueuedRunsOf("p"), 1);
    // Values are parameters, never SQL: a name full of quotes is kept as it is.
    store_->SetName("p", "x'); DROP TABLE runs; --");
    const auto claim = store_->Claim(2, 12, 3);
    RunOutcome o;
    o.ranked = true;
    ASSERT_TRUE(claim && store_->Finish(*claim, o, 2));
    EXPECT_EQ(store_->Top(BoardKind::Endless, "", 10).at(0).name, "x'); DROP TABLE runs; --");
}

TEST_P(BoardStoreTest, VerifiersClaimingAtOnceEachTakeADifferentRunAndEveryRunIsTaken) {
    constexpr int kRuns = 40, kVerifiers = 4;
    store_->CheckPlayer("p", "d", 0);
    for (int i = 0; i < kRuns; ++i) store_->AddRun("p", "digest" + std::to_string(i), "rec", 0);
    std::mutex mutex;
    std::vector<int64_t> taken;
    std::vector<std::thread> verifiers;
    for (int v = 0; v < kVerifiers; ++v)
        verifiers.emplace_back([&, store = Open()] {
            ASSERT_TRUE(store);
            while (const auto claim = store->Claim(1, 100, 3)) {
                RunOutcome o;
                o.ranked = true;
                EXPECT_TRUE(store->Finish(*claim, o, 1));
                std::lock_guard lock(mutex);
                taken.push_back(claim->id);
            }
        });
    for (std::thread& v : verifiers) v.join();
    EXPECT_EQ(taken.size(), static_cast<size_t>(kRuns));
    EXPECT_EQ(std::set<int64_t>(taken.begin(), taken.end()).size(), taken.size())
        << "a run was claimed twice";
}

TEST_P(BoardStoreTest, ARecordingsBytesComeBackAsTheyWent) {
    // A recording is whatever the player sent until a verifier judges it: quotes, a NUL byte and
    // bytes that are no UTF-8 are kept, not refused by the database.
    const std::string odd = std::string("{\"a\":'x'}\n\0\xff\xfe tail", 20);
    store_->CheckPlayer("p", "d", 0);
    const auto added = store_->AddRun("p", "odd", odd, 0);
    const auto claim = store_->Claim(1, 10, 3);
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->recording, odd);
    RunOutcome o;
    o.ranked = true;
    ASSERT_TRUE(store_->Finish(*claim, o, 1));
    EXPECT_EQ(store_->RankedRecording(added.id), odd);
}

TEST(PostgresBoardStore, AServerThatCannotBeReachedIsOneLineThatKeepsThePasswordToItself) {
    std::string error;
    EXPECT_FALSE(OpenBoardStore(
        "postgresql://board:hunter2secret@127.0.0.1:1/board?connect_timeout=2", error));
    EXPECT_NE(error.find("cannot connect"), std::string::npos) << error;
    EXPECT_EQ(error.find("hunter2secret"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
}  // namespace upshot
