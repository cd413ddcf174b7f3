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
/// `paces` is false because the host already calls the frames at its own rate (a browser). While
/// calm, frames come at `calmRate` at most (the display's refresh): a game that starts at 144
/// frames a second need not draw a still menu faster than the screen shows it. Ambient frames
/// come at a third of that (20 a second for a 60 Hz display): a star twinkling on a menu nobody
/// touches reads as well at that rate, and each frame shown costs the processor.
class RealClock : public Clock {
public:
    explicit RealClock(bool paces = true, int calmRate = 60);
    float NextFrame() override;
    /// Calm frames: nothing new was shown last frame, or the game's clock stands still (paused).
    void SetCalm(bool calm) { calm_ = calm; }
    /// Ambient frames: only small things moved last frame, and the player touched nothing lately.
    void SetAmbient(bool ambient) { ambient_ = ambient; }
    /// The frames a second NextFrame keeps to now (0: no limit).
    int pace() const;

private:
    double last_;
    bool paces_;
    int calmRate_;
    bool calm_ = false;
    bool ambient_ = false;
};

}  // namespace upshot
