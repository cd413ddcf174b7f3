#pragma once
// Timed routines as C++20 coroutines. A routine is an operation that waits and resumes:
//
//     Routine Blink() {
//         co_await WaitForSeconds{0.5f};   // game time: slows down and stops with the time scale
//         co_await NextFrame{};            // resumes in the next frame
//     }
//     StartRoutine(Blink());
//
// Routines are resumed by the frame loop after every Update, on the game thread.
#include <cstdint>
#include <exception>
#include <functional>
#include "platform/scene/Coroutine.h"

namespace upshot {

using RoutineId = uint64_t;

struct WaitForSeconds {
    float seconds;
};  ///< game (scaled) seconds
struct WaitForSecondsRealtime {
    float seconds;
};                    ///< real seconds, unaffected by the time scale
struct NextFrame {};  ///< until the next frame
struct WaitUntil {
    std::function<bool()> condition;
};  ///< tested once per frame

enum class WaitKind { None, NextFrame, GameTime, RealTime, Condition };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;   ///< game or real time at which the wait ends
        long waitFrame = 0;  ///< frame in which the wait began; never resume in it
        std::function<bool()> condition;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(co::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitUntil w);
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Gives up ownership of the coroutine (the runner owns it from then on).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

}  // namespace upshot
