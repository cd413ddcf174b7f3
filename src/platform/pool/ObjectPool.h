#pragma once
// ObjectPool<T>: keeps released items for reuse instead of destroying and re-creating them.
// The owner says how an item is made, handed out, put away and destroyed:
//
//     ObjectPool<Item*> pool(create, onGet, onRelease, onDestroy, /*collectionCheck*/ true, 100,
//     500); Item* item = pool.Get();  // a kept item, or a new one pool.Release(item);       // put
//     away (kept), or destroyed when maxSize are already kept
//
// T is a cheap handle, usually a pointer. Kept items come back the latest first, or, for a queue,
// the oldest first. The pool never destroys items on its own destruction: call Clear() while the
// items can still be destroyed.
#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Log.h"

namespace upshot {

/// Which kept item Get hands out.
enum class PoolOrder {
    LatestFirst,  ///< the item released most recently (a stack)
    OldestFirst,  ///< the item kept longest (a queue)
};

template <typename T>
class ObjectPool {
public:
    using Create = std::function<T()>;
    using Action = std::function<void(T)>;

    /// `onGet`, `onRelease` and `onDestroy` may be empty. With `collectionCheck`, releasing an item
    /// the pool already keeps is refused. `defaultCapacity` items fit before the pool grows;
    /// at most `maxSize` (at least 1) are kept.
    ObjectPool(Create create, Action onGet, Action onRelease, Action onDestroy,
               bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000,
               PoolOrder order = PoolOrder::LatestFirst)
        : create_(std::move(create)),
          onGet_(std::move(onGet)),
          onRelease_(std::move(onRelease)),
          onDestroy_(std::move(onDestroy)),
          collectionCheck_(collectionCheck),
          maxSize_(ValidMaxSize(maxSize)),
          order_(order) {
        kept_.reserve(static_cast<size_t>(std::clamp(defaultCapacity, 0, maxSize_)));
    }

    /// A kept item (the latest or the oldest, by the pool's order), or a new one from the create
    /// callback; then onGet runs.
    T Get() {
        T item = kept_.empty() ? MakeItem() : TakeKept();
        if (onGet_) onGet_(item);
        return item;
    }

    /// Runs onRelease and keeps the item, or, when maxSize items are kept already, destroys it
    /// through onDestroy. With the collection check on, an item that is already kept is refused:
    /// one error line, false, and nothing else happens.
    bool Release(T item) {
        if (collectionCheck_ && std::find(kept_.begin(), kept_.end(), item) != kept_.end()) {
            Log::Error("Trying to release an object that has already been released to the pool.");
            return false;
        }
        if (onRelease_) onRelease_(item);
        if (CountInactive() < maxSize_) {
            kept_.push_back(item);
        } else {
            --countAll_;
            if (onDestroy_) onDestroy_(item);
        }
        return true;
    }

    /// Makes `count` items through the create callback and keeps them (onRelease runs on each), up
    /// to maxSize; an item the callback could not make (a null handle) is skipped.
    void Fill(int count) {
        for (int i = 0; i < count && CountInactive() < maxSize_; ++i) {
            T item = MakeItem();
            if constexpr (std::is_constructible_v<bool, T>)
                if (!static_cast<bool>(item)) {
                    --countAll_;
                    continue;
                }
            if (onRelease_) onRelease_(item);
            kept_.push_back(std::move(item));
        }
    }

    /// Whether the item is kept for reuse now.
    bool Keeps(const T& item) const {
        return std::find(kept_.begin(), kept_.end(), item) != kept_.end();
    }

    /// Destroys every kept item through onDestroy. Items handed out stay out (and still count).
    void Clear() {
        std::vector<T> items = std::move(kept_);
        kept_.clear();
        countAll_ -= static_cast<int>(items.size());
        if (onDestroy_)
            for (T& item : items) onDestroy_(item);
    }

    int CountAll() const { return countAll_; }  ///< made and not destroyed
    int CountInactive() const { return static_cast<int>(kept_.size()); }  ///< kept for reuse
    int CountActive() const { return countAll_ - CountInactive(); }       ///< handed out
    int maxSize() const { return maxSize_; }

private:
    T MakeItem() {
        ++countAll_;
        return create_();
    }
    T TakeKept() {
        if (order_ == PoolOrder::OldestFirst) {
            T item = std::move(kept_.front());
            kept_.erase(kept_.begin());
            return item;
        }
        T item = std::move(kept_.back());
        kept_.pop_back();
        return item;
    }
    static int ValidMaxSize(int maxSize) {
        if (maxSize >= 1) return maxSize;
        Log::Errorf("An object pool needs a maximum size of at least 1 (got {}); using 1", maxSize);
        return 1;
    }

    Create create_;
    Action onGet_;
    Action onRelease_;
    Action onDestroy_;
    bool collectionCheck_;
    int maxSize_;
    PoolOrder order_;
    int countAll_ = 0;
    std::vector<T> kept_;
};

}  // namespace upshot
