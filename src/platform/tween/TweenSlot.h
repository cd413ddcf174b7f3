#pragma once
// TweenSlot: one running tween as the tween system keeps it. Slots are reused: a finished
// tween's slot takes the next tween, and the serial tells the two apart.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenDriver.h"

namespace upshot {

struct TweenSlot {
    uint64_t serial = 0;  ///< the tween's, unique for the run; 0 while the slot is free
    std::unique_ptr<TweenDriver> driver;
    Ref<Object> target;
    bool hasTarget = false;
    float duration = 0;  ///< seconds
    float elapsed = 0;   ///< seconds
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool started = false;
    long firstFrame = 0;  ///< the frame of its first step
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    /// Still running: in use, and its target (if it has one) still exists.
    bool live() const { return serial != 0 && (!hasTarget || target.get()); }
};

}  // namespace upshot
