/*
 * Follows the endless score from a single award to the saved best. Most tests raise the AddPoint
 * and PlayerDeath events and then read the score component, the objects it shows and the save
 * file. The fixture switches automatic double points off and listens for boss announcements, so
 * awards count plainly unless a test turns doubling on. Badges, banners and the card's count run
 * on time, so frames are stepped before checking that they have finished.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "EndlessLevel.h"
#include "core/EventHandler.h"
#include "core/SaveSystem.h"
#include "endless/DoublePointSwitch.h"
#include "endless/EndlessScore.h"
#include "platform/base/Storage.h"
#include "platform/ui/RichText.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/StartWnd.h"

namespace upshot {
namespace {

// A listener that only counts, so a test can tell how many bosses were announced rather than just
// whether one was.
struct BossCounter {
    int bosses = 0;
    void OnShowBoss() { ++bosses; }
};

struct ScoreTest : EndlessLevel {
    void SetUp() override {
        EndlessLevel::SetUp();
        score = FindObjectOfType<EndlessScore>();
        ASSERT_NE(score, nullptr);
        // Bosses switch double points on; most cases here count plain points.
        powerUp = score->GetComponent<DoublePointSwitch>();
        ASSERT_NE(powerUp, nullptr);
        powerUp->SetEnabled(false);
        EventHandler::ShowBoss.Subscribe(&counter, &BossCounter::OnShowBoss);
    }
    void TearDown() override {
        // The event was given the address of counter, a member of this fixture, so it has to be
        // released before the fixture is destroyed.
        EventHandler::ShowBoss.Unsubscribe(&counter, &BossCounter::OnShowBoss);
        EndlessLevel::TearDown();
    }
    bool SaveFileExists() const {
        return std::filesystem::exists(std::filesystem::path(Storage::PersistentDataPath()) /
                                       "PlayerData.sav");
    }

    EndlessScore* score = nullptr;
    DoublePointSwitch* powerUp = nullptr;
    BossCounter counter;
};

TEST_F(ScoreTest, TargetsAdvanceOneStepPerAwardAndRunOnInThreeHundreds) {
    EXPECT_EQ(score->targetScore, 100);
    EXPECT_TRUE(score->IsArriveTargetScore());
    // score after the award → target after it
    const std::pair<int, int> steps[] = {{99, 100},    {100, 400},   {1000, 700},  {1000, 1000},
                                         {1900, 1300}, {1900, 1600}, {1900, 1900}, {1900, 2200},
                                         {2500, 2500}, {2800, 2800}};
    // One award moves the target by at most one step of 300, even when the score has passed
    // several. At 1000 the target goes from 400 to 700, and a further award of 0 takes it to 1000.
    // Reaching counts as well as passing: at 1900 a target of 1900 becomes 2200.
    for (auto [total, target] : steps) {
        score->AddPoint(total - score->currentPoint);
        EXPECT_EQ(score->targetScore, target) << "at " << total;
    }
}

TEST_F(ScoreTest, BossIsAnnouncedOncePerHundred) {
    // award → bosses announced so far
    const std::pair<int, int> awards[] = {
        {95, 0},  {15, 1}, {80, 1}, {10, 2},
        {250, 3}, {0, 4},  {1, 4}};  // one per award: the 0 catches up
    // The running scores are 95, 110, 190, 200, 450, 450 and 451. The jump to 450 passes both 300
    // and 400 but announces one boss, and the award of 0 brings the other.
    for (auto [points, bosses] : awards) {
        EventHandler::AddPoint.Raise(points);
        EXPECT_EQ(counter.bosses, bosses) << "score " << score->currentPoint;
    }
    EXPECT_TRUE(score->bossBanner->activeSelf()) << "a boss comes in with its banner";
    Step(3 * 144);
    EXPECT_FALSE(score->bossBanner->activeSelf()) << "which goes after a couple of seconds";
}

TEST_F(ScoreTest, PointsCountDoubleWhileTheIndicatorShows) {
    EXPECT_EQ(EventHandler::AddPoint.Raise(3), 3);
    // The switch component is disabled here, so it is the indicator being active that doubles the
    // award. Raise returns the points really added, 6 for an award of 3.
    score->doublePoint->SetActive(true);
    EXPECT_EQ(EventHandler::AddPoint.Raise(3), 6);
    EXPECT_EQ(score->currentPoint, 9);
    EXPECT_EQ(score->pointText->text, "9");
}

TEST_F(ScoreTest, TheScoreStopsAtTheLargestIntInsteadOfWrapping) {
    // Only 5 points are free, and doubling the largest int would overflow, so the award has to be
    // limited before it is added. Raise then reports 5, and 0 once the score is full.
    score->currentPoint = std::numeric_limits<int>::max() - 5;
    score->doublePoint->SetActive(true);
    EXPECT_EQ(EventHandler::AddPoint.Raise(std::numeric_limits<int>::max()), 5)
        << "only what was still free";
    EXPECT_EQ(score->currentPoint, std::numeric_limits<int>::max());
    EXPECT_EQ(EventHandler::AddPoint.Raise(3), 0);
    EXPECT_EQ(score->currentPoint, std::numeric_limits<int>::max());
}

TEST_F(ScoreTest, TheBossTurnsDoublePointsOnForAWhile) {
    powerUp->SetEnabled(true);
    // A score of 100 brings the first boss, and it is the boss that turns doubling on. Thirteen
    // seconds later it must be off again.
    EventHandler::AddPoint.Raise(100);
    EXPECT_TRUE(score->doublePoint->activeSelf());
    Step(13 * 144);
    EXPECT_FALSE(score->doublePoint->activeSelf());
}

TEST_F(ScoreTest, NewBestEffectPlaysOnlyStrictlyAboveTheStoredBest) {
    // Only highPoint is set by hand, so the caption still reads 0. A score of 10 equals the best
    // and does nothing, and 11 is the first to beat it.
    score->highPoint = 10;
    EventHandler::AddPoint.Raise(10);
    EXPECT_FALSE(score->highed);
    EXPECT_EQ(score->highPointText->text, "最高分: 0")
        << "the caption shows the stored best until it is beaten";
    EXPECT_FALSE(score->newBestBadge->activeSelf());
    EventHandler::AddPoint.Raise(1);
    EXPECT_TRUE(score->highed);
    EXPECT_EQ(score->highPointText->text, "最高分: 11")
        << "then this run's score, as the panel will";
    EXPECT_TRUE(score->newBestBadge->activeSelf()) << "the moment shows in the HUD band";
    Step(4 * 144);
    EXPECT_FALSE(score->newBestBadge->activeSelf());
}

TEST_F(ScoreTest, ReachingATargetShowsItsBadgeForAMoment) {
    // award → badge shown (the first target is 100, the next 400)
    const std::pair<int, bool> awards[] = {{99, false}, {1, true}, {299, false}, {1, true}};
    for (auto [points, shown] : awards) {
        // Four seconds pass before each award, so a badge seen afterwards belongs to this award
        // and not to an earlier one. The scores checked are 99, 100, 399 and 400.
        Step(4 * 144);  // the last badge has gone
        EventHandler::AddPoint.Raise(points);
        EXPECT_EQ(score->targetReachedBadge->activeSelf(), shown)
            << "score " << score->currentPoint;
    }
}

TEST_F(ScoreTest, GameOverShowsThePanelStopsInputAndSavesABetterBest) {
    // The number in this text is the best that the game over compares the run with, so setting it
    // to 5 makes 7 a better score.
    score->highestPointText->text = "5";
    EventHandler::AddPoint.Raise(7);
    EventHandler::PlayerDeath.Raise();
    EXPECT_TRUE(score->deadUI->activeSelf());
    EXPECT_FALSE(control->canControl);
    EXPECT_TRUE(ball->IsFailed);
    EXPECT_EQ(score->highestPointText->text, "7");
    EXPECT_EQ(score->playerData->point, 7);
    EXPECT_TRUE(SaveFileExists());
    // The card counts the score up, then gives the new best its moment.
    EXPECT_EQ(score->currentPointText->text, "0");
    EXPECT_FALSE(score->newRecordBadge->activeSelf());
    // Half a second in, the count must be strictly between 0 and 7, which shows that it climbs
    // instead of jumping. One more second is enough for it to end and for the badge to follow.
    Step(144 / 2);
    const int halfway = std::stoi(score->currentPointText->text);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 7);
    Step(144);
    EXPECT_EQ(score->currentPointText->text, "7");
    EXPECT_TRUE(score->newRecordBadge->activeSelf()) << "the panel says the best was beaten";
    const auto& plays = audio->Plays();
    EXPECT_TRUE(
        std::any_of(plays.begin(), plays.end(), [](const auto& p) { return p.clip == "NewBest"; }));
}

TEST_F(ScoreTest, GameOverLevelWithTheBestDoesNotSave) {
    // A run of 7 against a best of 7 is no improvement. The stored best is still 0, so a
    // comparison with that instead of the panel's text would write a file.
    score->highestPointText->text = "7";
    EventHandler::AddPoint.Raise(7);
    EventHandler::PlayerDeath.Raise();
    EXPECT_TRUE(score->deadUI->activeSelf());
    EXPECT_FALSE(SaveFileExists());
    EXPECT_FALSE(score->newRecordBadge->activeSelf());
    Click("GameCanvas/DeadUI/ButtonHome");
    Step(3);
    EXPECT_EQ(world->sceneName(), "Level_Start") << "返回主页 leads back to the start window";
}

TEST_F(ScoreTest, RestartReloadsAFreshRunAndKeepsTheBest) {
    EventHandler::AddPoint.Raise(7);
    EventHandler::PlayerDeath.Raise();
    Click("GameCanvas/DeadUI/ButtonRestart");
    Step(2);
    // The reload replaces the level's objects, so the score found in SetUp belongs to the old run
    // and must be looked up again.
    auto* fresh = FindObjectOfType<EndlessScore>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->currentPoint, 0);
    EXPECT_EQ(fresh->highPoint, 7);
    EXPECT_FALSE(fresh->deadUI->activeSelf());
    EXPECT_EQ(fresh->highPointText->text, "最高分: 7");
}

// A best beaten and then left without a death is kept all the same: the pause menu's 重新开始 and
// 返回主页, and the world's end (quitting, a closed window or a signal all end the session there).
TEST_F(ScoreTest, ABestIsKeptHoweverTheRunIsLeft) {
    // The session's end has to come last, because it destroys the world the other two ways need.
    const std::pair<const char*, std::function<void()>> waysOut[] = {
        {"重新开始", [] { UIMgr::Instance()->GetUIScript<PauseAndContinueWnd>()->ReStart(); }},
        {"返回主页", [] { UIMgr::Instance()->GetUIScript<PauseAndContinueWnd>()->GoHome(); }},
        {"the session's end", [this] { world.reset(); }},
    };
    int best = 0;
    for (const auto& [way, leave] : waysOut) {
        if (!world) break;
        // Restarting stays in the level, so only the pass after going home has to enter through
        // the start window.
        if (world->sceneName() != "Level_Infinite") {
            Click("Game/Canvas/StartWnd/BG/Buttons/Start");
            Step(150);
        }
        // The best to beat rises to 3, 6 and then 9, so a way out that saved nothing would leave
        // the previous number in the file and fail.
        best += 3;
        EventHandler::AddPoint.Raise(best - FindObjectOfType<EndlessScore>()->currentPoint);
        leave();
        if (world) Step(3);
        std::string error;
        // Read straight from the file, because in the last pass no world is left to hold a
        // PlayerData.
        const auto saved = SaveSystem::LoadFromJson<PlayerData::SaveData>(
            PlayerData::PLAYER_DATA_FILE_NAME, error);
        ASSERT_TRUE(saved) << way << ": " << error;
        EXPECT_EQ(saved->playerPoint, best) << way;
    }
}

TEST_F(ScoreTest, ABestThatCannotBeSavedIsSaidSoOnThePanel) {
    EventHandler::AddPoint.Raise(6);
    // A plain file now has the folder's path, so nothing can be created below it. This has to
    // happen before the death, which is when the best is saved.
    std::filesystem::remove_all(dataDir);
    std::ofstream(dataDir)
        << "a file where the data folder should be";  // nothing can be saved in it
    EventHandler::PlayerDeath.Raise();
    // Checked without stepping a frame: the save is tried, and its failure shown, while the death
    // event is being handled.
    EXPECT_TRUE(score->saveFailedNote->activeSelf()) << "the panel says the best is not kept";
    Step(2 * 144);  // the card's count and the new best's moment
    EXPECT_TRUE(score->newRecordBadge->activeSelf());
    EXPECT_EQ(score->highestPointText->text, "6") << "and still shows the score reached";
    EXPECT_GE(Log::ErrorCount(), 1) << "the reason goes to the log";
    Click("GameCanvas/DeadUI/ButtonHome");
    Step(3);
    auto* start = UIMgr::Instance()->GetUIScript<StartWnd>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->tipsText->text, "无法保存：最高分和设置不会保留到下次")
        << "the start window says so too";
}

TEST_F(ScoreTest, ASavedBestLeavesThePanelQuiet) {
    // The same course as the failing case with the folder intact, so a note that always showed
    // would be caught here.
    EventHandler::AddPoint.Raise(6);
    EventHandler::PlayerDeath.Raise();
    EXPECT_FALSE(score->saveFailedNote->activeSelf());
}

}  // namespace
}  // namespace upshot
