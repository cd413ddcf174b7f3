#pragma once
// EndlessObstacle: the base of everything the endless mode puts in the ball's way. It carries out
// the contact rule (pieces/ContactRule.h): counts the hits it takes, bounces the ball back while it
// holds, runs the break effects once the count is reached and, on Death, awards its points,
// shows a floating "+N" and goes back to its pool.
#include <functional>

#include "core/GameEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Animator;
class Collider2D;

class EndlessObstacle : public Component {
    UPSHOT_COMPONENT(EndlessObstacle, Component)
public:
    /// Returns the object to its pool; false when the pool refused it (already kept).
    using DeactivateAction = std::function<bool(EndlessObstacle*)>;

    int point = 0;           ///< points Death offers to AddPoint
    Ref<Animator> animator;  ///< the object's own controller (bool "Death"), may be absent
    DeactivateAction deactivateAction;  ///< set by the owning pool (or SetDeactivateAction)

    int RequiredCount() const { return requiredCount_; }  ///< hits needed to break
    void SetRequiredCount(int count) { requiredCount_ = count; }
    int HitCount() const { return hitCount_; }  ///< hits since the last Init
    void SetHitCount(int count) { hitCount_ = count; }

    /// Resets the hit count, finds the animator, point = RequiredCount.
    virtual void Init();
    /// Replaces the callback that returns the object to its pool.
    void SetDeactivateAction(DeactivateAction action) { deactivateAction = std::move(action); }
    /// Back to the pool, points through AddPoint, the "+N" popup, ObstacleDeath 2 s later. The
    /// break animation calls it by name at its end (content/anim/Break.json): keep the name.
    virtual void Death();
    /// Back to the pool without points (the ball died).
    void LeaveWithoutPoints();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    /// The "Death" bool of the break animation, an explosion and `energyPaid` units (the contact
    /// rule's), through EnergyMgr.
    void BreakEffects(int energyPaid);
    /// Hands the object back to its pool (one the scene placed, without a pool, is switched
    /// off); false (the step should end) when that failed or it was already gone.
    bool Deactivate();

private:
    void OnCompanionHit();
    void OnBallHit(Collider2D* ball);
    void ShowPointPopup(int shown);

    int requiredCount_ = 0;
    int hitCount_ = 0;
    GameEvent<void()>::Ticket deathTicket_;  ///< its PlayerDeath subscription while out of the pool
};

}  // namespace upshot
