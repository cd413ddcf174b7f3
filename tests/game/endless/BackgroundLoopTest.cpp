/*
 * Checks a background of three stacked pieces that is carried upwards without end. The fixture
 * builds the pieces, the trigger, a ball and a rock by hand, then runs one frame so that the loop
 * has measured its spacing before a test body starts. The tests call the trigger handler directly
 * instead of moving bodies through physics, and read the pieces' heights and the trigger's offset.
 */
#include <gtest/gtest.h>

#include "endless/EndlessBackground.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

struct BackgroundLoopTest : ::testing::Test {
    void SetUp() override {
        GameObject* holder = GameObject::Create("Loop", nullptr);
        trigger = holder->AddComponent<BoxCollider2D>();
        trigger->SetTrigger(true);
        trigger->SetOffset({0.5f, 1});
        loop = holder->AddComponent<EndlessBackground>();
        Transform* pieces[3];
        // Heights are -5, 15 and 35. The x values 0, 1 and 2 differ so that a sideways move would
        // show.
        for (int i = 0; i < 3; ++i) {
            pieces[i] = GameObject::Create("BG" + std::to_string(i + 1), nullptr)->transform();
            pieces[i]->SetPosition(
                {static_cast<float>(i), -5.0f + 20.0f * static_cast<float>(i), 0});
        }
        loop->trigger = trigger;
        loop->initialBG1 = pieces[0];
        loop->initialBG2 = pieces[1];
        loop->initialBG3 = pieces[2];
        GameObject* ballObject = GameObject::Create("Ball", nullptr);
        ballObject->tag = "Player";
        ball = ballObject->AddComponent<BoxCollider2D>();
        GameObject* rockObject = GameObject::Create("Rock", nullptr);
        rock = rockObject->AddComponent<BoxCollider2D>();
        world.Frame(1.0f / 144);
    }
    std::vector<float> Heights() const {
        std::vector<float> heights;
        for (Transform* piece : loop->pieces) heights.push_back(piece->position().y);
        return heights;
    }
    World world;
    BoxCollider2D* trigger = nullptr;
    EndlessBackground* loop = nullptr;
    BoxCollider2D* ball = nullptr;
    BoxCollider2D* rock = nullptr;
};

TEST_F(BackgroundLoopTest, StartMeasuresTheSpacingAndLiftsTheTriggerToTheTop) {
    EXPECT_FLOAT_EQ(loop->distance, 20);
    // The offset of 1 set by the fixture plus two spacings of 20 gives 41, while x stays as it
    // was.
    EXPECT_FLOAT_EQ(trigger->offset().y, 41);
    EXPECT_FLOAT_EQ(trigger->offset().x, 0.5f);
}

TEST_F(BackgroundLoopTest, EachBallContactLeapfrogsTheLowestPiece) {
    for (int k = 1; k <= 5; ++k) {
        loop->RunTriggerEnter(ball);
        // For k = 1 the piece at -5 jumps three spacings to 55, leaving 15, 35 and 55, and the
        // trigger rises one spacing to 61. The list stays ordered from lowest to highest.
        std::vector<float> expected{-5.0f + 20.0f * k, 15.0f + 20.0f * k, 35.0f + 20.0f * k};
        EXPECT_EQ(Heights(), expected) << "after " << k;
        EXPECT_FLOAT_EQ(trigger->offset().y, 41.0f + 20.0f * k);
    }
    // Horizontal places never change.
    EXPECT_FLOAT_EQ(loop->initialBG1->position().x, 0);
    // Five contacts move every piece at least once, this one on the third.
    EXPECT_FLOAT_EQ(loop->initialBG3->position().x, 2);
}

TEST_F(BackgroundLoopTest, OtherContactsMoveNothing) {
    loop->RunTriggerEnter(rock);
    loop->RunTriggerEnter(nullptr);
    EXPECT_EQ(Heights(), (std::vector<float>{-5, 15, 35}));
    EXPECT_FLOAT_EQ(trigger->offset().y, 41);
}

}  // namespace
}  // namespace upshot
