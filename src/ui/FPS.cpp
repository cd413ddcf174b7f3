#include "ui/FPS.h"

#include "core/PlayerSettings.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(FPS) {
    t.Field("isHigh", &FPS::isHigh);
    t.Field("text", &FPS::text);
    t.Method("SwitchRate", &FPS::SwitchRate);
}

// The switch starts as the player left it (high by default) and follows the settings panel.
void FPS::Awake() {
    isHigh = PlayerSettings::Switch(PlayerSettings::kHighFrameRate);
    PlayerSettings::ApplyFrameRate(isHigh);
    ShowState();
}

void FPS::Update() {
    if (isHigh == PlayerSettings::Switch(PlayerSettings::kHighFrameRate)) return;
    isHigh = !isHigh;
    ShowState();
}

void FPS::SwitchRate() {
    isHigh = !isHigh;
    PlayerSettings::SetSwitch(PlayerSettings::kHighFrameRate, isHigh);
    ShowState();
}

void FPS::ShowState() {
    if (text) text->text = isHigh ? "高帧率: 开" : "高帧率: 关";
}

}  // namespace upshot
