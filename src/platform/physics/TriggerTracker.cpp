#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace upshot {
namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool Live(const Ref<Collider2D>& collider) { return collider && collider->IsInSimulation(); }

/// Calls the trigger hook on every active, enabled component of one object.
void DeliverTo(GameObject* object, Collider2D* other, bool enter) {
    const Ref<GameObject> alive(object);
    // Index, don't iterate: a handler may add components.
    for (size_t i = 0; alive && i < object->components().size(); ++i) {
        if (!object->activeInHierarchy()) return;
        Component* c = object->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (enter) c->RunTriggerEnter(other);
        else c->RunTriggerExit(other);
    }
}

}  // namespace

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
    Pair* pair = Find(a, b);
    if (!pair) {
        if (delta < 0) return;
        if (b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
        Pair fresh;
        fresh.first = a;
        fresh.second = b;
        fresh.firstRef = a;
        fresh.secondRef = b;
        ++a->trackedPairs_;
        ++b->trackedPairs_;
        pairs_.push_back(fresh);
        pair = &pairs_.back();
    }
    pair->touching = std::max(0, pair->touching + delta);
    pair->changed = true;
}

TriggerTracker::Pair* TriggerTracker::Find(Collider2D* a, Collider2D* b) {
    for (Pair& p : pairs_)
        if ((p.first == a && p.second == b) || (p.first == b && p.second == a)) return &p;
    return nullptr;
}

bool TriggerTracker::Overlapping(const Pair& pair) const {
    return pair.touching > 0 && Live(pair.firstRef) && Live(pair.secondRef);
}

bool TriggerTracker::Told(const Pair& pair) { return pair.toldFirst || pair.toldSecond; }

void TriggerTracker::DispatchChanges() {
    ++depth_;
    // Handlers may switch colliders off (which dispatches their exits at once) but cannot add
    // pairs: those begin only inside a step. Indices stay valid until Forget.
    for (size_t i = 0; i < pairs_.size(); ++i) {
        if (!pairs_[i].changed) continue;
        pairs_[i].changed = false;
        const bool overlapping = Overlapping(pairs_[i]);
        if (overlapping && !Told(pairs_[i])) Enter(i);
        else if (!overlapping && Told(pairs_[i])) Exit(i);
    }
    if (--depth_ == 0) Forget();
}

void TriggerTracker::DispatchLostPairs() {
    ++depth_;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        // Only a party leaving the simulation counts here. A collider being rebuilt is still
        // live; whether it still overlaps is settled after the next step.
        if (!Told(p) || (Live(p.firstRef) && Live(p.secondRef))) continue;
        if (silent_) p.toldFirst = p.toldSecond = false;
        else Exit(i);
    }
    if (--depth_ == 0) Forget();
}

void TriggerTracker::Enter(size_t index) {
    pairs_[index].toldFirst = true;
    Deliver(pairs_[index].first, pairs_[index].second, true);
    // The first party's handlers may have ended the overlap (and been told so).
    if (!pairs_[index].toldFirst || !Overlapping(pairs_[index])) return;
    pairs_[index].toldSecond = true;
    Deliver(pairs_[index].second, pairs_[index].first, true);
}

void TriggerTracker::Exit(size_t index) {
    Pair& p = pairs_[index];
    const bool toFirst = p.toldFirst && Live(p.firstRef) && p.secondRef;
    const bool toSecond = p.toldSecond && Live(p.secondRef) && p.firstRef;
    p.toldFirst = p.toldSecond = false;
    Collider2D* first = p.first;
    Collider2D* second = p.second;
    const Ref<Collider2D> secondRef = p.secondRef;
    if (toFirst) Deliver(first, second, false);
    if (toSecond && Live(secondRef)) Deliver(second, first, false);
}

void TriggerTracker::Forget() {
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [](const Pair& p) {
                                    if (p.touching > 0 || Told(p)) return false;
                                    if (p.firstRef) --p.first->trackedPairs_;
                                    if (p.secondRef) --p.second->trackedPairs_;
                                    return true;
                                }),
                 pairs_.end());
}

void TriggerTracker::Deliver(Collider2D* receiver, Collider2D* other, bool enter) {
    // The collider's own object first, then the object of the body it belongs to.
    const Ref<GameObject> own(receiver->gameObject());
    Rigidbody2D* rb = receiver->attachedRigidbody();
    const Ref<GameObject> bodyObject(rb && rb->gameObject() != receiver->gameObject() ? rb->gameObject() : nullptr);
    const Ref<Collider2D> otherRef(other);
    if (own) DeliverTo(own, other, enter);
    if (bodyObject && otherRef) DeliverTo(bodyObject, other, enter);
}

}  // namespace upshot
