#include "ui/FPS.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"

namespace upshot {

UPSHOT_REFLECT(FPS) {
    t.Field("isHigh", &FPS::isHigh);
    t.Field("text", &FPS::text);
    t.Method("SwitchRate", &FPS::SwitchRate);
}

void FPS::Awake() {
    isHigh = false;
    SwitchRate();
}

void FPS::SwitchRate() {
    isHigh = !isHigh;
    Time::SetTargetFrameRate(isHigh ? 144 : 60);
    Time::SetFixedDeltaTime(isHigh ? 0.005f : 0.02f);
    if (text) text->text = isHigh ? "高帧率: 开" : "高帧率: 关";
}

}  // namespace upshot
