#pragma once
// A shared_ptr that threads replace atomically: std::atomic<std::shared_ptr<T>> where the C++
// library has it. The browser build's library (libc++ 13) does not; there the same three
// operations go through the older atomic functions for shared_ptr.
#include <atomic>
#include <memory>

namespace upshot {

#if defined(__cpp_lib_atomic_shared_ptr)
template <class T>
using AtomicShared = std::atomic<std::shared_ptr<T>>;
#else
template <class T>
class AtomicShared {
public:
    std::shared_ptr<T> load() const { return std::atomic_load(&value_); }
    void store(std::shared_ptr<T> value) { std::atomic_store(&value_, std::move(value)); }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return std::atomic_compare_exchange_weak(&value_, &expected, std::move(desired));
    }

private:
    std::shared_ptr<T> value_;
};
#endif

}  // namespace upshot
