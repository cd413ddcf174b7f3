// The board's SQLite store: the queue's claims and leases (a run is verified once, and a run
// whose verifier died goes to the next), each player's best run ranked, players by token digest.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "board/BoardStore.h"

namespace upshot {
namespace {

namespace fs = std::filesystem;

class BoardStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = fs::path(::testing::TempDir()) / ("upshot-board-store-" + std::to_string(getpid()) + ".sqlite");
        fs::remove(file_);
        std::string error;
        store_ = OpenBoardStore(file_.string(), error);
        ASSERT_TRUE(store_) << error;
    }
    void TearDown() override {
        store_.reset();
        for (const char* end : {"", "-wal", "-shm"}) fs::remove(file_.string() + end);
    }
    /// A run of `player` verified at once with `score` on `board`.
    int64_t Ranked(const std::string& player, int score, BoardKind board = BoardKind::Endless, int64_t at = 1) {
        store_->CheckPlayer(player, "digest-" + player, 0);
        const auto added = store_->AddRun(player, player + std::to_string(score) + BoardName(board), "rec", at);
        const auto claim = store_->Claim(at, at + 10, 3);
        EXPECT_TRUE(claim && claim->id == added.id);
        RunOutcome o;
        o.ranked = true;
        o.score = score;
        o.board = board;
        EXPECT_TRUE(store_->Finish(*claim, o, at));
        return added.id;
    }
    fs::path file_;
    std::unique_ptr<BoardStore> store_;
};

TEST_F(BoardStoreTest, ARunIsClaimedByOneVerifierAtATimeAndGoesToTheNextWhenTheLeaseRunsOut) {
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

TEST_F(BoardStoreTest, ARunItsVerifiersKeepDyingOnIsRefusedAfterTheLastAttempt) {
    store_->CheckPlayer("p", "d", 0);
    const auto added = store_->AddRun("p", "digest", "rec", 0);
    for (int64_t t : {0, 20, 40}) ASSERT_TRUE(store_->Claim(t, t + 10, 3));
    EXPECT_FALSE(store_->Claim(60, 70, 3));
    const auto run = store_->Run(added.id);
    EXPECT_EQ(run->state, "refused");
    EXPECT_NE(run->reason.find("3 times"), std::string::npos) << run->reason;
    EXPECT_FALSE(store_->RankedRecording(added.id)) << "a refused run is not handed out";
}

TEST_F(BoardStoreTest, EachBoardRanksEachPlayersBestRunOnceAndEqualScoresShareAPlace) {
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
    EXPECT_FALSE(store_->RankOf(BoardKind::Endless, "", "bot")) << "the bot's runs rank on their own board";
    ASSERT_EQ(store_->Top(BoardKind::Bot, "", 10).size(), 1u);
    EXPECT_EQ(store_->Top(BoardKind::Bot, "", 10)[0].score, 999);
}

TEST_F(BoardStoreTest, PlayersAreKnownByTheirTokensDigestAndTheSameRecordingIsOneRun) {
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

}  // namespace
}  // namespace upshot
