#pragma once
// TriggerTracker: turns Box2D's sensor contacts into the game's trigger calls.
//
// The rule, as game code sees it:
// - Box2D reports contacts while it steps; nothing is called back from inside the step. After the
//   step each pair of colliders whose touching changed gets one call: OnTriggerEnter2D(other) when
//   it began, OnTriggerExit2D(other) when it ended, on every active, enabled component of both
//   parties. A party is the collider's object and, if different, the object of the Rigidbody2D
//   the collider belongs to. A pair counts when either collider is a trigger.
// - Handlers may move, deactivate or destroy objects and switch colliders on and off.
// - Switching a collider off, deactivating its object or destroying it (or switching off the
//   rigid body it belongs to) while it overlaps gives the other party OnTriggerExit2D at once; the
//   party that went away gets nothing, as an inactive object receives no calls.
// - Switching it back on, or re-activating the object, while it overlaps gives both parties
//   OnTriggerEnter2D after the next step.
// - Rebuilding a collider (its offset, size or scale changed) or moving it to another body
//   produces no calls by itself: only a real change of overlap after the next step does.
// - While a scene unloads, lost pairs are dropped without calls.
#include <cstdint>
#include <deque>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "platform/scene/Ref.h"

class b2Body;

namespace upshot {

class Collider2D;

class TriggerTracker : public b2ContactListener {
public:
    TriggerTracker();
    // Box2D's calls, during a step and when fixtures or bodies go: only counted here.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// The same for a pair the crowd found (TriggerCrowd.h): +1 began touching, -1 ended.
    /// `a` is alive; `b` may be gone when the count ends a pair.
    void Count(Collider2D* a, Collider2D* b, int delta);

    /// After a step: one enter or exit per pair whose overlap changed.
    void DispatchChanges();
    /// After a collider was switched off: exits for the pairs it took part in.
    void DispatchLostPairs(Collider2D& leaving);
    /// After a body was switched off: exits for the pairs of the colliders on it.
    void DispatchLostPairs(b2Body& leaving);
    /// Drops lost pairs without calls until the next step (scene unloading).
    void SetSilent(bool silent) { silent_ = silent; }

private:
    struct Pair {
        Collider2D* first = nullptr;  ///< the older collider (lower instance id)
        Collider2D* second = nullptr;
        Ref<Collider2D> firstRef, secondRef;
        uint64_t sequence = 0;    ///< when the pair began: calls go out in this order
        int touching = 0;         ///< contacts between them that touch now
        bool toldFirst = false;   ///< the first party was told they overlap
        bool toldSecond = false;  ///< the second party was told they overlap
        bool changed = false;     ///< touching changed since the pair was last looked at
        bool inUse = false;       ///< a live pair (free slots are reused)
    };

    void CountContact(b2Contact* contact, int delta);
    uint32_t Find(Collider2D* a, Collider2D* b) const;
    uint32_t Create(Collider2D* a, Collider2D* b);
    bool Overlapping(const Pair& pair) const;
    static bool Told(const Pair& pair);
    void Enter(uint32_t slot);
    void Exit(uint32_t slot);
    void AddLostPairsOf(Collider2D* collider);
    void DispatchGathered();
    void SortBySequence(std::vector<uint32_t>& slots) const;
    std::vector<uint32_t>& Scratch();
    void KeepRoomForEveryPair();
    void Forget();
    static void Deliver(Collider2D* receiver, Collider2D* other, bool enter);

    // Each collider lists the slots of its pairs (Collider2D::pairSlots), so finding a pair,
    // or the pairs a leaving collider took part in, never walks the others.
    std::vector<Pair> pairs_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> changed_;    ///< slots whose touching changed since the last dispatch
    std::vector<uint32_t> forgotten_;  ///< slots that may have ended for good
    std::vector<uint32_t> gathered_;   ///< the slots a leaving collider or body took part in
    std::deque<std::vector<uint32_t>>
        scratch_;  ///< per dispatch depth (Scratch); a deque keeps them in place
    uint64_t nextSequence_ = 0;
    int depth_ = 0;  ///< dispatches in progress (handlers may start another)
    bool silent_ = false;
};

}  // namespace upshot
