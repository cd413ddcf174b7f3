#pragma once
// TriggerCrowd: the members of a crowd of trigger bodies (Rigidbody2D::crowd), moved by a plain
// loop outside the stepped Box2D world.
//
// A crowd is many trigger bodies that never meet one another, such as a rain of falling props.
// In Box2D their broad phase would find every pair among them only to throw it away, and each
// would be solved as an island of its own. Here, each step, every member:
// 1. follows its transform if game code moved it (as any body does);
// 2. tests its colliders against the fixtures of the stepped world near it (SteppedWorldGrid.h)
//    with Box2D's own overlap test and layer filter, from the places the step starts with, and
//    hands the pairs that began or ended touching to the trigger tracker, as Box2D's contacts do,
//    so the calls after the step follow the same rule (TriggerTracker.h);
// 3. moves by Box2D's own integration (gravity, forces, damping, the same speed limit) and
//    writes its place back to its transform.
// Members pass through everything: they report overlaps and push nothing. Their Box2D bodies
// live in a world that is never stepped, which keeps their fixtures, mass and velocity.
#include <cstdint>
#include <vector>

#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

#include "platform/base/Math.h"
#include "platform/physics/SteppedWorldGrid.h"

class b2Body;
class b2Shape;
class b2World;

namespace upshot {

class Collider2D;
class Rigidbody2D;
class Transform;
class TriggerTracker;

class TriggerCrowd {
public:
    /// Where a member stands, as the step sees it.
    struct Place {
        b2Vec2 position{0, 0};  ///< units
        float angle = 0;        ///< radians
        b2Rot rotation{0};      ///< of angle, kept to spare the trigonometry
    };

    TriggerCrowd(b2World& stepped, TriggerTracker& triggers)
        : stepped_(stepped), triggers_(triggers) {
        touchingNow_.reserve(64);
        near_.reserve(64);
    }

    /// Takes a member in at its transform's place; `body` is its Box2D body in the idle world.
    void Add(Rigidbody2D* member, b2Body* body);
    /// A member's colliders changed (one was built, rebuilt or went): looks at them anew.
    void Refresh(Rigidbody2D* member);
    /// Lets a member go: the pairs its colliders were touching end, as Box2D ends a body's
    /// contacts when it is switched off.
    void Remove(Rigidbody2D* member);
    const Place& PlaceOf(const Rigidbody2D* member) const;
    size_t size() const { return members_.size(); }

    /// Teleports the members whose transforms game code moved since physics last looked.
    void FollowTransforms();
    /// Before the Box2D step: test overlaps.
    void Sense();
    /// After it: integrate one step of `dt` seconds and write the places back.
    void Move(float dt, Vector2 gravity);
    /// Once every body has written: the transforms as physics leaves them.
    void Remember();

    /// Adds the members' colliders that contain a world point.
    void CollectAt(b2Vec2 point, std::vector<Collider2D*>& found) const;
    /// The members' colliders touching pairs, for a collider that goes (see Collider2D).
    void EndContactsOf(Collider2D* collider);

private:
    /// A member with a single collider (the usual case), as the overlap test needs it.
    struct Only {
        Collider2D* collider = nullptr;  ///< nullptr: none, or several
        const b2Shape* shape = nullptr;
        b2Filter filter;      ///< the fixture's (a change of layers builds a new fixture)
        bool sensor = false;  ///< the fixture's
        bool circle = false;
        b2Vec2 centre{0, 0};   ///< a circle's, on the body
        float radius = 0;      ///< a circle's
        bool mayTouch = true;  ///< false once it touched nothing when it last looked
    };
    struct Member {
        Rigidbody2D* rigidbody = nullptr;  ///< nullptr: left; the gap closes before the next step
        Transform* transform = nullptr;    ///< the rigid body's
        b2Body* body = nullptr;
        Place place;
        uint64_t seenStamp = ~0ull;  ///< the transform's change stamp when last seen
        Vector2 seenPosition{};      ///< its world position then, units
        float seenDepth = 0;         ///< its world z then
        float seenRotation = 0;      ///< its world rotation then, degrees
        Only only;
    };

    void CloseGaps();
    /// Counts the kind of a member's fixture: while all are of one kind, the grid gathers
    /// only what that kind may pair with.
    void NoteAsker(const b2Fixture& fixture);
    /// Calls `visit` with the member a few places after `i`, if any, to fetch its memory early.
    template <typename Visit>
    void Ahead(size_t i, Visit visit) const;
    void Follow(Member& m);
    void SenseOnly(Member& m);
    /// Compares what `collider` of `m` touches among the fixtures near it (near_) with what it
    /// touched, and counts the pairs that began or ended.
    void SenseNear(const Member& m, Collider2D* collider);
    static void Integrate(Member& m, float dt, Vector2 gravity);
    static void Write(Member& m);
    static void See(Member& m, uint64_t stamp);

    b2World& stepped_;
    TriggerTracker& triggers_;
    std::vector<Member> members_;
    SteppedWorldGrid grid_;         ///< the stepped world's fixtures, gathered each step
    std::vector<b2Fixture*> near_;  ///< scratch: the fixtures near one collider
    std::vector<Collider2D*>
        touchingNow_;  ///< scratch of one collider's test, kept for its capacity
    bool gaps_ = false;
    enum class Askers {
        None,
        One,
        Several
    } askers_ = Askers::None;        ///< kinds among the members' fixtures
    SteppedWorldGrid::Asker asker_;  ///< the one kind, while there is one
};

}  // namespace upshot
