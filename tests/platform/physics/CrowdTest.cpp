// Crowd bodies (Rigidbody2D::crowd): moved outside Box2D's stepped world, they must fall and
// report overlaps exactly as the same body in Box2D would.
#include <algorithm>
#include <sstream>
#include <vector>

#include "PhysicsScene.h"

namespace upshot {
namespace {

class CrowdTest : public PhysicsScene {
public:
    /// A falling trigger circle of radius 0.5, a member of the crowd or a plain Box2D body.
    Rigidbody2D* MakeDrop(const std::string& name, Vector2 at, bool crowd,
                          std::vector<int> ignoredLayers = {1}) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);  // the crowd flag is read when the body is made, on activation
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<Rigidbody2D>();
        body->crowd = crowd;
        body->drag = 0.3f;
        body->freezeRotation = true;
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.5f);
        circle->SetTrigger(true);
        circle->SetLayer(1);
        circle->SetIgnoredLayers(std::move(ignoredLayers));
        AddProbe(go);
        go->SetActive(true);
        return body;
    }

    /// The journal of a drop falling through a trigger zone and past a solid box, then switched off
    /// inside a second zone.
    std::string FallThrough(bool crowd, float x) {
        MakeBox("Zone", {x, 4}, {4, 1}, true);
        MakeBox("Solid", {x, 1}, {4, 0.5f}, false);
        MakeBox("Floor", {x, -3}, {4, 1}, true);
        Rigidbody2D* drop = MakeDrop("Drop", {x, 8}, crowd);
        drop->AddForce({0, -400});
        while (drop->position().y > -3) Step();
        drop->gameObject()->SetActive(false);
        std::string calls;
        for (const std::string& line : journal)
            if (line != "|") calls += (calls.empty() ? "" : " ") + line;
        journal.clear();
        return calls;
    }

    /// The calls, step by step (sorted within a step), of a rain of drops falling through
    /// fixtures of every size around `x`: a tall wall, a wide band, a big box, a solid block, a
    /// zone far above that stretches the world, thin posts, a zone its drops only graze, and a
    /// wide zone on the layer all drops ignore but the last.
    std::string Rain(bool crowd, float x) {
        MakeBox("Wall", {x + 2, 0}, {0.5f, 60}, true);
        MakeBox("Band", {x, 2}, {12, 1.2f}, true);
        MakeBox("Big", {x, 10}, {5, 5}, true);
        MakeBox("Block", {x - 3, 5}, {1, 1}, false);
        MakeBox("Far", {x, 400}, {1, 1}, true);
        MakeBox("Graze", {x - 5.5f, 0}, {1, 1},
                true);  // its right edge one millionth short of a drop
        MakeBox("Ignored", {x, -2}, {14, 6}, true)->SetLayer(1);
        std::vector<Rigidbody2D*> drops;
        for (int i = 0; i < 12; ++i) {
            const float dropX = x - 4.999999f + static_cast<float>(i) * 0.9f;
            // A thin post under each drop's right edge: some drops straddle a cell line of the
            // crowd's grid with the post beyond it.
            MakeBox("Post" + std::to_string(i), {dropX + 0.45f, -6}, {0.1f, 0.5f}, true);
            const std::vector<int> ignored = i == 11 ? std::vector<int>{} : std::vector<int>{1};
            drops.push_back(MakeDrop("Drop" + std::to_string(i),
                                     {dropX, 20 + static_cast<float>(i) * 0.7f}, crowd, ignored));
            drops.back()->AddForce({0, -400});
        }
        journal.clear();
        while (std::any_of(drops.begin(), drops.end(),
                           [](Rigidbody2D* d) { return d->position().y > -12; }))
            Step();
        for (Rigidbody2D* drop : drops)
            drop->gameObject()->SetActive(false);  // the next rain falls alone
        std::string steps;
        std::vector<std::string> step;
        for (const std::string& call : journal) {
            if (call != "|") {
                step.push_back(call);
                continue;
            }
            std::sort(step.begin(), step.end());
            for (const std::string& c : step) steps += c + " ";
            steps += "| ";
            step.clear();
        }
        journal.clear();
        return steps;
    }
};

TEST_F(CrowdTest, AMemberFallsExactlyAsTheSameBodyInBox2D) {
    Rigidbody2D* crowd = MakeDrop("Crowd", {-3, 10}, true);
    Rigidbody2D* plain = MakeDrop("Plain", {3, 10}, false);
    crowd->AddForce({0, -400});
    plain->AddForce({0, -400});
    for (int i = 0; i < 300; ++i) {
        Step();
        ASSERT_EQ(crowd->position().y, plain->position().y) << "step " << i;
        ASSERT_EQ(crowd->velocity().y, plain->velocity().y) << "step " << i;
    }
    EXPECT_EQ(crowd->transform()->position().y, plain->transform()->position().y);
    EXPECT_EQ(crowd->position().x, -3);
}

TEST_F(CrowdTest, AMemberEntersAndLeavesWhatItPassesAsABox2DBodyDoes) {
    const std::string expected =
        "Zone:enter:Drop Drop:enter:Zone Zone:exit:Drop Drop:exit:Zone "
        "Solid:enter:Drop Drop:enter:Solid Solid:exit:Drop Drop:exit:Solid "
        "Floor:enter:Drop Drop:enter:Floor Floor:exit:Drop";
    EXPECT_EQ(FallThrough(false, -10), expected);
    EXPECT_EQ(FallThrough(true, 10), expected);
}

TEST_F(CrowdTest, ABodyFlungOutOfAllReasonLeavesTheOthersAsTheyWere) {
    MakeBox("Lost", {0, 1e36f}, {1, 1}, true);
    EXPECT_EQ(FallThrough(true, 10),
              "Zone:enter:Drop Drop:enter:Zone Zone:exit:Drop Drop:exit:Zone "
              "Solid:enter:Drop Drop:enter:Solid Solid:exit:Drop Drop:exit:Solid "
              "Floor:enter:Drop Drop:enter:Floor Floor:exit:Drop");
}

TEST_F(CrowdTest, ARainOfMembersMeetsFixturesOfEverySizeAsBox2DBodiesDo) {
    const std::string plain = Rain(false, -50);
    EXPECT_NE(plain.find("Big:enter:Drop3"), std::string::npos);
    EXPECT_NE(plain.find("Wall:enter:Drop7"), std::string::npos);
    EXPECT_EQ(plain.find("Ignored:enter:Drop10"), std::string::npos);
    EXPECT_NE(plain.find("Ignored:enter:Drop11"), std::string::npos);
    EXPECT_EQ(Rain(true, 50), plain);
}

TEST_F(CrowdTest, MembersNeverMeetEachOtherAndAPointFindsThem) {
    Rigidbody2D* a = MakeDrop("A", {0, 0}, true);
    MakeDrop("B", {0.2f, 0}, true);
    a->gravityScale = 0;
    Step(3);
    EXPECT_EQ(TakeJournal(), "| | |");
    EXPECT_EQ(Physics2D::OverlapPoint({-0.4f, 0}), a->GetComponent<Collider2D>());
    a->transform()->SetPosition({5, 5});  // a teleport counts at once, as for any body
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), a->GetComponent<Collider2D>());
}

}  // namespace
}  // namespace upshot
