/*
 * Holds one shared clock state that the getters read and the frame loop advances. BeginFrame sets
 * both deltas and adds them to the running totals, EndFrame counts the frame and closes it, and
 * SetInFixedStep brackets physics steps in between. The totals are doubles, so small steps still
 * add up after a long run.
 */
#include "platform/scene/Time.h"

#include <algorithm>

namespace upshot {
namespace {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.005f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;
    double realtime = 0;
    long frameCount = 0;
    bool inFixedStep = false;
    bool inFrame = false;
    int targetFrameRate = 144;
};
TimeState& S() {
    static TimeState state;
    return state;
}
}  // namespace

// Inside a fixed step the same call returns the physics step, so code shared by both kinds of
// update needs no switch.
float Time::deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { S().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = std::max(scale, 0.0f); }
float Time::maximumDeltaTime() { return S().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { S().maximumDeltaTime = std::max(seconds, 0.001f); }
float Time::time() { return static_cast<float>(S().time); }
float Time::unscaledTime() { return static_cast<float>(S().realtime); }
double Time::timeAsDouble() { return S().time; }
double Time::realtimeAsDouble() { return S().realtime; }
long Time::frameCount() { return S().frameCount; }
bool Time::inFixedTimeStep() { return S().inFixedStep; }
bool Time::frameInProgress() { return S().inFrame; }
int Time::targetFrameRate() { return S().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

float Time::BeginFrame(float realSeconds) {
    TimeState& s = S();
    s.inFrame = true;
    s.unscaledDeltaTime = std::max(realSeconds, 0.0f);
    // A long stall (a debugger, a dragged window) must not explode into hundreds of physics steps.
    s.deltaTime = std::min(s.unscaledDeltaTime, s.maximumDeltaTime) * s.timeScale;
    s.time += s.deltaTime;
    s.realtime += s.unscaledDeltaTime;
    return s.deltaTime;
}

void Time::EndFrame() {
    ++S().frameCount;
    S().inFrame = false;
}
void Time::SetInFixedStep(bool inside) { S().inFixedStep = inside; }
void Time::Reset() { S() = TimeState{}; }

}  // namespace upshot
