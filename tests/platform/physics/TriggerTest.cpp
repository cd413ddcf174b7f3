// Trigger calls: when enters and exits come, to whom, and how many, as objects overlap, part,
// switch off, go away and come back. "|" in a journal marks the end of a frame with one step,
// "." the moment right after a case's action (calls before it came at once).
#include "PhysicsScene.h"

#include "platform/base/ContentPaths.h"
#include "platform/scene/Reflect.h"

namespace upshot {
namespace {

/// Hears only that an overlap ended.
class ExitProbe : public Component {
    UPSHOT_COMPONENT(ExitProbe, Component)
public:
    // Must be set before an overlap of this object can end, because the hook writes through it
    // without a check.
    std::vector<std::string>* journal = nullptr;

protected:
    void OnTriggerExit2D(Collider2D* other) override {
        journal->push_back("ExitProbe:exit:" + other->name());
    }
};
UPSHOT_REFLECT(ExitProbe) {}

/// Both hooks, from its base.
class InheritedProbe : public TriggerProbe {
    // Declares no hook itself, so the flags its type reports must come from TriggerProbe's
    // overrides.
    UPSHOT_COMPONENT(InheritedProbe, TriggerProbe)
};
UPSHOT_REFLECT(InheritedProbe) {}

// The stage: a trigger zone (2×2 at the origin) under a "Rig" object, and a ball that starts
// either inside it (with the enters already seen) or at (5, 0), outside.
class TriggerScene : public PhysicsScene {
public:
    // Puts up the stage, runs one step and takes the journal, so a test's own expectation starts
    // empty after the set-up. The zone hangs under the rig so that a case can move it or switch it
    // off through its parent.
    void Build(bool ballInside) {
        rig = GameObject::Create("Rig");
        zone = MakeBox("Zone", {0, 0}, {2, 2}, true, rig->transform());
        ball = MakeBall("Ball", ballInside ? Vector2{0, 0} : Vector2{5, 0});
        Step();
        // With the ball inside, both sides hear an enter, the zone first, before the frame's bar.
        // With the ball outside, the bar stands alone.
        EXPECT_EQ(TakeJournal(), ballInside ? "Zone:enter:Ball Ball:enter:Zone |" : "|");
    }
    void Mark() { journal.push_back("."); }

