#include "ui/SettingControls.h"

#include <cmath>

#include "core/AudioMgr.h"
#include "core/PlayerSettings.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Image.h"

namespace upshot {

UPSHOT_REFLECT(SettingSlider) {
    t.Field("key", &SettingSlider::key);
    t.Field("lower", &SettingSlider::lower);
    t.Field("raise", &SettingSlider::raise);
    t.Field("fill", &SettingSlider::fill);
    t.Field("valueText", &SettingSlider::valueText);
    t.Field("step", &SettingSlider::step);
    t.Method("Step", &SettingSlider::Step);
    t.Method("Refresh", &SettingSlider::Refresh);
}

UPSHOT_REFLECT(SettingSwitch) {
    t.Field("key", &SettingSwitch::key);
    t.Field("button", &SettingSwitch::button);
    t.Field("stateText", &SettingSwitch::stateText);
    t.Field("sprites", &SettingSwitch::sprites);
    t.Method("Toggle", &SettingSwitch::Toggle);
    t.Method("Refresh", &SettingSwitch::Refresh);
}

UPSHOT_REFLECT(SettingChoice) {
    t.Field("key", &SettingChoice::key);
    t.Field("button", &SettingChoice::button);
    t.Field("valueText", &SettingChoice::valueText);
    t.Method("Next", &SettingChoice::Next);
    t.Method("Refresh", &SettingChoice::Refresh);
}

namespace {
// The panel's buttons answer like the pause menu's: with the click effect, at the new volume.
void Click() {
    AudioMgr::Instance()->SetSound("UI", true);
}
}  // namespace

void SettingSlider::Awake() {
    if (lower) lower->onClick.AddListener([this] { Step(-1); });
    if (raise) raise->onClick.AddListener([this] { Step(1); });
}

void SettingSlider::Step(int steps) {
    // Whole steps, so ten presses always reach the end exactly.
    const float steps_now = std::round(PlayerSettings::Value(key) / step);
    PlayerSettings::SetValue(key, (steps_now + static_cast<float>(steps)) * step);
    Refresh();
    Click();
}

void SettingSlider::Refresh() {
    const float value = PlayerSettings::Value(key);
    if (fill) {
        fill->SetAnchorMax({value, 1});
        fill->SetOffsetMax({0, 0});
        fill->gameObject()->SetActive(value > 0);
    }
    if (valueText) valueText->text = std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
    if (lower) lower->interactable = value > 0;
    if (raise) raise->interactable = value < 1;
}

void SettingSwitch::Awake() {
    if (button) button->onClick.AddListener([this] { Toggle(); });
}

void SettingSwitch::Toggle() {
    PlayerSettings::SetSwitch(key, !PlayerSettings::Switch(key));
    Refresh();
    Click();
}

void SettingSwitch::Refresh() {
    const bool on = PlayerSettings::Switch(key);
    if (stateText) stateText->text = on ? "开" : "关";
    const size_t look = on ? 1 : 0;
    if (button && look < sprites.size())
        if (auto* image = button->GetComponent<Image>()) image->sprite = sprites[look];
}

void SettingChoice::Awake() {
    if (button) button->onClick.AddListener([this] { Next(); });
}

void SettingChoice::Next() {
    const int count = static_cast<int>(PlayerSettings::Options(key).size());
    if (count > 0) PlayerSettings::SetChoice(key, (PlayerSettings::Choice(key) + 1) % count);
    Refresh();
    Click();
}

void SettingChoice::Refresh() {
    const std::vector<std::string> options = PlayerSettings::Options(key);
    const int chosen = PlayerSettings::Choice(key);
    if (valueText && chosen >= 0 && chosen < static_cast<int>(options.size())) valueText->text = options[chosen];
}

}  // namespace upshot
