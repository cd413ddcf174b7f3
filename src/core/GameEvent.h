#pragma once
// One slot of the event bus: an ordered list of handlers (target object + operation). A raise
// calls the list as it was when the raise began: a handler added during it is not called, one
// removed during it still is. The list is shared with the raises under way; a change while
// none holds it is made in place (the thousands of pooled objects that subscribe when they come
// out and unsubscribe when they go back then cost one append and one mark each), a change while
// a raise holds it goes to a fresh copy and the raise keeps the old one.
//
// Subscribe hands back a ticket naming that one subscription. Tickets rise with each subscribe
// and the list keeps subscription order (retired handlers keep theirs until compacted), so
// Unsubscribe(ticket) finds its handler by halving the list instead of searching thousands of
// handlers one by one, as a pooled object going back would.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace upshot {

template <typename Signature>
class GameEvent;

template <typename R, typename... Args>
class GameEvent<R(Args...)> {
public:
    /// Names one subscription; the default one names none.
    struct Ticket {
        uint64_t number = 0;
    };

    /// Appends `method` of `target`; the same handler may be subscribed more than once.
    template <typename T>
    Ticket Subscribe(T* target, R (T::*method)(Args...)) {
        Handler h = Make(target, method);
        std::lock_guard lock(mutex_);
        h.ticket = ++lastTicket_;
        List& list = Writable();
        list.handlers.push_back(h);
        ++list.live;
        return {h.ticket};
    }

    /// Removes the last occurrence of that handler; unknown handlers are no error.
    template <typename T>
    void Unsubscribe(T* target, R (T::*method)(Args...)) {
        const Handler h = Make(target, method);
        std::lock_guard lock(mutex_);
        if (list_) RetireAt(LastOccurrence(*list_, h));
    }

    /// Removes the subscription the ticket names, wherever it stands; one already removed (or
    /// cleared) is no error.
    void Unsubscribe(Ticket ticket) {
        std::lock_guard lock(mutex_);
        if (list_ && ticket.number != 0) RetireAt(PlaceOf(*list_, ticket.number));
    }

    /// Calls every handler of the list as it is now, in subscription order; returns the last
    /// handler's result (a default value when there are none).
    R Raise(Args... args) const {
        const std::shared_ptr<const List> list = Snapshot();
        if constexpr (std::is_void_v<R>) {
            if (list)
                for (const Handler& h : list->handlers)
                    if (h.Live()) h.Call(args...);
        } else {
            R result{};
            if (list)
                for (const Handler& h : list->handlers)
                    if (h.Live()) result = h.Call(args...);
            return result;
        }
    }

    size_t HandlerCount() const {
        std::lock_guard lock(mutex_);
        return list_ ? list_->live : 0;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        list_.reset();
    }

private:
    /// A plain record (no heap of its own), so copying a list is one block copy. A removed
    /// handler stays in its place, retired, until the list is compacted.
    struct Handler {
        void* target;
        unsigned char method[sizeof(void(GameEvent::*)())];  // the member pointer's bytes: identity
        R (*invoke)(void* target, const unsigned char* method, Args... args);
        uint64_t ticket = 0;  ///< rises along the list
        bool Live() const { return invoke != nullptr; }
        void Retire() { target = nullptr, invoke = nullptr; }
        bool Same(const Handler& o) const {
            return target == o.target && std::memcmp(method, o.method, sizeof method) == 0;
        }
        R Call(Args... args) const { return invoke(target, method, args...); }
    };
    struct List {
        std::vector<Handler> handlers;  // in subscription order, retired ones included
        size_t live = 0;
    };

    static constexpr size_t kNowhere = static_cast<size_t>(-1);
    static constexpr size_t kDeadBeforeCompacting = 32;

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

    static size_t LastOccurrence(const List& list, const Handler& h) {
        for (size_t i = list.handlers.size(); i-- > 0;)
            if (list.handlers[i].Live() && list.handlers[i].Same(h)) return i;
        return kNowhere;
    }

    static size_t PlaceOf(const List& list, uint64_t ticket) {
        const auto& all = list.handlers;
        const auto at = std::lower_bound(all.begin(), all.end(), ticket,
                                         [](const Handler& h, uint64_t t) { return h.ticket < t; });
        return at != all.end() && at->ticket == ticket && at->Live()
                   ? static_cast<size_t>(at - all.begin())
                   : kNowhere;
    }

    /// Retires the live handler at `at` of the current list (under the lock); kNowhere: none.
    void RetireAt(size_t at) {
        if (at == kNowhere) return;
        List& list = Writable();  // a copy keeps the places, so `at` still names the handler
        list.handlers[at].Retire();
        --list.live;
        if (list.handlers.size() - list.live > std::max(list.live, kDeadBeforeCompacting))
            Compact(list);
    }

    static void Compact(List& list) {
        auto& all = list.handlers;
        all.erase(
            std::remove_if(all.begin(), all.end(), [](const Handler& h) { return !h.Live(); }),
            all.end());
    }

    /// True when `list` is held here alone; no raise can take it meanwhile, since raises take
    /// it under the same lock. The fence orders the last raise's reads before our writes.
    static bool HeldAlone(const std::shared_ptr<List>& list) {
        if (list.use_count() != 1) return false;
        std::atomic_thread_fence(std::memory_order_acquire);
        return true;
    }

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex_);
        return list_;
    }

    /// The list to change (under the lock): the current one when no raise holds it, otherwise
    /// a copy that replaces it. The list a raise held is kept to carry the next such copy once
    /// that raise is over, so a change made during every raise allocates nothing once warm.
    List& Writable() {
        if (list_ && HeldAlone(list_)) return *list_;
        std::shared_ptr<List> next =
            spare_ && HeldAlone(spare_) ? std::move(spare_) : std::make_shared<List>();
        if (list_) {
            *next = *list_;
        } else {
            next->handlers.clear();
            next->live = 0;
        }
        spare_ = std::move(list_);
        list_ = std::move(next);
        return *list_;
    }

    mutable std::mutex mutex_;
    uint64_t lastTicket_ = 0;
    std::shared_ptr<List> list_;   // what the next raise reads; null before the first subscribe
    std::shared_ptr<List> spare_;  // a list a raise held when it was replaced
};

}  // namespace upshot