    GameObject* rig = nullptr;
    BoxCollider2D* zone = nullptr;
    GameObject* ball = nullptr;
};

struct TriggerCase {
    const char* name;
    bool ballInside;
    // Receives the same objects that the scene holds, passed as arguments so that a case names
    // just what it uses.
    std::function<void(TriggerScene&, GameObject* ball, BoxCollider2D* zone, GameObject* rig)> act;
    const char* journal;
};

void PrintTo(const TriggerCase& c, std::ostream* out) { *out << c.name; }

class TriggerTable : public TriggerScene, public ::testing::WithParamInterface<TriggerCase> {
public:
    // Adds one step after the action, so an expected journal ends with one bar more than the steps
    // the action ran itself.
    void Run() {
        Build(GetParam().ballInside);
        GetParam().act(*this, ball, zone, rig);
        Step();
        EXPECT_EQ(TakeJournal(), GetParam().journal);
    }
};

TEST_P(TriggerTable, CallsInOrder) { Run(); }

const TriggerCase kCases[] = {
    {"OverlapBegins", false,
     [](auto&, GameObject* b, auto*, auto*) {
         // The zone spans -1 to 1 on both axes, so a centre at x 0.5 lies inside it.
         b->transform()->SetPosition({0.5f, 0});
     },
     "Zone:enter:Ball Ball:enter:Zone |"},
    {"OverlapEnds", true,
     [](auto&, GameObject* b, auto*, auto*) {
         b->transform()->SetPosition({5, 0});
     },
     "Zone:exit:Ball Ball:exit:Zone |"},
    {"StayingInsideCallsNothing", true,
     [](auto& s, GameObject* b, auto*, auto*) {
         b->transform()->SetPosition({0.3f, 0.2f});
         // Three steps here and the one in Run give the four bars, with no further enter while the
         // ball stays.
         s.Step(3);
     },
     "| | | |"},
    {"BallDeactivatedWhileOverlapping", true,
     [](auto& s, GameObject* b, auto*, auto*) {
         // The exit stands before the mark, so it comes inside SetActive and not at the next step.
         // The ball itself hears nothing, being inactive by then.
         b->SetActive(false);
         s.Mark();
     },
     "Zone:exit:Ball . |"},
    {"BallDestroyedWhileOverlapping", true,
     [](auto& s, GameObject* b, auto*, auto*) {
         // The zone's exit stands before the first bar, so it belongs to the frame in which the
         // destroy takes effect. The second bar is Run's step and shows that no late call follows.
         Destroy(b);
         s.Step();  // the destroy takes effect at the end of this frame
     },
     "Zone:exit:Ball | |"},
    {"ZoneParentDeactivatedWhileOverlapping", true,
     [](auto& s, auto*, auto*, GameObject* r) {
         // Switching off the parent takes the zone down with it, so here the ball is the side that
         // hears the exit, again at once.
         r->SetActive(false);
         s.Mark();
     },
     "Ball:exit:Zone . |"},
    {"ZoneColliderDisabledThenEnabled", true,
     [](auto& s, auto*, BoxCollider2D* z, auto*) {
         // Disabling the collider alone silences the zone's probe for this exit, though its object
         // stays active. After the enable the overlap counts as new, and both sides hear an enter
         // again.
         z->SetEnabled(false);
         s.Mark();
         s.Step();
         z->SetEnabled(true);
     },
     "Ball:exit:Zone . | Zone:enter:Ball Ball:enter:Zone |"},
    {"BallReactivatedWhileOverlapping", true,
     [](auto& s, GameObject* b, auto*, auto*) {
         b->SetActive(false);
         s.Mark();
         s.Step();
         b->SetActive(true);
     },
     "Zone:exit:Ball . | Zone:enter:Ball Ball:enter:Zone |"},
    {"BallReactivatedAfterMovingAway", true,
     [](auto& s, GameObject* b, auto*, auto*) {
         b->SetActive(false);
         // Moved while inactive, so by the time the ball is back there is no overlap left and no
         // enter may come. The one exit is from the deactivation.
         b->transform()->SetPosition({5, 0});
         s.Step();
         b->SetActive(true);
     },
     "Zone:exit:Ball | |"},
    {"ZoneMovedOntoBallByItsParent", false,
     [](auto&, auto*, auto*, GameObject* r) {
         // The zone sits at the rig's origin, so this puts its centre at (5, 0), right where the
         // ball waits. The overlap must be found though neither collider's own transform was
         // touched.
         r->transform()->SetPosition({5, 0});
     },
     "Zone:enter:Ball Ball:enter:Zone |"},
    {"ZoneOffsetMovedAway", true,
     [](auto&, auto*, BoxCollider2D* z, auto*) {
         // The zone now spans 4 to 6 on both axes, away from the ball at the origin. Both sides
         // are still active, so both hear the exit.
         z->SetOffset({5, 5});
     },
     "Zone:exit:Ball Ball:exit:Zone |"},
    {"ZoneOffsetMovedButStillOverlapping", true,
     [](auto&, auto*, BoxCollider2D* z, auto*) {
         // The zone now spans -0.6 to 1.4 in x and still holds the ball's centre. A changed shape
         // must not show up as an exit followed by an enter.
         z->SetOffset({0.4f, 0});
     },
     "|"},
    {"ZoneGrownStillOverlapping", true,
     [](auto&, auto*, BoxCollider2D* z, auto*) {
         // Grows the zone to -1.5 to 1.5 on both axes, and the running overlap must carry on
         // without calls.
         z->SetSize({3, 3});
     },
     "|"},
    {"HandlerDeactivatesTheBall", false,
     [](auto&, GameObject* b, BoxCollider2D* z, auto*) {
         // Runs in the middle of reporting the enter, before the ball's turn. The ball is inactive
         // when its turn comes, so its enter is dropped, while the zone hears the exit at once.
         z->GetComponent<TriggerProbe>()->onEnter = [b](Collider2D*) { b->SetActive(false); };
         b->transform()->SetPosition({0, 0});
     },
     "Zone:enter:Ball Zone:exit:Ball |"},
    {"HandlerDestroysTheZone", false,
     [](auto& s, GameObject* b, BoxCollider2D* z, auto*) {
         // Destroy waits for the end of the frame, so the ball still hears its enter and then the
         // exit. The zone hears no exit, as it is the one going away.
         z->GetComponent<TriggerProbe>()->onEnter = [z](Collider2D*) { Destroy(z->gameObject()); };
         b->transform()->SetPosition({0, 0});
         s.Step();
     },
     "Zone:enter:Ball Ball:enter:Zone Ball:exit:Zone | |"},
    {"ZoneIgnoringTheBallsLayerCallsNothing", false,
     [](auto&, GameObject* b, BoxCollider2D* z, auto*) {
         b->GetComponent<Collider2D>()->SetLayer(3);
         // One side ignoring the other's layer is enough to stop the calls on both sides. It is
         // set before the move, so no overlap ever begins.
         z->SetIgnoredLayers({3});
         b->transform()->SetPosition({0, 0});
     },
     "|"},
    {"BallIgnoringAnotherLayerStillEnters", false,
     [](auto&, GameObject* b, BoxCollider2D* z, auto*) {
         // The zone is not on layer 3, so this must make no difference.
         b->GetComponent<Collider2D>()->SetIgnoredLayers({3});
         b->transform()->SetPosition({0, 0});
     },
     "Zone:enter:Ball Ball:enter:Zone |"},
    {"IgnoringTheLayerWhileInsideEndsTheOverlap", true,
     [](auto&, GameObject* b, BoxCollider2D* z, auto*) {
         z->SetLayer(5);
         // The layers are changed with the ball already inside. Neither side is switched off, so
         // unlike a deactivation both of them hear the exit.
         b->GetComponent<Collider2D>()->SetIgnoredLayers({5});
     },
     "Zone:exit:Ball Ball:exit:Zone |"},
    {"SolidBoxCallsNothing", false,
     [](auto&, GameObject* b, BoxCollider2D* z, auto*) {
         z->SetTrigger(false);
         b->transform()->SetPosition({0, 0});
     },
     "|"},
};

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Triggers, TriggerTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerScene, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    Build(false);
    // A body whose circle sits on a child object: the body's object hears of the contact too.
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({5, 3});
    // Without gravity the body keeps its place through the step.
    body->AddComponent<Rigidbody2D>()->gravityScale = 0;
    AddProbe(body);
    GameObject* skin = GameObject::Create("Skin", body->transform());
    skin->transform()->SetLocalPosition({1, 0, 0});
    auto* circle = skin->AddComponent<CircleCollider2D>();
    AddProbe(skin);
    EXPECT_EQ(circle->attachedRigidbody(), body->GetComponent<Rigidbody2D>());

