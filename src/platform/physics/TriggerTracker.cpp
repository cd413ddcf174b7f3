#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsPlumbing.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace upshot {
namespace {

constexpr uint32_t kNoPair = ~uint32_t{0};

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool Live(const Ref<Collider2D>& collider) { return collider && collider->IsInSimulation(); }

void Unlist(Collider2D* collider, uint32_t slot) {
    auto& slots = PhysicsPlumbing::PairSlots(*collider);
    slots.erase(std::find(slots.begin(), slots.end(), slot));  // in order: calls keep theirs
}

bool HasHook(const Component& component, bool enter) {
    const TypeInfo& type = component.GetType();
    return enter ? type.hasTriggerEnter : type.hasTriggerExit;
}

/// Calls the trigger hook on every active, enabled component of one object whose type has it.
void DeliverTo(GameObject* object, Collider2D* other, bool enter) {
    if (!object->activeInHierarchy()) return;
    const Ref<GameObject> alive(object);
    // Index, don't iterate: a handler may add components. Only a handler can destroy or
    // deactivate the object, so that is looked at after each call.
    for (size_t i = 0; i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (!HasHook(*c, enter) || !c->isActiveAndEnabled()) continue;
        if (enter)
            c->RunTriggerEnter(other);
        else
            c->RunTriggerExit(other);
        if (!alive || !object->activeInHierarchy()) return;
    }
}

}  // namespace

TriggerTracker::TriggerTracker() {
    // Room for a late-game crowd's worth of pairs, so a busy step does not grow the lists.
    constexpr size_t kRoom = 1024;
    pairs_.reserve(kRoom);
    freeSlots_.reserve(kRoom);
    changed_.reserve(kRoom);
    forgotten_.reserve(kRoom);
    gathered_.reserve(kRoom);
}

void TriggerTracker::BeginContact(b2Contact* contact) { CountContact(contact, +1); }
void TriggerTracker::EndContact(b2Contact* contact) { CountContact(contact, -1); }

void TriggerTracker::CountContact(b2Contact* contact, int delta) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;  // solid contacts only bounce
    Count(ColliderOf(fa), ColliderOf(fb), delta);
}

void TriggerTracker::Count(Collider2D* a, Collider2D* b, int delta) {
    if (!a || !b) return;
    uint32_t slot = Find(a, b);
    if (slot == kNoPair) {
        if (delta < 0) return;
        slot = Create(a, b);
    }
    Pair& pair = pairs_[slot];
    pair.touching = std::max(0, pair.touching + delta);
    if (!pair.changed) changed_.push_back(slot);
    pair.changed = true;
    if (pair.touching == 0) forgotten_.push_back(slot);
}

uint32_t TriggerTracker::Find(Collider2D* a, Collider2D* b) const {
    for (uint32_t slot : a->pairSlots()) {
        const Pair& p = pairs_[slot];
        if ((p.first == a && p.second == b) || (p.first == b && p.second == a)) return slot;
    }
    return kNoPair;
}

