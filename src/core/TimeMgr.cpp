#include "core/TimeMgr.h"

#include <algorithm>

#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"

namespace upshot {

UPSHOT_REFLECT(TimeMgr) {
    t.Field("time", &TimeMgr::time);
    t.Method("SetTime", &TimeMgr::SetTime);
    t.Method("SlowTime", &TimeMgr::SlowTime);
    t.Method("RestoreTime", &TimeMgr::RestoreTime);
    t.Method("Paused", &TimeMgr::Paused);
}

void TimeMgr::Init() {
    MonoSingleton::Init();
    time = 1;
    holdLeft_ = 0;
}

void TimeMgr::HoldBriefly(float realSeconds) {
    if (time != 1) return;
    holdLeft_ = std::max(holdLeft_, realSeconds);
    Time::SetTimeScale(0);  // from the next frame: the break's own frame is already under way
}

void TimeMgr::Update() {
    if (holdLeft_ > 0 && time == 1) {
        holdLeft_ -= Time::unscaledDeltaTime();
        if (holdLeft_ > 0) {
            Time::SetTimeScale(0);
            return;
        }
    }
    holdLeft_ = 0;
    Time::SetTimeScale(time);
}

}  // namespace upshot
