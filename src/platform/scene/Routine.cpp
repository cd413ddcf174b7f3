#include "platform/scene/Routine.h"

#include "platform/base/Log.h"
#include "platform/scene/Time.h"

namespace upshot {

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
    wakeAt = Time::timeAsDouble() + w.seconds;
    waitFrame = Time::frameCount();
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealTime;
    wakeAt = Time::realtimeAsDouble() + w.seconds;
    waitFrame = Time::frameCount();
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    waitFrame = Time::frameCount();
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Condition;
    condition = std::move(w.condition);
    waitFrame = Time::frameCount();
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
