#pragma once
// The settings panel's controls. Each names the player setting it shows by key (PlayerSettings),
// wires its own buttons and shows the current value whenever it becomes active, so a new control
// is one more row in the panel's template.
#include <string>
#include <vector>

#include "platform/render/SpriteAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace upshot {

/// A volume in steps of a tenth: lower and raise buttons, a bar filled to the value, a percentage.
/// A tap on the bar (or a drag along it, let go there) sets the step nearest to where it lands.
class SettingSlider : public Component {
    UPSHOT_COMPONENT(SettingSlider, Component)
public:
    std::string key;  ///< e.g. "musicVolume"
    Ref<Button> lower;
    Ref<Button> raise;
    Ref<RectTransform> fill;   ///< stretched from the bar's left edge to the value
    Ref<RectTransform> track;  ///< the bar: its left edge is 0, its right edge 1
    Ref<Button> bar;           ///< takes the pointer over the bar (a little larger than it)
    Ref<Text> valueText;       ///< "80%"
    float step = 0.1f;

    void Step(int steps);  ///< changes the value by `steps` steps, applies and saves it
    /// Sets the step nearest to where `screenPoint` (pixels) lies along the bar, applied and saved.
    void SetAt(Vector2 screenPoint);
    void Refresh();  ///< shows the setting's current value

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
};

/// An on/off switch: one button showing "开" or "关" with the matching look.
class SettingSwitch : public Component {
    UPSHOT_COMPONENT(SettingSwitch, Component)
public:
    std::string key;  ///< e.g. "fullscreen"
    Ref<Button> button;
    Ref<Text> stateText;
    std::vector<SpriteAsset> sprites;  ///< [0] off, [1] on

    void Toggle();  ///< flips the setting, applies and saves it
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
};

/// One of a few options (the language): a button showing the option in force; each press moves
/// to the next, round to the first after the last.
class SettingChoice : public Component {
    UPSHOT_COMPONENT(SettingChoice, Component)
public:
    std::string key;  ///< e.g. "language"
    Ref<Button> button;
    Ref<Text> valueText;

    void Next();  ///< the next option, applied and saved
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
};

/// A short text the player types (the display name on the board): a button showing the text;
/// pressing it starts the typing, and Enter or a second press keeps what was typed, Escape
/// drops it. Characters a name may not hold are not taken; spaces at either end are dropped.
class SettingText : public Component {
    UPSHOT_COMPONENT(SettingText, Component)
public:
    std::string key;  ///< e.g. "displayName"
    Ref<Button> button;
    Ref<Text> valueText;
    std::vector<SpriteAsset> sprites;  ///< [0] showing, [1] being typed
    bool editing = false;
    std::string draft;      ///< the text being typed
    int editingSince = -1;  ///< the frame the typing began

    void Toggle();  ///< starts the typing, or keeps what was typed
    void Keep();
    void Drop();
    void Refresh();
    /// `draft` with `typed` added where a name may take it, up to its length.
    static std::string Typed(std::string draft, const std::string& typed);
    /// `text` without its last character.
    static std::string WithoutLast(std::string text);

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override { Refresh(); }
    void OnDisable() override;
};

}  // namespace upshot
