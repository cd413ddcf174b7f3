#pragma once
// One slot of the event bus: an ordered list of handlers (target object + operation). The list
// is never changed in place: subscribe and unsubscribe build a new list and install it with a
// compare-and-swap, so a raise that is under way keeps calling the list it started with.
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace upshot {

template <typename Signature>
class GameEvent;

template <typename R, typename... Args>
class GameEvent<R(Args...)> {
public:
    /// Appends `method` of `target`; the same handler may be subscribed more than once.
    template <typename T>
    void Subscribe(T* target, R (T::*method)(Args...)) {
        Handler h = Make(target, method);
        Replace([&](const List& current) {
            auto next = std::make_shared<List>(current);
            next->push_back(h);
            return next;
        });
    }

    /// Removes the last occurrence of that handler; unknown handlers are no error.
    template <typename T>
    void Unsubscribe(T* target, R (T::*method)(Args...)) {
        const Handler h = Make(target, method);
        Replace([&](const List& current) -> std::shared_ptr<List> {
            for (size_t i = current.size(); i-- > 0;)
                if (current[i].Same(h)) {
                    auto next = std::make_shared<List>(current);
                    next->erase(next->begin() + static_cast<long>(i));
                    return next;
                }
            return nullptr;  // nothing to change
        });
    }

    /// Calls every handler of the list as it is now, in subscription order; returns the last
    /// handler's result (a default value when there are none).
    R Raise(Args... args) const {
        const std::shared_ptr<const List> list = slot_.load();
        if constexpr (std::is_void_v<R>) {
            if (list)
                for (const Handler& h : *list) h.call(args...);
        } else {
            R result{};
            if (list)
                for (const Handler& h : *list) result = h.call(args...);
            return result;
        }
    }

    size_t HandlerCount() const {
        const auto list = slot_.load();
        return list ? list->size() : 0;
    }
    void Clear() { slot_.store(nullptr); }

private:
    struct Handler {
        const void* target;
        unsigned char method[sizeof(void (GameEvent::*)())];  // the member pointer's bytes: identity
        std::function<R(Args...)> call;
        bool Same(const Handler& o) const { return target == o.target && std::memcmp(method, o.method, sizeof method) == 0; }
    };
    using List = std::vector<Handler>;

    template <typename T>
    static Handler Make(T* target, R (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(Handler::method), "member pointer too large");
        Handler h{target, {}, [target, method](Args... a) -> R { return (target->*method)(a...); }};
        std::memcpy(h.method, &method, sizeof(method));
        return h;
    }

    template <typename Build>
    void Replace(Build build) {
        std::shared_ptr<const List> current = slot_.load();
        for (;;) {
            std::shared_ptr<List> next = build(current ? *current : List{});
            if (!next) return;
            std::shared_ptr<const List> installed = next->empty() ? nullptr : std::shared_ptr<const List>(next);
            if (slot_.compare_exchange_weak(current, installed)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> slot_;
};

}  // namespace upshot
