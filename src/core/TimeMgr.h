#pragma once
// Owns the value of the global time scale and writes it to the engine once per frame: 1 in play,
// 0.06 while the player aims, 0 while paused. It is the only game code that sets the time scale.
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

protected:
    void Update() override;
};

}  // namespace upshot
