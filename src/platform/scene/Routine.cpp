/*
 * Records on the promise what a co_await is waiting for, and frees coroutine frames that a Routine
 * still owns. Each await_transform stores the kind of wait and its start frame before the
 * coroutine suspends; RoutineRunner::IsDue later reads both to decide when to resume.
 */
#include "platform/scene/Routine.h"

#include "platform/base/Log.h"
#include "platform/scene/Time.h"

namespace upshot {
namespace {
// A wait begun between frames belongs to the frame before: the coming frame may end it.
long WaitBeganIn() { return Time::frameCount() - (Time::frameInProgress() ? 0 : 1); }
}  // namespace

// Returning normally sends the coroutine to its final suspend point, so the runner sees done() and
// drops only this routine while the others go on.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Errorf("A timed routine failed: {}", e.what());
    } catch (...) {
        Log::Error("A timed routine failed");
    }
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::GameTime;
    // At game time 2.0 a wait of 0.5 seconds gives wakeAt 2.5.
    wakeAt = Time::timeAsDouble() + w.seconds;
    waitFrame = WaitBeganIn();
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealTime;
    wakeAt = Time::realtimeAsDouble() + w.seconds;
    waitFrame = WaitBeganIn();
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    waitFrame = WaitBeganIn();
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Condition;
    condition = std::move(w.condition);
    waitFrame = WaitBeganIn();
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace upshot
