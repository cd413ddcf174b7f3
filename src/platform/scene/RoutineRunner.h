#pragma once
// Keeps the running timed routines of a world and resumes each when its wait is over.
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace upshot {

class Component;

class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();

    /// Runs `routine` now up to its first wait and keeps it if it is not done yet.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    /// Resumes every routine whose wait is over (once per frame, after Update).
    void Tick();
    void Clear();
    size_t runningCount() const;

private:
    struct Entry {
        RoutineId id;
        Ref<Component> owner;
        Routine::Handle handle;
        bool stopped;
    };
    static bool IsDue(const Routine::promise_type& p);
    void Compact();

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace upshot
