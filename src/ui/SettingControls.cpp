/*
 * Connects the settings panel's controls to PlayerSettings. Slider, switch and choice hold no copy
 * of their value: a press writes the setting under the key, then Refresh reads it back and
 * redraws. The text control differs, as it gathers a draft over many frames, fed from Input in
 * Update, and writes it only when the typing ends in Keep. Both ways out of typing pass through
 * Drop, which gives up the text input again.
 */
#include "ui/SettingControls.h"

#include <algorithm>
#include <cmath>

#include "core/AudioMgr.h"
#include "core/DisplayName.h"
#include "core/PlayerSettings.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"

namespace upshot {

UPSHOT_REFLECT(SettingSlider) {
    t.Field("key", &SettingSlider::key);
    t.Field("lower", &SettingSlider::lower);
    t.Field("raise", &SettingSlider::raise);
    t.Field("fill", &SettingSlider::fill);
    t.Field("track", &SettingSlider::track);
    t.Field("bar", &SettingSlider::bar);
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

UPSHOT_REFLECT(SettingText) {
    t.Field("key", &SettingText::key);
    t.Field("button", &SettingText::button);
    t.Field("valueText", &SettingText::valueText);
    t.Field("sprites", &SettingText::sprites);
    t.Field("editing", &SettingText::editing);
    t.Field("draft", &SettingText::draft);
    t.Field("editingSince", &SettingText::editingSince);
    t.Method("Toggle", &SettingText::Toggle);
    t.Method("Refresh", &SettingText::Refresh);
}

namespace {
// The panel's buttons answer like the pause menu's: with the click effect, at the new volume.
void Click() { AudioMgr::Instance()->SetSound("UI", true); }
}  // namespace

void SettingSlider::Awake() {
    if (lower) lower->onClick.AddListener([this] { Step(-1); });
    if (raise) raise->onClick.AddListener([this] { Step(1); });
    // The pointer is read when the click fires, so a drag counts where it is let go.
    if (bar) bar->onClick.AddListener([this] { SetAt(Input::mousePosition().xy()); });
}

void SettingSlider::Step(int steps) {
    // Whole steps, so ten presses always reach the end exactly.
    const float steps_now = std::round(PlayerSettings::Value(key) / step);
    // With step 0.1 and a value of 0.7, one press up gives (7 + 1) * 0.1 = 0.8. The result is not
    // limited here; Refresh switches off the button that would lead past 0 or 1.
    PlayerSettings::SetValue(key, (steps_now + static_cast<float>(steps)) * step);
    Refresh();
    Click();
}

void SettingSlider::SetAt(Vector2 screenPoint) {
    if (!track) return;
    const Rect r = track->rect();
    // A track without width would mean a division by zero below.
    if (r.width <= 0) return;
    // The point is taken into the track's own space and measured from its left edge. With r.x =
    // -100, a width of 200 and a local x of 47, along is 147 / 200 = 0.735.
    const float along =
        (track->InverseTransformPoint({screenPoint.x, screenPoint.y, 0}).x - r.x) / r.width;
    // The clamp comes first because the bar takes presses a little outside the track. Then 0.735 /
    // 0.1 rounds to 7 steps, which stores 0.7.
    PlayerSettings::SetValue(key, std::round(std::clamp(along, 0.0f, 1.0f) / step) * step);
    Refresh();
    Click();
}

void SettingSlider::Refresh() {
    const float value = PlayerSettings::Value(key);
    if (fill) {
        // The right anchor is a fraction of the parent's width, so 0.8 ends the fill at 80% of it
        // at any size. The offset must be zero for the edge to sit exactly on that anchor.
        fill->SetAnchorMax({value, 1});
        fill->SetOffsetMax({0, 0});
        fill->gameObject()->SetActive(value > 0);
    }
    // Rounded, not cut off, so a float just below 0.7 still reads 70%.
    if (valueText)
        valueText->text = std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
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
    // A list too short for this state leaves the button's present image alone.
    if (button && look < sprites.size())
        if (auto* image = button->GetComponent<Image>()) image->sprite = sprites[look];
}

void SettingChoice::Awake() {
    if (button) button->onClick.AddListener([this] { Next(); });
}

void SettingChoice::Next() {
    const int count = static_cast<int>(PlayerSettings::Options(key).size());
    // With three options the last index, 2, goes to 3 % 3 = 0. The check on count keeps an empty
    // list from dividing by zero.
    if (count > 0) PlayerSettings::SetChoice(key, (PlayerSettings::Choice(key) + 1) % count);
    Refresh();
    Click();
}

void SettingChoice::Refresh() {
    const std::vector<std::string> options = PlayerSettings::Options(key);
    const int chosen = PlayerSettings::Choice(key);
    // An index outside the list leaves the old text standing.
    if (valueText && chosen >= 0 && chosen < static_cast<int>(options.size()))
        valueText->text = options[chosen];
}

void SettingText::Awake() {
    if (button) button->onClick.AddListener([this] { Toggle(); });
}

void SettingText::Toggle() {
    // Sounded before the branch, so starting and keeping both click.
    Click();
    if (editing) return Keep();
    editing = true;
    // Typing continues from the saved name, not from an empty line.
    draft = PlayerSettings::Text(key);
    editingSince = static_cast<int>(Time::frameCount());
    Input::SetTextWanted(true);
    Refresh();
}

// Trims, stores and ends the typing. "  Al Bo " has begin 2 and end 6, so five characters, "Al
// Bo", are kept, inner space included; a draft of spaces alone becomes empty. A refused name is
// logged and its draft is lost, since Drop follows either way.
void SettingText::Keep() {
    size_t begin = draft.find_first_not_of(' '), end = draft.find_last_not_of(' ');
    const std::string kept = begin == std::string::npos ? "" : draft.substr(begin, end - begin + 1);
    // What the typing lets through is a name the board takes: this is only a last guard.
    if (std::string problem = PlayerSettings::SetText(key, kept); !problem.empty())
        Log::Warning("The name \"" + kept + "\" is not kept: " + problem);
    Drop();
}

void SettingText::Drop() {
    // Cleared before Refresh, which would otherwise go on showing the draft and not the stored
    // name.
    editing = false;
    draft.clear();
    Input::SetTextWanted(false);
    Refresh();
}

void SettingText::Update() {
    if (!editing) return;
    // The press that began the typing may come with the Enter that made it.
    if (Time::frameCount() > editingSince && Input::GetKeyDown(KeyCode::Return)) return Keep();
    if (Input::GetKeyDown(KeyCode::Escape)) return Drop();
    std::string next = draft;
    // Backspace acts before this frame's new characters, so it removes one that was already there.
    if (Input::GetKeyDown(KeyCode::Backspace)) next = WithoutLast(next);
    next = Typed(next, Input::inputString());
    if (next == draft) return;
    draft = next;
    Refresh();
}

void SettingText::OnDisable() {
    // The panel closed while a name was typed: "返回" keeps it; Escape, which closes the panel
    // too, drops it.
    if (!editing) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        Drop();
    else
        Keep();
}

// Works on UTF-8, where bytes of the form 10xxxxxx continue a character. Each pass takes one whole
// character, so none is split by the length limit or by a refusal.
std::string SettingText::Typed(std::string text, const std::string& typed) {
    const auto isContinuation = [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
    };
    size_t characters = 0;
    // Counts characters, not bytes: "a中" is four bytes but two characters.
    for (char c : text) characters += isContinuation(c) ? 0 : 1;
    for (size_t i = 0; i < typed.size() && characters < DisplayName::kMaxCharacters;) {
        size_t length = 1;
        while (i + length < typed.size() && isContinuation(typed[i + length])) ++length;
        const std::string one = typed.substr(i, length);
        // Moved on before the check, or a refused character would be tried forever.
        i += length;
        // Judged between two letters: a space may begin or end the name while it is typed.
        if (!DisplayName::Problem("x" + one + "x").empty()) continue;
        text += one;
        ++characters;
    }
    return text;
}

// Removes the continuation bytes at the end and then the byte that leads them: "a中" loses three
// bytes and leaves "a". Empty text stays empty.
std::string SettingText::WithoutLast(std::string text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xc0) == 0x80)
        text.pop_back();
    if (!text.empty()) text.pop_back();
    return text;
}

void SettingText::Refresh() {
    // While typing, the draft is shown with a bar after it as the caret; PlayerSettings still
    // holds the old name.
    const std::string value = editing ? draft : PlayerSettings::Text(key);
    if (valueText) {
        // The player's own text, shown as it is (never looked up as one of the game's).
        if (editing)
            valueText->SetFormatted("{0}|", {value});
        else if (value.empty())
            valueText->text = "未设置";
        else
            valueText->SetFormatted("{0}", {value});
    }
    const size_t look = editing ? 1 : 0;
    if (button && look < sprites.size())
        if (auto* image = button->GetComponent<Image>()) image->sprite = sprites[look];
}

}  // namespace upshot
