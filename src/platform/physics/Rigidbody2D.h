#pragma once
// Rigidbody2D: puts an object under physics. Dynamic bodies fall and are pushed; kinematic ones
// move only by their velocity or MovePosition; static ones stay where their transform puts them.
// The body carries the colliders of its object and of its descendants (down to the next
// Rigidbody2D) and spreads `mass` over them. Fields may be changed at any time; they reach Box2D
// before the next step. Velocities are in units per second, angles in degrees.
//
// Every number handed to Box2D must fit it (FitsBox2D: finite, within ±1e9): a value that does not
// is refused with one error line, and the body keeps what it had.
#include <memory>
#include <optional>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace upshot {

class PhysicsBody;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
UPSHOT_ENUM(RigidbodyType2D, RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic,
            RigidbodyType2D::Static);

enum class ForceMode2D {
    Force,    ///< newtons, applied over the next step (call it each step or frame to keep pushing)
    Impulse,  ///< newton-seconds, changes the velocity at once by impulse / mass
};
UPSHOT_ENUM(ForceMode2D, ForceMode2D::Force, ForceMode2D::Impulse);

class Rigidbody2D : public Component {
    UPSHOT_COMPONENT(Rigidbody2D, Component)
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;       ///< multiplies the world's gravity (0 = floats)
    float mass = 1;               ///< kilograms, spread over the colliders by their areas
    float drag = 0;               ///< linear damping, 1/s
    float angularDrag = 0.05f;    ///< angular damping, 1/s
    bool freezeRotation = false;  ///< never turns
    Vector2 constantForce{};      ///< newtons, applied every step
    /// One of a crowd of dynamic trigger bodies that never meet each other (a rain of props):
    /// moved by a plain loop outside Box2D's stepped world and tested only against the rest of
    /// it, so thousands cost little (TriggerCrowd.h). Its colliders report overlaps and push
    /// nothing. Read when the body is made.
    bool crowd = false;

    Vector2 velocity() const;                         ///< units/s
    void SetVelocity(Vector2 unitsPerSecond);         ///< units/s, at once
    float angularVelocity() const;                    ///< degrees/s, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);  ///< degrees/s, counter-clockwise, at once
    /// Pushes a dynamic body through its centre: newtons over the next step, or an impulse now.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    Vector2 position() const;  ///< the body's world position, units
    float rotation() const;    ///< the body's world rotation, degrees
    /// Moves the body to a world position over the next step, as a velocity for that one step
    /// (meant for kinematic bodies; a teleport of the transform skips what lies between).
    void MovePosition(Vector2 worldPosition);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Engine plumbing: only the physics world, its trigger crowd and the colliders call these.
    friend class PhysicsWorld;
    friend class TriggerCrowd;
    friend class Collider2D;
    friend struct PhysicsPlumbing;
    /// The Box2D body, made on first use.
    PhysicsBody& EnsureBody();
    void OnFixturesChanged();  ///< a collider joined or left: spread the mass again
    void SyncBeforeStep(
        float dt);         ///< settings, forces and a pending move, for a step of dt seconds
    void SyncAfterStep();  ///< finishes a move and writes the transform
    void Remember();       ///< the transform and body as physics leaves them
    void ApplySettings();  ///< hands changed fields to Box2D
    Vector2 TakeForce();   ///< the force for the coming step (pending and constant)
    std::optional<Vector2> TakeMove();  ///< the MovePosition target for the coming step, if any
    /// Moved by the physics world's crowd rather than by Box2D's step.
    bool inCrowd() const { return crowdSlot_ != ~size_t{0}; }
    size_t& crowdSlot() { return crowdSlot_; }   ///< place in the crowd's list
    bool isLeaving() const { return leaving_; }  ///< being destroyed: colliders look further up
    size_t& simulationSlot() { return simulationSlot_; }  ///< place in the physics world's list

    /// The settings last handed to Box2D, to redo only what changed.
    struct Applied {
        RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
        bool freezeRotation = false;
        float mass = 1;
        float gravityScale = 1;
        float drag = 0;
        float angularDrag = 0.05f;
        Vector2 constantForce{};
    };

    /// False, after one error line naming the body, when `value` may not reach Box2D.
    bool Accept(const char* what, float value) const;
    bool Accept(const char* what, Vector2 value) const;
    /// Puts back the last accepted value of each field that holds one Box2D may not take.
    void RefuseUnacceptableFields();

    void SpreadMass();
    bool HasTrackedPairs() const;
    void RehomeColliders();  ///< the colliders of this object and everything below it
    static void RehomeCollidersBelow(const Transform& top);

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<PhysicsBody> body_;
    Applied applied_;
    Vector2 velocity_{};         ///< until the body exists (content, copies, inactive objects)
    float angularVelocity_ = 0;  ///< degrees/s, likewise
    Vector2 pendingForce_{};     ///< newtons for the next step
    std::optional<Vector2> moveTarget_;
    Vector2 velocityBeforeMove_{};
    bool leaving_ = false;
    size_t simulationSlot_ = ~size_t{0};
    size_t crowdSlot_ = ~size_t{0};
    bool crowdBody_ = false;  ///< the body lives in the crowd's idle world
};

}  // namespace upshot
