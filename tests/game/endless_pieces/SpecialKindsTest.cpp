/*
 * Takes pieces from their pools, gives them contacts or events by hand, and checks the effect on
 * velocity, hit counts, energy, score and whether the piece is still out of its pool. The
 * PooledLevel fixture supplies the ball, the colliders and the Take, Touch and Out helpers used
 * throughout. The group tests follow one contact from the touched member to its siblings, then
 * call Death by hand, because the group goes back to its pool at the end of the break animation
 * and not at the contact. The boss test counts event calls, log lines and newly spawned props.
 */
#include "PooledLevel.h"

#include <algorithm>

#include "endless/EndlessScore.h"
#include "endless_pieces/DeathLineRider.h"
#include "endless_pieces/DriftingBlock.h"
#include "endless_pieces/Prop.h"
#include "endless_pieces/Walker.h"
#include "endless_pieces/WalkerGroup.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/EnergyMgr.h"

namespace upshot {
namespace {

TEST_F(PooledLevel, DsspBouncesOffBoundsAndLeavesSilentlyAtTheDeathLine) {
    auto* dssp = Take<DriftingBlock>("DriftingBlock");
    ASSERT_NE(dssp, nullptr);
    // Both axes are non-zero so the bounce can be told from a full reversal: a side bound flips x
    // from 2 to -2 and leaves y at -1.
    dssp->rb->SetVelocity({2, -1});
    Touch(dssp, bound);
    EXPECT_FLOAT_EQ(dssp->rb->velocity().x, -2);
    EXPECT_FLOAT_EQ(dssp->rb->velocity().y, -1);
    Touch(dssp, deadLine);
    EXPECT_FALSE(Out(dssp));
    EXPECT_EQ(Pool("DriftingBlock")->InactiveCount(), 1);
}

TEST_F(PooledLevel, LzskRidesTheGlideOnlyBelowTheDeathLine) {
    struct Row {
        float y, deadLineY, expected;
    };
    // The row at exactly 100 fixes the comparison as strict: 95 is below the line and rises by 2.5
    // to 97.5, while 100 and 104 stay put.
    const Row rows[] = {{95, 100, 97.5f}, {100, 100, 100}, {104, 100, 104}};
    for (const Row& row : rows) {
        auto* lzsk = Take<DeathLineRider>("DeathLineRider", {1, row.y, 0});
        EventHandler::ReturnMoveY.Raise(2.5f, row.deadLineY);
        EXPECT_FLOAT_EQ(lzsk->transform()->position().y, row.expected) << row.y;
        lzsk->LeaveWithoutPoints();  // a kept one no longer listens
        // A line at 1000 lies above every row, so a piece still subscribed would move here.
        EventHandler::ReturnMoveY.Raise(2.5f, 1000);
        EXPECT_FLOAT_EQ(lzsk->transform()->position().y, row.expected);
    }
}

TEST_F(PooledLevel, AGroupContactCountsOnEveryMemberAndTheSecondBreaksThemAll) {
    struct Row {
        bool doubleDamage;
        int touchedAfterOne, othersAfterOne;
    };
    // Double damage counts two on the touched member but passes on only one, so the touched member
    // reaches the two hits it needs while its siblings stand at one.
    for (const Row& row : {Row{false, 1, 1}, Row{true, 2, 1}}) {
        SCOPED_TRACE(row.doubleDamage);
        ball->doubleDamage = row.doubleDamage;
        auto* group = Take<WalkerGroup>("WalkerGroup");
        std::vector<Walker*> members = group->GetComponentsInChildren<Walker>();
        ASSERT_EQ(members.size(), 3u);
        Touch(members[0], ballCollider);
        EXPECT_EQ(members[0]->HitCount(), row.touchedAfterOne);
        EXPECT_EQ(members[1]->HitCount(), row.othersAfterOne);
        EXPECT_EQ(members[0]->animator->GetBool("Death"), row.doubleDamage);
        if (!row.doubleDamage) {
            // The second contact lands on a different member from the first, so the break shows
            // that hits add up across the group and not per touched member.
            Touch(members[2], ballCollider);
            for (Walker* m : members) EXPECT_TRUE(m->animator->GetBool("Death"));
        }
        members[0]->Death();  // the first break animation to end returns the whole group
        EXPECT_FALSE(Out(group));
        EXPECT_EQ(group->point, 2);
    }
    ball->doubleDamage = false;
}

// The hit passed on runs the contact rule once on each member it reaches: no chain from there,
// so one break of the group pays one energy unit per member.
TEST_F(PooledLevel, ASecondGroupContactBreaksEachMemberOnceForOneEnergyEach) {
    EnergyMgr* energy = EnergyMgr::Instance();
    energy->energyCount = 0;
    auto* group = Take<WalkerGroup>("WalkerGroup");
    std::vector<Walker*> members = group->GetComponentsInChildren<Walker>();
    ASSERT_EQ(members.size(), 3u);
    Touch(members[0], ballCollider);
    for (Walker* m : members) EXPECT_EQ(m->HitCount(), 1);
    // Drops the lines of the first contact, so the count below covers the breaking contact alone.
    Log::Clear();
    Touch(members[0], ballCollider);
    for (Walker* m : members) EXPECT_TRUE(m->animator->GetBool("Death"));
    EXPECT_EQ(energy->energyCount, 3);
    int hitLines = 0;
    // rfind with position 0 can match only at the start of the text, which makes it a prefix test;
    // the bool adds 0 or 1.
    for (const LogLine& line : Log::Lines()) hitLines += line.text.rfind("hitCount:", 0) == 0;
    EXPECT_EQ(hitLines, 3);  // the touched member and each other one once
}

// Anything touching a member counts on the others, but only the ball (or the companion) breaks
// and pays: the boss's attractor rain falling through a group leaves it out.
TEST_F(PooledLevel, TheRainThroughAGroupRaisesItsCountsAndTheNextBallContactBreaksAllMembers) {
    EnergyMgr* energy = EnergyMgr::Instance();
    energy->energyCount = 0;
    EndlessScore* score = FindObjectOfType<EndlessScore>();
    ASSERT_NE(score, nullptr);
    const int scoreBefore = score->ReturnPoint();
    auto* group = Take<WalkerGroup>("WalkerGroup");
    std::vector<Walker*> members = group->GetComponentsInChildren<Walker>();
    ASSERT_EQ(members.size(), 3u);
    // Touch delivers the contacts, so the rain need not fall onto the group; only its collider
    // matters.
    Collider2D* rain = Take<Prop>("FallingAttractor", {40, 100, 0})->GetComponent<Collider2D>();
    ASSERT_NE(rain, nullptr);
    Step(2);  // past the first frame, whose Init starts every count afresh
    Touch(members[0], rain);
    Touch(members[1], rain);
    Touch(members[1], rain);
    // A member ignores the rain that touches it, but each touch adds one to the other two. Member
    // 0 gets two from member 1, member 1 gets one from member 0, and member 2 gets all three.
    EXPECT_EQ(members[0]->HitCount(), 2);
    EXPECT_EQ(members[1]->HitCount(), 1);
    EXPECT_EQ(members[2]->HitCount(), 3);
    // Member 2 is already past the two hits it needs, yet must not break as frames go by: a break
    // is decided in a contact, not by the count alone.
    Step(144);
    EXPECT_TRUE(Out(group));
    for (Walker* m : members) EXPECT_FALSE(m->animator->GetBool("Death"));
    EXPECT_EQ(energy->energyCount, 0);
    EXPECT_EQ(score->ReturnPoint(), scoreBefore);

    // Member 1 has the lowest count, so this one hit takes it from 1 to exactly 2 and breaks it;
    // the hit passed on then breaks the other two.
    Touch(members[1], ballCollider);
    for (Walker* m : members) EXPECT_TRUE(m->animator->GetBool("Death"));
    EXPECT_EQ(energy->energyCount, 3);
    members[0]->Death();
    EXPECT_FALSE(Out(group));
    // Points are paid once for the group, 2 in all, unlike energy, which came to one for each of
    // the three members.
    EXPECT_EQ(score->ReturnPoint(), scoreBefore + 2);
}

TEST_F(PooledLevel, MembersWrapThirtyUnitsOnlyInTheirWalkingDirection) {
    auto* group = Take<WalkerGroup>("WalkerGroup", {0, 100, 0});
    Walker* member = group->GetComponentInChildren<Walker>();
    ASSERT_TRUE(member->left);
    // Starts just short of the left edge at -8, so a few slow frames carry it across. The wrap
    // adds 30, for example -8.01 becomes 21.99, hence the range from 21 to 22 below.
    member->transform()->SetPosition({-7.99f, 100, 0});
    member->speed = 2;
    Step(5);
    EXPECT_GT(member->transform()->position().x, 21);
    EXPECT_LE(member->transform()->position().x, 22);
    member->transform()->SetPosition({9, 100, 0});  // past +8 but walking left: no wrap
    Step(1);
    EXPECT_GT(member->transform()->position().x, 8.5f);
}

}  // namespace
}  // namespace upshot

