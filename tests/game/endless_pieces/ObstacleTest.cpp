/*
 * Drives obstacles through contacts made by hand and checks hits, breaking, feedback and scoring.
 * The fixture holds the ball still and hangs a ScoreListener on the AddPoint and ObstacleDeath
 * events. A test takes an object from its pool, touches it with one of the colliders and reads the
 * hit count, animator, velocity, sounds or events. The contact that reaches the required count
 * sets the animator's Death flag; Death() then offers the points and puts the object back, and
 * ObstacleDeath follows about two seconds later. Step() advances the frames, 144 to a second.
 */
#include "PooledLevel.h"

#include <vector>

#include "core/PlayerSettings.h"
#include "pieces/BreakFeel.h"
#include "pieces/ExplosionPool.h"
#include "pieces/HitFlash.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Application.h"
#include "platform/ui/RichText.h"
#include "ui/PauseEntry.h"

namespace upshot {
namespace {

// Stands in for the score: doubles what it is offered, and records ObstacleDeath positions.
struct ScoreListener {
    std::vector<int> offered;
    std::vector<Vector3> deaths;
    // The doubled return value differs from the offer, so a popup that shows it proves that the
    // label uses what was added and not what was offered.
    int AddPoint(int point) {
        offered.push_back(point);
        return point * 2;
    }
    void ObDeath(Vector3 pos) { deaths.push_back(pos); }
};

struct ObstacleTest : PooledLevel {
    void SetUp() override {
        PooledLevel::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check body
        // could be used before it is set.
        if (HasFatalFailure()) return;
        body->gravityScale = 0;  // the ball stays put while the popups run
        body->SetVelocity({0, 0});
        EventHandler::AddPoint.Subscribe(&listener, &ScoreListener::AddPoint);
        EventHandler::ObstacleDeath.Subscribe(&listener, &ScoreListener::ObDeath);
    }
    void TearDown() override {
        // The listener is a member of this fixture while the events are not, so it must be taken
        // off before it is destroyed.
        EventHandler::AddPoint.Unsubscribe(&listener, &ScoreListener::AddPoint);
        EventHandler::ObstacleDeath.Unsubscribe(&listener, &ScoreListener::ObDeath);
        PooledLevel::TearDown();
    }
    // Collects the score labels now in the scene. rfind with position 0 tests only the first
    // character, so it means "starts with +" and is false for empty text; the template label is
    // left out because it is not a popup itself.
    std::vector<RichText*> Popups() const {
        std::vector<RichText*> found;
        RichText* templ = FindObjectOfType<PauseEntry>()->HitIncPointText.get();
        for (RichText* label : FindObjectsOfType<RichText>())
            if (label != templ && label->text.rfind('+', 0) == 0) found.push_back(label);
        return found;
    }
    ScoreListener listener;
};

TEST_F(ObstacleTest, BallHitsCountOneOrTwoWithDoubleDamageAndBreakAtTheCount) {
    struct Row {
        const char* kind;
        bool doubleDamage;
        int contactsToBreak;
    };
    // A contact counts 1, or 2 with double damage, and the obstacle breaks once the count reaches
    // or passes its requirement: 3 hits take two double contacts (2, 4), and 15 take eight (16).
    const Row rows[] = {{"DriftingBlock", false, 1},
                        {"SteadyBlock", false, 3},
                        {"SteadyBlock", true, 2},
                        {"DeathLineRider", false, 3},
                        {"DeathLineRider", true, 2},
                        {"Boss", false, 15},
                        {"Boss", true, 8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.kind << (row.doubleDamage ? " double" : ""));
        ball->doubleDamage = row.doubleDamage;
        EndlessObstacle* ob = Take(row.kind, {0, 100, 0});
        for (int i = 1; i < row.contactsToBreak; ++i) {
            // Set anew before each contact, since the previous bounce has reversed it.
            body->SetVelocity({3, 4});
            Touch(ob, ballCollider);
            EXPECT_FALSE(ob->animator->GetBool("Death"));
            EXPECT_EQ(body->velocity().x, -3);  // bounced straight back
            EXPECT_EQ(body->velocity().y, -4);
        }
        body->SetVelocity({3, 4});
        Touch(ob, ballCollider);
        EXPECT_TRUE(ob->animator->GetBool("Death"));
        EXPECT_EQ(body->velocity().x, 3);  // a breaking contact lets the ball fly on
        // No frames run here, so the test calls Death() itself; that puts the object back before
        // the next row takes one.
        ob->Death();
        EXPECT_FALSE(Out(ob));
    }
    ball->doubleDamage = false;
}

TEST_F(ObstacleTest, EveryHitSquashesAndFlashesThePicturesButNotTheCollider) {
    EndlessObstacle* block = Take("SteadyBlock", {0, 100, 0});
    Transform* picture = block->transform()->Find("Body");
    ASSERT_NE(picture, nullptr);
    const Vector3 rootScale = block->transform()->localScale();
    const Vector3 rest = picture->localScale();
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        // The ball's hit counts 1 and the companion's 2, so the second contact brings the block to
        // its 3 and breaks it; the squash has to show on that one as well.
        Touch(block, hit == 1 ? ballCollider : companion);
        const auto* flash = block->GetComponent<HitFlash>();
        ASSERT_NE(flash, nullptr);
        EXPECT_GT(picture->localScale().x, rest.x) << "wider at the hit";
        EXPECT_LT(picture->localScale().y, rest.y) << "and flatter";
        EXPECT_EQ(block->transform()->localScale().x, rootScale.x) << "the collider keeps its size";
        Step(static_cast<int>(flash->seconds * 144) + 2);
        EXPECT_FALSE(flash->playing());
        EXPECT_FLOAT_EQ(picture->localScale().x, rest.x) << "back at rest";
        EXPECT_FLOAT_EQ(picture->localScale().y, rest.y);
    }
}

TEST_F(ObstacleTest, ABreakHoldsThePictureAMomentAndQuickBreaksRingHigherAndHigher) {
    // Hides the fixture's listener of the same name for the rest of this test.
    struct StreakListener {
        std::vector<int> streaks;
        void Heard(int streak) { streaks.push_back(streak); }
    } listener;
    const auto ticket = EventHandler::ObstacleBroken.Subscribe(&listener, &StreakListener::Heard);
    // Scans the whole list of plays, so the last clip whose name starts with "Break" wins; the
    // result is empty if there was none.
    auto lastChime = [this] {
        std::string last;
        for (const auto& play : audio->Plays())
            if (play.clip.rfind("Break", 0) == 0) last = play.clip;
        return last;
    };
    auto breakOne = [this] {
        // Throws away any hold left by an earlier break, so that the value read after the contact
        // belongs to this break alone.
        Application::TakeHeldPicture();
        Touch(Take("DriftingBlock"), ballCollider);
        const float held = Application::TakeHeldPicture();
        Step();
        return held;
    };
    Step(static_cast<int>(BreakFeel::kStreakSeconds * 144) + 20);  // past any earlier test's breaks
    EXPECT_EQ(breakOne(), BreakFeel::kHoldSeconds) << "the window holds the picture at the break";
    EXPECT_EQ(Time::timeScale(), 1)
        << "the game's own time is not touched: the host skips its frames";
    EXPECT_EQ(lastChime(), "Break1");
    for (int i = 2; i <= 8; ++i) {
        // 30 frames are about 0.2 s, short enough for the next break to continue the streak.
        Step(30);
        breakOne();
        // The chime stops rising at kChimeSteps, while the streak reported to listeners goes on
        // counting up to 8.
        EXPECT_EQ(lastChime(), "Break" + std::to_string(std::min(i, BreakFeel::kChimeSteps))) << i;
    }
    EXPECT_EQ(listener.streaks, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    Step(static_cast<int>(BreakFeel::kStreakSeconds * 144) + 20);
    breakOne();
    EXPECT_EQ(lastChime(), "Break1") << "a break after a pause starts low again";

    const size_t plays = audio->Plays().size();
    Touch(Take("DriftingBlock"), companion);
    Touch(Take("DriftingBlock"), companion);
    EXPECT_EQ(audio->Plays().size(), plays) << "the companion's breaks stay silent";
    EXPECT_EQ(Application::TakeHeldPicture(), 0) << "and hold nothing";

    struct Row {
        const char* why;
        bool reducedMotion;
        bool aiming;
    };
    for (const Row& row :
         {Row{"reduced motion", true, false}, Row{"an aim's slow motion", false, true}}) {
        SCOPED_TRACE(row.why);
        // About 1.4 s without a break ends the streak, which is why each row expects Break1 again.
        Step(200);
        PlayerSettings::SetSwitch(PlayerSettings::kReducedMotion, row.reducedMotion);
        if (row.aiming) TimeMgr::Instance()->SlowTime();
        Step();
        EXPECT_EQ(breakOne(), 0) << "no hold";
        EXPECT_EQ(lastChime(), "Break1") << "the chime still rings";
        TimeMgr::Instance()->RestoreTime();
    }
    PlayerSettings::SetSwitch(PlayerSettings::kReducedMotion, false);
    // The listener is a local, so its subscription has to end before the test returns.
    EventHandler::ObstacleBroken.Unsubscribe(ticket);
}

TEST_F(ObstacleTest, ThePipsOfTheHitsLeftStayCentredOnTheObstacle) {
    EndlessObstacle* block = Take("SteadyBlock", {2, 100, 0});
    Transform* pips = block->transform()->Find("Pips");
    ASSERT_NE(pips, nullptr);
    // Stops at 2 hits: at 3 no pip would be left and the average below would divide by zero.
    for (int hits = 0; hits < 3; ++hits) {
        block->SetHitCount(hits);
        Step();
        int shown = 0;
        float sumX = 0;
        for (Transform* pip : pips->children()) {
            if (!pip->gameObject()->activeSelf()) continue;
            ++shown;
            sumX += pip->position().x;
        }
        EXPECT_EQ(shown, 3 - hits);
        // The mean x of the visible pips must equal the block's own x of 2, so the row has to be
        // centred again whenever a pip goes out.
        EXPECT_NEAR(sumX / static_cast<float>(shown), 2, 1e-3f) << shown << " pips";
    }
}

TEST_F(ObstacleTest, CompanionHitsCountTwoSilentlyAndInvincibilityBreaksAtOnce) {
    EndlessObstacle* block = Take("SteadyBlock");
    body->SetVelocity({1, 1});
    Touch(block, companion);
    // One companion contact counts 2 of the 3 needed; the next makes 4 and breaks the block.
    EXPECT_EQ(block->HitCount(), 2);
    EXPECT_FALSE(block->animator->GetBool("Death"));
    Touch(block, companion);
    EXPECT_TRUE(block->animator->GetBool("Death"));
    EXPECT_EQ(body->velocity().x, 1);  // the companion never bounces the ball

    EndlessObstacle* other = Take("DeathLineRider", {3, 100, 0});
    ball->invincible = true;
    // One charge of invincibility: the contact breaks an obstacle that needs 3 hits although only
    // 1 is counted, and the charge is spent.
    ball->invincibleCount = 1;
    Touch(other, ballCollider);
    EXPECT_EQ(other->HitCount(), 1);
    EXPECT_TRUE(other->animator->GetBool("Death"));
    EXPECT_EQ(ball->invincibleCount, 0);

    EndlessObstacle* stranger_hit = Take("SteadyBlock", {-3, 100, 0});
    // A collider that is neither ball nor companion counts no hit.
    Touch(stranger_hit, stranger);
    EXPECT_EQ(stranger_hit->HitCount(), 0);
}

TEST_F(ObstacleTest, BreakingGivesAnExplosionAndOneEnergyUpToTheMaximum) {
    EnergyMgr* energy = EnergyMgr::Instance();
    // Starting one below the maximum lets the first contact fill the energy and the second one
    // test the cap.
    energy->energyCount = energy->maxEnergyCount - 1;
    const int boomsOut = ExplosionPool::Instance->ActiveCount();
    EndlessObstacle* ob = Take("DriftingBlock");
    Touch(ob, ballCollider);
    EXPECT_EQ(ExplosionPool::Instance->ActiveCount(), boomsOut + 1);
    EXPECT_EQ(energy->energyCount, energy->maxEnergyCount);
    Touch(ob, ballCollider);  // still breaking: another explosion, energy stays at the top
    EXPECT_EQ(ExplosionPool::Instance->ActiveCount(), boomsOut + 2);
    EXPECT_EQ(energy->energyCount, energy->maxEnergyCount);
}

TEST_F(ObstacleTest, DeathOffersThePointsShowsWhatWasAddedAndReportsTheSpotTwoSecondsLater) {
    EndlessObstacle* ob = Take("SteadyBlock", {1, 100, 0});
    ob->Death();
    ASSERT_EQ(listener.offered, std::vector<int>{3});
    ASSERT_EQ(Popups().size(), 1u);
    // SteadyBlock offers 3 points and the listener returns 6, which is the number shown.
    EXPECT_EQ(Popups()[0]->text, "+6");
    // Handed out again within the 2 s, the object takes the popup and ObstacleDeath with it.
    EndlessObstacle* again = Pool("SteadyBlock")->Get();
    ASSERT_EQ(again, ob);
    again->transform()->SetPosition({-2, 101, 0});
    // 280 frames are about 1.94 s, just short of the delay; the 20 that follow bring it to about
    // 2.08 s, just past it.
    Step(280);
    EXPECT_TRUE(listener.deaths.empty());
    Step(20);
    ASSERT_EQ(listener.deaths.size(), 1u);
    EXPECT_FLOAT_EQ(listener.deaths[0].x, -2);
    EXPECT_FLOAT_EQ(listener.deaths[0].y, 101);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(ObstacleTest, PlayerDeathReturnsEveryObjectWithinTheOneEventWithoutPoints) {
    std::vector<EndlessObstacle*> out;
    // The size of the list serves as x, so the objects stand one unit apart from 0 to 6.
    for (const char* kind : {"DriftingBlock", "SteadyBlock", "DeathLineRider", "WalkerGroup",
                             "Boss", "DoubleDamageProp", "FallingAttractor"})
        out.push_back(Take(kind, {static_cast<float>(out.size()), 100, 0}));
    EventHandler::PlayerDeath.Raise();
    // No Step() comes before this check: the objects must be back when Raise() returns.
    for (EndlessObstacle* ob : out) EXPECT_FALSE(Out(ob)) << ob->name();
    EXPECT_TRUE(listener.offered.empty());
    EXPECT_TRUE(Popups().empty());
}

}  // namespace
}  // namespace upshot
