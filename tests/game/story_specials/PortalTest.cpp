/*
 * Checks how story portals carry the ball: where it comes out, how its velocity changes, which
 * colliders go off and whether the camera is told. Each test places portal templates in a running
 * level and lets a frame pass so the portals gather their set, then puts the ball at an entry. The
 * last test lets the ball fly in through the physics, while the others call RunTriggerEnter
 * themselves and read the result at once. The camera's answer is the flag follow->trigger, which
 * stays meaningful only if it is cleared before the trigger runs.
 */
#include "SpecialsLevel.h"

#include "player/EnergyMgr.h"
#include "story_pieces/Portal.h"

namespace upshot {
namespace {

struct PortalTest : SpecialsLevel {
    /// A portal pair template placed at the origin; A and B where the test wants them.
    std::pair<Portal*, Portal*> Pair(const std::string& name, Vector3 a, Vector3 b,
                                     float entryScale = 1) {
        // Only A takes entryScale, and only on x, because its sign is what turns a one-way entry
        // to face the other side.
        GameObject* pair = Templates::Get("Res/Story/" + name);
        EXPECT_NE(pair, nullptr);
        GameObject* copy = Instantiate(pair);
        Transform* ta = copy->transform()->Find("A");
        Transform* tb = copy->transform()->Find("B");
        ta->SetPosition(a);
        tb->SetPosition(b);
        ta->SetLocalScale({entryScale, 1, 1});
        Step();  // the portals gather their set
        return {ta->GetComponent<Portal>(), tb->GetComponent<Portal>()};
    }
    void ForgetGlide() { follow->trigger = false; }
    bool CameraTold() const { return follow->trigger; }
};

TEST_F(PortalTest, SideMirrorPortalSendsTheBallOutAtTheOtherMirroredAndRestsTheExit) {
    auto [a, b] = Pair("PortalPair", {-3, 0, 0}, {3, 8, 0});
    // The exit at y 8 must lie above the death line, or this would run into the killing case below
    // instead of the plain passage.
    ASSERT_GT(8, DeathLineY());
    ASSERT_EQ(a->set.size(), 2u);
    PutBall({-3, 0, 0}, {4, 6});
    ForgetGlide();
    a->RunTriggerEnter(ballCollider);
    EXPECT_EQ(BallAt().x, 3);
    EXPECT_EQ(BallAt().y, 8);
    EXPECT_EQ(body->velocity().x, -4);
    EXPECT_EQ(body->velocity().y, 6);
    EXPECT_TRUE(CameraTold());
    EXPECT_TRUE(ColliderOn(a));  // the entry stays on
    EXPECT_FALSE(ColliderOn(b));

    // With no gravity in the level, a stopped ball stays put during the wait. The frames round to
    // 65 and then 14 more, so the exit must come back on between 65 and 79 frames of 1/144 s,
    // about half a second.
    body->SetVelocity({0, 0});
    StepSecondsOfGameTime(0.45f);
    EXPECT_FALSE(ColliderOn(b));
    StepSecondsOfGameTime(0.1f);
    EXPECT_TRUE(ColliderOn(b));
}

TEST_F(PortalTest, AnExitBelowTheDeathLineKillsTheBallInsteadOfMovingIt) {
    const float below = DeathLineY() - 3;
    // Starts from 1 so that a full count afterwards shows the energy was refilled.
    EnergyMgr::Instance()->energyCount = 1;
    auto [a, b] = Pair("PortalPair", {-3, 0, 0}, {3, below, 0});
    PutBall({-3, 0, 0}, {4, 6});
    ForgetGlide();
    a->RunTriggerEnter(ballCollider);
    EXPECT_NE(BallAt().y, below);
    EXPECT_EQ(BallAt().x, 0);  // back at the bottom of the course
    EXPECT_EQ(BallAt().y, -5);
    EXPECT_EQ(Energy(), EnergyMgr::Instance()->maxEnergyCount);
    EXPECT_TRUE(CameraTold());  // the side portal still tells the camera

    // Scale -1 admits a ball moving right, as {3, -2} does, so the entry is not refused for its
    // direction and the low exit decides the outcome.
    auto [c, d] = Pair("OneWayPortalPair", {3, 0, 0}, {-3, below, 0}, -1);
    PutBall({3, 0, 0}, {3, -2});
    ForgetGlide();
    c->RunTriggerEnter(ballCollider);
    EXPECT_EQ(BallAt().y, -5);
    EXPECT_FALSE(CameraTold());  // the one-way portal does not
    EXPECT_TRUE(ColliderOn(d));
}

TEST_F(PortalTest, OneWayPortalAdmitsOnlyABallMovingTheWayItsEntryFaces) {
    struct Row {
        float entryScale;
        Vector2 velocity;
        bool moves;
    };
    // Scale 1 admits a negative x velocity and -1 a positive one. The y part has no say, and an x
    // of 0 is refused on both sides.
    const Row rows[] = {{1, {3, -2}, false},  {1, {-3, -2}, true}, {-1, {3, -2}, true},
                        {-1, {-3, 2}, false}, {1, {0, 5}, false},  {-1, {0, 5}, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "scale " << row.entryScale << " velocity ("
                                        << row.velocity.x << ", " << row.velocity.y << ")");
        // The exit stands at z 2.5 while a moved ball is expected at z 0, so the portal's depth
        // must not carry over to the ball.
        auto [a, b] = Pair("OneWayPortalPair", {3, 0, 0}, {-3, 8, 2.5f}, row.entryScale);
        PutBall({3, 0, 0}, row.velocity);
        ForgetGlide();
        a->RunTriggerEnter(ballCollider);
        if (row.moves) {
            EXPECT_EQ(BallAt().x, -3);
            EXPECT_EQ(BallAt().y, 8);
            EXPECT_EQ(BallAt().z, 0);
        } else {
            EXPECT_EQ(BallAt().x, 3);
            EXPECT_EQ(BallAt().y, 0);
        }
        EXPECT_EQ(body->velocity().x, row.velocity.x);  // unchanged either way
        EXPECT_EQ(body->velocity().y, row.velocity.y);
        EXPECT_FALSE(ColliderOn(b));  // the exit rests and the camera is told either way
        EXPECT_TRUE(CameraTold());
        // Removes the whole pair through A's parent, since the next row places a new pair at the
        // same spots.
        Destroy(a->transform()->parent()->gameObject());
        Step();
    }
}

TEST_F(PortalTest, ThreeSideMirrorPortalsPassTheBallThroughEachOtherMemberInSetOrder) {
    // Laid out together, as a scene lays them out: each gathers its set before its first frame.
    GameObject* set = GameObject::Create("Set");
    // Takes no Step of its own, so that all four portals share a parent before any of them gathers
    // its set.
    auto add = [&](const char* kind, Vector3 at) {
        GameObject* portal =
            Instantiate(Templates::Get(std::string("Res/Story/") + kind), set->transform());
        portal->transform()->SetPosition(at);
        return portal;
    };
    Portal* first = add("Portal", {-3, 0, 0})->GetComponent<Portal>();
    Portal* second = add("Portal", {3, 6, 0})->GetComponent<Portal>();
    Portal* third = add("Portal", {0, 12, 0})->GetComponent<Portal>();
    Portal* stranger =
        add("OneWayPortal", {0, 18, 0})->GetComponent<Portal>();  // another kind: no member
    Step();
    ASSERT_EQ(first->set.size(), 3u);
    EXPECT_EQ(first->set[1].get(), second);
    EXPECT_EQ(stranger->set.size(), 1u);

    // The ball passes the second member and ends at the third, so its x velocity goes 4, -4, 4.
    // The entry stays on and both members it went through rest.
    PutBall({-3, 0, 0}, {4, 6});
    first->RunTriggerEnter(ballCollider);
    EXPECT_EQ(BallAt().x, 0);
    EXPECT_EQ(BallAt().y, 12);
    EXPECT_EQ(body->velocity().x, 4);  // reversed twice
    EXPECT_EQ(body->velocity().y, 6);
    EXPECT_TRUE(ColliderOn(first));
    EXPECT_FALSE(ColliderOn(second));
    EXPECT_FALSE(ColliderOn(third));
}

TEST_F(PortalTest, OnlyTheBallTravelsTheCompanionBesideItLeavesThePortalsAlone) {
    auto [a, b] = Pair("PortalPair", {-3, 0, 0}, {3, 8, 0});
    PutBall({-3, 0, 0}, {4, 6});
    Collider2D* companion = ball->companion->GetComponent<Collider2D>();
    ASSERT_NE(companion, nullptr);
    a->RunTriggerEnter(companion);
    EXPECT_EQ(BallAt().x, -3);
    EXPECT_TRUE(ColliderOn(b));
}

TEST_F(PortalTest, TheBallFlyingIntoAPortalComesOutAtItsPartner) {
    Pair("PortalPair", {-3, 0, 0}, {3, 8, 0});
    // The entry is 2 units away and 80 frames at speed 6 cover about 3.3, enough to reach it and
    // come out moving left.
    PutBall({-5, 0, 0}, {6, 0});
    Step(80);
    EXPECT_GT(BallAt().y, 7);
    EXPECT_LT(body->velocity().x, 0);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace upshot
