// Crowd bodies (Rigidbody2D::crowd): moved outside Box2D's stepped world, they must fall and
// report overlaps exactly as the same body in Box2D would.
#include "PhysicsScene.h"

namespace upshot {
namespace {

class CrowdTest : public PhysicsScene {
public:
    /// A falling trigger circle of radius 0.5, a member of the crowd or a plain Box2D body.
    Rigidbody2D* MakeDrop(const std::string& name, Vector2 at, bool crowd) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);  // the crowd flag is read when the body is made, on activation
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<Rigidbody2D>();
        body->crowd = crowd;
        body->drag = 0.3f;
        body->freezeRotation = true;
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->radius = 0.5f;
        circle->isTrigger = true;
        circle->layer = 1;
        circle->ignoredLayers = {1};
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