uint32_t TriggerTracker::Create(Collider2D* a, Collider2D* b) {
    if (b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
    uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<uint32_t>(pairs_.size());
        pairs_.emplace_back();
        KeepRoomForEveryPair();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Pair& p = pairs_[slot];
    p = Pair{};
    p.first = a;
    p.second = b;
    p.firstRef = a;
    p.secondRef = b;
    p.sequence = nextSequence_++;
    p.inUse = true;
    a->pairSlots().push_back(slot);
    b->pairSlots().push_back(slot);
    return slot;
}

bool TriggerTracker::Overlapping(const Pair& pair) const {
    return pair.touching > 0 && Live(pair.firstRef) && Live(pair.secondRef);
}

bool TriggerTracker::Told(const Pair& pair) { return pair.toldFirst || pair.toldSecond; }

void TriggerTracker::SortBySequence(std::vector<uint32_t>& slots) const {
    std::sort(slots.begin(), slots.end(),
              [this](uint32_t x, uint32_t y) { return pairs_[x].sequence < pairs_[y].sequence; });
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
}

void TriggerTracker::DispatchChanges() {
    ++depth_;
    // In the order the pairs began. Handlers may switch colliders off (which dispatches their
    // exits at once and may mark more pairs changed: those are looked at in this same call) but
    // cannot add pairs: those begin only inside a step.
    std::vector<uint32_t>& batch = Scratch();
    while (!changed_.empty()) {
        batch.assign(changed_.begin(), changed_.end());
        changed_.clear();
        SortBySequence(batch);
        for (uint32_t slot : batch) {
            if (!pairs_[slot].changed) continue;
            pairs_[slot].changed = false;
            const bool overlapping = Overlapping(pairs_[slot]);
            if (overlapping && !Told(pairs_[slot]))
                Enter(slot);
            else if (!overlapping && Told(pairs_[slot]))
                Exit(slot);
        }
    }
    if (--depth_ == 0) Forget();
}

void TriggerTracker::DispatchLostPairs(Collider2D& leaving) {
    gathered_.clear();
    AddLostPairsOf(&leaving);
    DispatchGathered();
}

void TriggerTracker::DispatchLostPairs(b2Body& leaving) {
    gathered_.clear();
    for (b2Fixture* f = leaving.GetFixtureList(); f; f = f->GetNext())
        AddLostPairsOf(ColliderOf(f));
    DispatchGathered();
}

void TriggerTracker::AddLostPairsOf(Collider2D* collider) {
    if (collider)
        gathered_.insert(gathered_.end(), collider->pairSlots().begin(),
                         collider->pairSlots().end());
}

void TriggerTracker::DispatchGathered() {
    if (gathered_.empty()) return;
    ++depth_;
    std::vector<uint32_t>& slots = Scratch();  // a handler may switch off more, which gathers anew
    slots.assign(gathered_.begin(), gathered_.end());
    SortBySequence(slots);
    for (uint32_t slot : slots) {
        Pair& p = pairs_[slot];
        // Only a party leaving the simulation counts here. A collider being rebuilt is still
        // live; whether it still overlaps is settled after the next step.
        if (!p.inUse || !Told(p) || (Live(p.firstRef) && Live(p.secondRef))) continue;
        if (silent_) {
            p.toldFirst = p.toldSecond = false;
            forgotten_.push_back(slot);
        } else {
            Exit(slot);
        }
    }
    if (--depth_ == 0) Forget();
}

void TriggerTracker::KeepRoomForEveryPair() {
    // The lists of slots grow with the pairs, at once, instead of one by one later in play when
    // more pairs than ever before end or change in a single step, or go with one body.
    const size_t room = pairs_.capacity();
    if (freeSlots_.capacity() >= room) return;
    freeSlots_.reserve(room);
    changed_.reserve(room);
    forgotten_.reserve(room);
    gathered_.reserve(room);  // a body going off with a crowd's worth of pairs on it
    for (std::vector<uint32_t>& list : scratch_) list.reserve(room);
}

std::vector<uint32_t>& TriggerTracker::Scratch() {
    // One list per dispatch depth, each kept for its capacity: dispatching allocates nothing.
    while (scratch_.size() < static_cast<size_t>(depth_))
        scratch_.emplace_back().reserve(std::max<size_t>(1024, pairs_.capacity()));
    return scratch_[static_cast<size_t>(depth_ - 1)];
}

void TriggerTracker::Enter(uint32_t slot) {
    pairs_[slot].toldFirst = true;
    Deliver(pairs_[slot].first, pairs_[slot].second, true);
    // The first party's handlers may have ended the overlap (and been told so).
    if (!pairs_[slot].toldFirst || !Overlapping(pairs_[slot])) return;
    pairs_[slot].toldSecond = true;
    Deliver(pairs_[slot].second, pairs_[slot].first, true);
}

void TriggerTracker::Exit(uint32_t slot) {
    Pair& p = pairs_[slot];
    const bool toFirst = p.toldFirst && Live(p.firstRef) && p.secondRef;
    const bool toSecond = p.toldSecond && Live(p.secondRef) && p.firstRef;
    p.toldFirst = p.toldSecond = false;
    forgotten_.push_back(slot);
    Collider2D* first = p.first;
    Collider2D* second = p.second;
    const Ref<Collider2D> secondRef = p.secondRef;
    if (toFirst) Deliver(first, second, false);
    if (toSecond && Live(secondRef)) Deliver(second, first, false);
}

void TriggerTracker::Forget() {
    for (uint32_t slot : forgotten_) {
        Pair& p = pairs_[slot];
        if (!p.inUse || p.touching > 0 || Told(p)) continue;
        if (Collider2D* first = p.firstRef.get()) Unlist(first, slot);
        if (Collider2D* second = p.secondRef.get()) Unlist(second, slot);
        p.inUse = false;
        p.changed = false;
        freeSlots_.push_back(slot);
    }
    forgotten_.clear();
}

void TriggerTracker::Deliver(Collider2D* receiver, Collider2D* other, bool enter) {
    // The collider's own object first, then the object of the body it belongs to.
    const Ref<GameObject> own(receiver->gameObject());
    Rigidbody2D* rb = receiver->attachedRigidbody();
    const Ref<GameObject> bodyObject(
        rb && rb->gameObject() != receiver->gameObject() ? rb->gameObject() : nullptr);
    const Ref<Collider2D> otherRef(other);
    if (own) DeliverTo(own, other, enter);
    if (bodyObject && otherRef) DeliverTo(bodyObject, other, enter);
}

}  // namespace upshot
