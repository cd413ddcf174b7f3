// Physics looks only at the colliders that changed before a step, so every way of changing one
// must reach it: a setter, a reflected write (content, automation), a move of its own transform or
// of one above it, a scale, a new parent, switching it off and on. Each is seen on the next step.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "PhysicsScene.h"
#include "platform/scene/TypeInfo.h"

namespace upshot {
namespace {

// Takes one collider per case through a fixed sequence: build, step, change, step. The table
// supplies the functions for building, changing and checking, and a single parameterised test runs
// them on a scene. The first step lets the physics take in the new collider, so that the change is
// not simply picked up along with its creation. The check must fail after that step and hold after
// the second, so a case cannot pass on a condition that was true from the start.
struct ChangeCase {
    const char* name;
    /// The collider under test, built in the scene: a box of 1 × 1 or a circle of radius 0.5,
    /// at the origin unless the case says otherwise.
    std::function<Collider2D*(PhysicsScene&)> build;
    // Runs between the two steps and must leave the stepping to the test.
    std::function<void(Collider2D*)> change;
    /// True once the physics holds the change (false before it).
    std::function<bool(Collider2D*)> seen;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const ChangeCase& test, std::ostream* out) { *out << test.name; }

// The scene is the fixture itself, which is why the test can hand *this to a case's build
// function.
class ColliderChangeTable : public PhysicsScene,
                            public ::testing::WithParamInterface<ChangeCase> {};

Collider2D* Box(PhysicsScene& s) { return s.MakeBox("Box", {0, 0}, {1, 1}, false); }

/// A box on the child of a root at the origin, which has a rigid body if `body`.
Collider2D* BoxBelow(bool body) {
    GameObject* parent = GameObject::Create(body ? "Body" : "Parent");
    // Without gravity the body stays at the origin through the steps, so the points that the cases
    // ask about keep their meaning.
    if (body) parent->AddComponent<Rigidbody2D>()->gravityScale = 0;
    GameObject* child = GameObject::Create("Child", parent->transform());
    return child->AddComponent<BoxCollider2D>();
}

/// Writes one field as content and the automation `set` request do: through reflection.
void WriteField(Collider2D* collider, const char* field, const Json& value) {
    // The field is looked up by its name in the collider's type and the result is used unchecked,
    // so a case must name a field that exists. The context's file name only says where the value
    // came from.
    ReadContext ctx;
    ctx.file = "automation";
    // A failed ASSERT leaves this function but not its caller, so the test still takes its second
    // step and checks the change.
    ASSERT_TRUE(collider->GetType().FindField(field)->read(*collider, value, ctx));
}

bool Covers(Collider2D* c, Vector2 point) { return c->OverlapPoint(point); }

const ChangeCase kChanges[] = {
    {"SizeSet", Box,
     [](Collider2D* c) {
         // A box 1 wide reaches x = 0.5 and does not cover 1.5. At 4 wide it reaches 2 and does.
         static_cast<BoxCollider2D*>(c)->SetSize({4, 1});
     },
     [](Collider2D* c) {
         return Covers(c, {1.5f, 0});
     }},
    {"RadiusSet",
     [](PhysicsScene&) { return GameObject::Create("Circle")->AddComponent<CircleCollider2D>(); },
     [](Collider2D* c) { static_cast<CircleCollider2D*>(c)->SetRadius(2); },
     [](Collider2D* c) {
         // The radius of 0.5 stops short of this point, and the radius of 2 takes it in.
         return Covers(c, {1.5f, 0});
     }},
    {"OffsetSet", Box,
     [](Collider2D* c) {
         c->SetOffset({3, 0});
     },
     [](Collider2D* c) {
         // At an offset of 3 the box spans x from 2.5 to 3.5, clear of its old span from -0.5 to
         // 0.5.
         return Covers(c, {3, 0});
     }},
    {"OffsetWrittenByAutomation", Box,
     [](Collider2D* c) {
         // The same offset as in the case above, but by way of the reflected field, which must
         // make the physics look at the collider again just as the setter does.
         WriteField(c, "offset", Json::array({3, 0}));
     },
     [](Collider2D* c) {
         return Covers(c, {3, 0});
     }},
    {"SizeWrittenByAutomation", Box,
     [](Collider2D* c) {
         WriteField(c, "size", Json::array({4, 1}));
     },
     [](Collider2D* c) {
         return Covers(c, {1.5f, 0});
     }},
    {"TriggerFlagWrittenByAutomation", Box, [](Collider2D* c) { WriteField(c, "isTrigger", true); },
     [](Collider2D* c) { return c->fixture()->IsSensor(); }},
    {"LayerSet", Box, [](Collider2D* c) { c->SetLayer(4); },
     [](Collider2D* c) { return c->fixture()->GetFilterData().categoryBits == 1 << 4; }},
    {"IgnoredLayersWrittenByAutomation", Box,
     [](Collider2D* c) { WriteField(c, "ignoredLayers", Json::array({2})); },
     [](Collider2D* c) { return (c->fixture()->GetFilterData().maskBits & 1 << 2) == 0; }},
    {"FrictionSet", Box, [](Collider2D* c) { c->SetFriction(0); },
     [](Collider2D* c) { return c->fixture()->GetFriction() == 0; }},
    {"MovedByItsTransform", Box,
     [](Collider2D* c) {
         c->transform()->SetPosition({3, 0});
     },
     [](Collider2D* c) {
         return Covers(c, {3, 0});
     }},
    {"MovedByAParent", [](PhysicsScene&) { return BoxBelow(false); },
     [](Collider2D* c) {
         // Only the parent is touched. The collider's own local position stays as it was, so the
         // news has to travel down the hierarchy.
         c->transform()->parent()->SetPosition({3, 0});
     },
     [](Collider2D* c) {
         return Covers(c, {3, 0});
     }},
    {"TurnedByAParent",
     [](PhysicsScene&) {
         Collider2D* c = BoxBelow(false);
         // Set away from the parent's centre so that turning the parent moves the box: a quarter
         // turn takes {2, 0} to {0, 2}.
         c->transform()->SetLocalPosition({2, 0, 0});
         return c;
     },
     [](Collider2D* c) { c->transform()->parent()->SetRotation(90); },
     [](Collider2D* c) {
         return Covers(c, {0, 2});
     }},
    {"MovedByItsNewParent",
     [](PhysicsScene&) {
         Collider2D* c = BoxBelow(false);
         // The change of parent happens before the first step. The move that follows is made on
         // the new parent, which must by then know of the collider below it.
         c->transform()->SetParent(GameObject::Create("NewParent")->transform());
         return c;
     },
     [](Collider2D* c) {
         c->transform()->parent()->SetPosition({3, 0});
     },
     [](Collider2D* c) {
         return Covers(c, {3, 0});
     }},
    {"MovedByAParentASiblingLeft",
     [](PhysicsScene&) {
         Collider2D* c = BoxBelow(false);
         GameObject* sibling = GameObject::Create("Sibling", c->transform()->parent());
         sibling->AddComponent<CircleCollider2D>();
         // The parent has had two colliders below it and loses one. If it keeps any record of
         // colliders beneath it, the departure must not wipe the record for the one that stays.
         sibling->transform()->SetParent(nullptr);
         return c;
     },
     [](Collider2D* c) {
         c->transform()->parent()->SetPosition({3, 0});
     },
     [](Collider2D* c) {
         return Covers(c, {3, 0});
     }},
    {"ScaledByAParent", [](PhysicsScene&) { return BoxBelow(false); },
     [](Collider2D* c) {
         // A scale of 4 in x stretches the box from 1 to 4 wide, so it reaches x = 2.
         c->transform()->parent()->SetLocalScale({4, 1, 1});
     },
     [](Collider2D* c) {
         return Covers(c, {1.5f, 0});
     }},
    {"MovedOnItsBody", [](PhysicsScene&) { return BoxBelow(true); },
     [](Collider2D* c) {
         // The body itself does not move. What changes is the collider's place on it, which the
         // fixture's shape has to follow.
         c->transform()->SetLocalPosition({3, 0, 0});
     },
     [](Collider2D* c) {
         return Covers(c, {3, 0});
     }},
    {"MovedOnItsBodyByAParentBelowTheBody",
     [](PhysicsScene&) {
         Collider2D* c = BoxBelow(true);
         GameObject* arm = GameObject::Create("Arm", c->transform()->parent());
         // The chain is now body, arm, collider. The change moves the arm, so neither the body's
         // transform nor the collider's local position is written.
         c->transform()->SetParent(arm->transform());
         return c;
     },
     [](Collider2D* c) {
         c->transform()->parent()->SetLocalPosition({3, 0, 0});
     },
     [](Collider2D* c) {
         return Covers(c, {3, 0});
     }},
    {"GivenAParentWithABody", Box,
     [](Collider2D* c) {
         GameObject* body = GameObject::Create("Body");
         body->AddComponent<Rigidbody2D>()->gravityScale = 0;
         // Box and body are both at the origin, so no point could show the difference. The case
         // asks instead which body owns the fixture: a Box2D fixture belongs to one body, so it
         // must end up on the dynamic one.
         c->transform()->SetParent(body->transform());
     },
     [](Collider2D* c) { return c->fixture()->GetBody()->GetType() == b2_dynamicBody; }},
    {"MovedWhileSwitchedOff", Box,
     [](Collider2D* c) {
         // The move falls between switching off and on, when the collider takes no part in the
         // physics. Switching it on again must use the new position, not the one it had when it
         // went off.
         c->SetEnabled(false);
         c->transform()->SetPosition({3, 0});
         c->SetEnabled(true);
     },
     [](Collider2D* c) {
         return Covers(c, {3, 0});
     }},
    {"MovedWhileItsParentWasInactive", [](PhysicsScene&) { return BoxBelow(false); },
     [](Collider2D* c) {
         // The same from above: the parent is moved while inactive, so the collider's own enabled
         // flag is never touched.
         GameObject* parent = c->transform()->parent()->gameObject();
         parent->SetActive(false);
         parent->transform()->SetPosition({3, 0});
         parent->SetActive(true);
     },
     [](Collider2D* c) {
         return Covers(c, {3, 0});
     }},
};

TEST_P(ColliderChangeTable, TheNextStepSeesTheChange) {
    const ChangeCase& test = GetParam();
    Collider2D* collider = test.build(*this);
    Step();
    ASSERT_FALSE(test.seen(collider));
    test.change(collider);
    Step();
    EXPECT_TRUE(test.seen(collider));
}

// The name generator makes each case's name part of the test's name. GoogleTest requires these to
// be unique and free of spaces and punctuation, so a new entry in the table needs a name of that
// kind.
INSTANTIATE_TEST_SUITE_P(Paths, ColliderChangeTable, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace upshot
