/*
 * Owns the coroutine handles of started routines and resumes them as their waits end. Start runs a
 * routine to its first wait, and Tick later resumes those that are due. Stopping, finishing or
 * losing the owner only marks an entry. Compact then destroys the marked coroutines, outside
 * Tick's loop, so that its indices stay valid.
 */
#include "platform/scene/RoutineRunner.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Time.h"

namespace upshot {

RoutineRunner::RoutineRunner() { entries_.reserve(256); }
RoutineRunner::~RoutineRunner() { Clear(); }

RoutineId RoutineRunner::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    // Ids start at 1, so the 0 for an empty routine matches no entry in Stop.
    if (!h) return 0;
    const RoutineId id = nextId_++;
    entries_.push_back({id, Ref<Component>(owner), h, false});
    h.resume();  // runs to its first wait, as a started routine does
    if (h.done()) {
        // Mark rather than erase: Start may be called from inside Tick's loop.
        for (Entry& e : entries_)
            if (e.id == id) e.stopped = true;
        if (!ticking_) Compact();
    }
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (Entry& e : entries_)
        if (e.id == id) e.stopped = true;
}

void RoutineRunner::StopAll(const Component* owner) {
    // Compares the raw pointer, so entries of an owner that is already destroyed still match.
    for (Entry& e : entries_)
        if (e.owner.raw() == owner) e.stopped = true;
}

bool RoutineRunner::IsDue(const Routine::promise_type& p) {
    // A wait begun in frame 10 can end in frame 11 at the earliest.
    if (Time::frameCount() <= p.waitFrame) return false;  // never in the frame the wait began
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        // The tolerance absorbs rounding: with wakeAt 2.0, a time of 1.9999999995 already counts
        // as due.
        case WaitKind::GameTime: return Time::timeAsDouble() >= p.wakeAt - 1e-9;
        case WaitKind::RealTime: return Time::realtimeAsDouble() >= p.wakeAt - 1e-9;
        case WaitKind::Condition: return !p.condition || p.condition();
    }
    return true;
}

void RoutineRunner::Tick() {
    ++ticking_;
    // Routines started during this pass lie beyond count and wait for the next Tick.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped) continue;
        if (!entries_[i].owner) {
            entries_[i].stopped = true;
            continue;
        }
        Routine::Handle h = entries_[i].handle;
        if (!IsDue(h.promise())) continue;
        h.resume();  // may start or stop routines; entries_ may grow, so index again after
        if (h.done()) entries_[i].stopped = true;
    }
    --ticking_;
    Compact();
}

void RoutineRunner::Compact() {
    auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return !e.stopped; });
    // Entry holds a bare handle, so erasing it without destroy would leak the coroutine frame.
    for (auto it = dead; it != entries_.end(); ++it) it->handle.destroy();
    entries_.erase(dead, entries_.end());
}

void RoutineRunner::Clear() {
    for (Entry& e : entries_) e.handle.destroy();
    entries_.clear();
}

size_t RoutineRunner::runningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace upshot