namespace upshot {
namespace {

// Counts over everything logged since the last Log::Clear, so a caller clears the log before the
// action it measures.
int LogLinesStartingWith(const std::string& prefix) {
    int count = 0;
    for (const LogLine& line : Log::Lines()) count += line.text.rfind(prefix, 0) == 0;
    return count;
}

TEST_F(PooledLevel, ADefeatedBossEndsTheFightAndAtTheTargetDropsThreeRewardsAboveTheBall) {
    struct Row {
        bool arrived;
        int rewards;
    };
    for (const Row& row : {Row{false, 0}, Row{true, 3}}) {
        SCOPED_TRACE(row.arrived);
        Log::Clear();
        int bossDeaths = 0;
        struct Listener {
            int* count;
            void BossDeath() { ++*count; }
        } listener{&bossDeaths};
        // The event is given the address of a listener that lives only for this pass of the loop,
        // so it must be unsubscribed before the pass ends.
        EventHandler::BossDeath.Subscribe(&listener, &Listener::BossDeath);
        FindObjectOfType<EndlessScore>()->isArriveTargetScore = row.arrived;
        body->gravityScale = 0;
        const float ballY = ball->transform()->position().y;
        // Props already in the level, including rewards left from an earlier pass, are told apart
        // from new ones by this snapshot.
        const std::vector<Prop*> before = FindObjectsOfType<Prop>();
        Take("Boss")->Death();
        EXPECT_EQ(bossDeaths, 1);
        EventHandler::BossDeath.Unsubscribe(&listener, &Listener::BossDeath);
        EXPECT_EQ(LogLinesStartingWith("BOSS打败"), row.arrived ? 1 : 0);
        EXPECT_EQ(LogLinesStartingWith("奖励"), row.rewards);
        std::vector<float> rises;
        for (Prop* prop : FindObjectsOfType<Prop>())
            if (std::find(before.begin(), before.end(), prop) == before.end()) {
                EXPECT_FLOAT_EQ(prop->transform()->position().x, 0);
                rises.push_back(prop->transform()->position().y - ballY);
            }
        // The order in which the props are found is not relied on; sorted, the rewards should
        // stand 18, 27 and 36 above the ball.
        std::sort(rises.begin(), rises.end());
        ASSERT_EQ(rises.size(), static_cast<size_t>(row.rewards));
        for (size_t i = 0; i < rises.size(); ++i)
            EXPECT_NEAR(rises[i], 18 + 9 * static_cast<float>(i), 1e-3f);
    }
}

}  // namespace
}  // namespace upshot
