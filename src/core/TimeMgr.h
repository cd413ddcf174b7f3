#pragma once
// Owns the value of the global time scale and writes it to the engine once per frame: 1 in play,
// 0.06 while the player aims, 0 while paused. It is the only game code that sets the time scale.
// A hold (a break's hit-stop) stops play for a few real hundredths of a second on top of that,
// only while the scale is 1: an aim or a pause already hold the game, and `time` keeps telling
// what play goes back to.
#include "core/MonoSingleton.h"

namespace upshot {

class TimeMgr : public MonoSingleton<TimeMgr> {
    UPSHOT_COMPONENT(TimeMgr, Component)
public:
    float time = 0;  ///< the time scale enforced from the next frame on

    void Init() override;
    void SetTime(float value) { time = value; }
    void SlowTime() { time = 0.06f; }
    void RestoreTime() { time = 1; }
    void Paused() { time = 0; }
    /// Holds play still for `realSeconds` of real time, if it runs at the normal pace now; a
    /// hold asked for during another keeps the longer of the two.
    void HoldBriefly(float realSeconds);
    bool holding() const { return holdLeft_ > 0; }

protected:
    void Update() override;

private:
    float holdLeft_ = 0;  ///< real s the hold still lasts
};

}  // namespace upshot
