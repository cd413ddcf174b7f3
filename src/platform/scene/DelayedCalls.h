#pragma once
// Delayed calls by name: a component's callable method, looked up in its reflection table, run
// after a delay in game time (and optionally repeated). They run while the object is inactive;
// only the component's destruction or a cancel drops them.
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"

namespace upshot {

class Component;
struct MethodInfo;

class DelayedCalls {
public:
    DelayedCalls();
    /// False (and an error line) when the component has no callable method of that name.
    bool Add(Component* owner, std::string_view method, float delay, float repeatRate);
    void Cancel(const Component* owner);
    void Cancel(const Component* owner, std::string_view method);
    bool IsPending(const Component* owner, std::string_view method) const;
    /// Runs every call that is due (once per frame, after Update).
    void Tick();
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<Component> owner;
        const MethodInfo* method;
        double due;
        float repeatRate;
        bool cancelled;
    };
    std::vector<Entry> entries_;
};

}  // namespace upshot
