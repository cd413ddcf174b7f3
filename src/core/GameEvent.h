#pragma once
// One slot of the event bus: an ordered list of handlers (target object + operation). The list
// is never changed in place: subscribe and unsubscribe build a new list and install it with a
// compare-and-swap, so a raise that is under way keeps calling the list it started with.
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/base/AtomicShared.h"

namespace upshot {

template <typename Signature>
class GameEvent;

template <typename R, typename... Args>
class GameEvent<R(Args...)> {
public:
    /// Appends `method` of `target`; the same handler may be subscribed more than once.
    template <typename T>
    void Subscribe(T* target, R (T::*method)(Args...)) {
        const Handler h = Make(target, method);
        Replace([&](const List& current, List& next) {
            next.assign(current.begin(), current.end());
            next.push_back(h);
            return true;
        });
    }

    /// Removes the last occurrence of that handler; unknown handlers are no error.
    template <typename T>
    void Unsubscribe(T* target, R (T::*method)(Args...)) {
        const Handler h = Make(target, method);
        Replace([&](const List& current, List& next) {
            for (size_t i = current.size(); i-- > 0;)
                if (current[i].Same(h)) {
                    next.assign(current.begin(), current.end());
                    next.erase(next.begin() + static_cast<long>(i));
                    return true;
                }
            return false;  // nothing to change
        });
    }

    /// Calls every handler of the list as it is now, in subscription order; returns the last
    /// handler's result (a default value when there are none).
    R Raise(Args... args) const {
        const std::shared_ptr<const List> list = slot_.load();
        if constexpr (std::is_void_v<R>) {
            if (list)
                for (const Handler& h : *list) h.Call(args...);
        } else {
            R result{};
            if (list)
                for (const Handler& h : *list) result = h.Call(args...);
            return result;
        }
    }

    size_t HandlerCount() const {
        const auto list = slot_.load();
        return list ? list->size() : 0;
    }
    void Clear() { slot_.store(nullptr); }

private:
    /// A plain record (no heap of its own), so copying a list is one block copy.
    struct Handler {
        void* target;
        unsigned char method[sizeof(void (GameEvent::*)())];  // the member pointer's bytes: identity
        R (*invoke)(void* target, const unsigned char* method, Args... args);
        bool Same(const Handler& o) const { return target == o.target && std::memcmp(method, o.method, sizeof method) == 0; }
        R Call(Args... args) const { return invoke(target, method, args...); }
    };
    using List = std::vector<Handler>;

    template <typename T>
    static Handler Make(T* target, R (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(Handler::method), "member pointer too large");
        Handler h{target, {}, [](void* object, const unsigned char* bytes, Args... a) -> R {
                      R (T::*m)(Args...);
                      std::memcpy(&m, bytes, sizeof m);
                      return (static_cast<T*>(object)->*m)(a...);
                  }};
        std::memcpy(h.method, &method, sizeof(method));
        return h;
    }

    /// `build(current, next)` fills `next` from `current` and says whether anything changed.
    template <typename Build>
    void Replace(Build build) {
        static const List kNone;
        std::shared_ptr<const List> current = slot_.load();
        std::shared_ptr<List> next = TakeSpare();
        for (;;) {
            if (!build(current ? *current : kNone, *next)) {
                KeepSpare(std::move(next));
                return;
            }
            std::shared_ptr<const List> installed = next->empty() ? nullptr : std::shared_ptr<const List>(next);
            if (slot_.compare_exchange_weak(current, installed)) {
                if (!installed) KeepSpare(std::move(next));
                // The list we replaced: once no raise holds it, it can carry a later change.
                KeepSpare(std::const_pointer_cast<List>(std::move(current)));
                return;
            }
        }
    }

    // Lists retired by this thread that nobody reads any more, refilled by its next changes: a
    // steady stream of subscribes and unsubscribes (pooled objects coming and going) then
    // allocates nothing once the lists have grown to their size.
    static constexpr size_t kMaxSpares = 4;
    static std::vector<std::shared_ptr<List>>& Spares() {
        thread_local std::vector<std::shared_ptr<List>> spares;
        return spares;
    }
    static std::shared_ptr<List> TakeSpare() {
        auto& spares = Spares();
        if (spares.empty()) return std::make_shared<List>();
        std::shared_ptr<List> list = std::move(spares.back());
        spares.pop_back();
        return list;
    }
    static void KeepSpare(std::shared_ptr<List> list) {
        auto& spares = Spares();
        if (!list || list.use_count() != 1 || spares.size() >= kMaxSpares) return;
        if (spares.capacity() < kMaxSpares) spares.reserve(kMaxSpares);
        list->clear();
        spares.push_back(std::move(list));
    }

    AtomicShared<const List> slot_;
};

}  // namespace upshot
