/*
 * Hands the stored time scale to the engine on every Update, so a setter's value takes hold only
 * then.
 */
#include "core/TimeMgr.h"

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
    // The field starts at 0, which would freeze scaled time at the first Update.
    time = 1;
}

void TimeMgr::Update() { Time::SetTimeScale(time); }

}  // namespace upshot