    // The body at x -1 plus the skin's local offset of 1 puts the circle at x 0.
    body->transform()->SetPosition({-1, 0});  // the child's circle lands on the zone's centre
    Step();
    // The zone hears one enter, naming the collider's object and not the body's. On the other side
    // the collider's object comes before the body's.
    EXPECT_EQ(TakeJournal(), "Zone:enter:Skin Skin:enter:Zone Body:enter:Zone |");
}

TEST_F(TriggerScene, DisabledComponentsAreNotCalled) {
    Build(false);
    // Only the probe is off; the collider still takes part, so the zone hears the ball as usual.
    ball->GetComponent<TriggerProbe>()->SetEnabled(false);
    ball->transform()->SetPosition({0, 0});
    Step();
    EXPECT_EQ(TakeJournal(), "Zone:enter:Ball |");
}

TEST_F(TriggerScene, EachComponentHearsTheHooksItsTypeHasInTheirOrder) {
    Build(false);
    ball->AddComponent<ExitProbe>()->journal = &journal;
    ball->AddComponent<InheritedProbe>()->journal = &journal;
    EXPECT_FALSE(Rigidbody2D::StaticType().hasTriggerEnter ||
                 Rigidbody2D::StaticType().hasTriggerExit);
    EXPECT_FALSE(ExitProbe::StaticType().hasTriggerEnter);
    EXPECT_TRUE(InheritedProbe::StaticType().hasTriggerEnter &&
                InheritedProbe::StaticType().hasTriggerExit);

    ball->transform()->SetPosition({0, 0});
    Step();
    // "Ball:enter:Zone" appears twice, once from the ball's first probe and once from
    // InheritedProbe. ExitProbe has no enter hook and is passed over.
    EXPECT_EQ(TakeJournal(), "Zone:enter:Ball Ball:enter:Zone Ball:enter:Zone |");
    ball->transform()->SetPosition({5, 0});
    Step();
    // The ball's three listeners follow in the order they were added: its first probe, ExitProbe,
    // then InheritedProbe.
    EXPECT_EQ(TakeJournal(), "Zone:exit:Ball Ball:exit:Zone ExitProbe:exit:Zone Ball:exit:Zone |");
}

TEST_F(TriggerScene, BallFallingThroughTheZoneEntersThenExits) {
    Build(false);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    ball->transform()->SetPosition({0, 3});
    rb->SetVelocity({0, -20});  // 0.1 units per step: inside for about 30 steps
    // At 0.1 units a step the ball has come from y 3 to about 0.5, inside the zone. The 40 steps
    // after that take it to about -3.5, well below.
    Step(25);
    // Searches for the pair instead of comparing the whole journal, so the exact step of the enter
    // is left open.
    EXPECT_NE(TakeJournal().find("Zone:enter:Ball Ball:enter:Zone"), std::string::npos);
    Step(40);
    const std::string rest = TakeJournal();
    EXPECT_NE(rest.find("Zone:exit:Ball Ball:exit:Zone"), std::string::npos);
    EXPECT_EQ(rest.find("enter"), std::string::npos);
}

TEST_F(TriggerScene, SceneLoadCallsNothing) {
    Build(true);
    ContentPaths::SetContentRoot(UPSHOT_PHYSICS_FIXTURES);
    // Zone and ball overlap when the load removes them, yet neither may hear an exit about the
    // other.
    ASSERT_TRUE(world.LoadSceneNow("PhysicsContent"));  // takes the zone and the ball down
    Step();
    EXPECT_EQ(TakeJournal(), "|");
}

}  // namespace
}  // namespace upshot
