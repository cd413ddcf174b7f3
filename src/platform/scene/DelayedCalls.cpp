/*
 * Queues no-argument methods by name and runs them from Tick once game time reaches their due
 * time. A cancel only marks an entry, and Tick removes the marked ones in one pass after its loop,
 * so a called method may add or cancel calls without shifting the indices in use.
 */
#include "platform/scene/DelayedCalls.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Time.h"

namespace upshot {

DelayedCalls::DelayedCalls() { entries_.reserve(256); }

bool DelayedCalls::Add(Component* owner, std::string_view method, float delay, float repeatRate) {
    const MethodInfo* m = owner->GetType().FindMethod(method);
    if (!m || m->arity != 0) {
        Log::Errorf("{} has no method {} to call later", owner->GetType().name, method);
        return false;
    }
    // A negative delay counts as zero. Even then the method is not run here: it waits for the next
    // Tick to reach it.
    entries_.push_back({Ref<Component>(owner), m, Time::timeAsDouble() + std::max(delay, 0.0f),
                        repeatRate, false});
    return true;
}

void DelayedCalls::Cancel(const Component* owner) {
    for (Entry& e : entries_)
        if (e.owner.raw() == owner) e.cancelled = true;
}

void DelayedCalls::Cancel(const Component* owner, std::string_view method) {
    for (Entry& e : entries_)
        if (e.owner.raw() == owner && e.method->name == method) e.cancelled = true;
}

bool DelayedCalls::IsPending(const Component* owner, std::string_view method) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner.get() == owner && e.method->name == method;
    });
}

void DelayedCalls::Tick() {
    // Calls added by a running method land beyond this count, so they wait for the next Tick even
    // with no delay.
    const size_t count = entries_.size();
    static const Json kNoArgs = Json::array();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled) continue;
        Component* owner = entries_[i].owner.get();
        if (!owner) {
            entries_[i].cancelled = true;
            continue;
        }
        if (Time::timeAsDouble() < entries_[i].due - 1e-9) continue;
        const MethodInfo* method = entries_[i].method;
        // The entry is settled before the call, so a one-shot is no longer pending while its
        // method runs. A repeat counts from its old due time, not from now, and so does not drift:
        // due at 2.0 with rate 0.5 but run at 2.1, it is next due at 2.5.
        if (entries_[i].repeatRate > 0)
            entries_[i].due += entries_[i].repeatRate;
        else
            entries_[i].cancelled = true;
        ReadContext ctx{"delayed call", method->name, {}, {}};
        method->call(*owner, kNoArgs, ctx);  // may add calls; entries_ is indexed again after
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.cancelled; }),
                   entries_.end());
}

}  // namespace upshot
