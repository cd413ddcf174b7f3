#pragma once
// Where frame times come from: the real clock in the window (capped at the target frame rate) or
// a fixed step in headless runs and tests, so those runs are exactly repeatable.
namespace upshot {

class Clock {
public:
    virtual ~Clock() = default;
    /// Waits as needed and returns the real seconds the next frame covers.
    virtual float NextFrame() = 0;
};

/// Every frame lasts exactly `seconds` (default 1/144 s), and nothing waits.
class FixedClock : public Clock {
public:
    explicit FixedClock(float seconds = 1.0f / 144.0f) : seconds_(seconds) {}
    float NextFrame() override { return seconds_; }
    void SetStep(float seconds) { seconds_ = seconds; }
    float step() const { return seconds_; }

private:
    float seconds_;
};

/// Wall-clock frames; sleeps so the frame rate stays at or below Time::targetFrameRate, unless
/// `paces` is false because the host already calls the frames at its own rate (a browser).
class RealClock : public Clock {
public:
    explicit RealClock(bool paces = true);
    float NextFrame() override;

private:
    double last_;
    bool paces_;
};

}  // namespace upshot
