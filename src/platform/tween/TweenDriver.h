#pragma once
// TweenDriver: what a tween changes. The tween system owns the timing (duration, ease, time
// base, callbacks); a driver turns the eased share of the way into a value and writes it.
namespace upshot {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    /// The tween's first step: read the start value.
    virtual void Begin() = 0;
    /// Writes the value at `eased` (0 at the start, 1 at the end; overshooting eases go beyond).
    virtual void Apply(float eased) = 0;
};

}  // namespace upshot
