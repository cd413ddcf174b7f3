/*
 * Reads and changes the player's settings by key. Three lookups turn a key into a pointer to its
 * field in Settings::Current(), or null, and the sliders, switches and texts are built on them;
 * choices are handled by option index instead. A setter checks the key, stores the value, applies
 * it where something must react at once, and saves last. The Apply functions take no part in
 * saving, so they can also be called on their own.
 */
#include "core/PlayerSettings.h"

#include <algorithm>

#include "core/AudioMgr.h"
#include "core/DisplayName.h"
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/locale/Translation.h"
#include "platform/render/TextScale.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweener.h"

namespace upshot {
namespace {

// The pointer leads into the live settings, so writing through it changes the setting itself. Null
// doubles as the answer "not a slider", which is all IsSlider asks; a new slider key needs its
// line here and nowhere else in this file.
float* SliderField(const std::string& key) {
    SettingsValues& s = Settings::Current();
    if (key == PlayerSettings::kMusicVolume) return &s.musicVolume;
    if (key == PlayerSettings::kSoundVolume) return &s.soundVolume;
    return nullptr;
}

bool* SwitchField(const std::string& key) {
    SettingsValues& s = Settings::Current();
    if (key == PlayerSettings::kFullscreen) return &s.fullscreen;
    if (key == PlayerSettings::kHighFrameRate) return &s.highFrameRate;
    if (key == PlayerSettings::kReducedMotion) return &s.reducedMotion;
    if (key == PlayerSettings::kHighContrast) return &s.highContrast;
    if (key == PlayerSettings::kVibration) return &s.vibration;
    if (key == PlayerSettings::kSubmitRuns) return &s.submitRuns;
    return nullptr;
}

std::string* TextField(const std::string& key) {
    SettingsValues& s = Settings::Current();
    if (key == PlayerSettings::kDisplayName) return &s.displayName;
    return nullptr;
}

// The audio manager scales its own volumes by the player's: re-applying them is enough.
void ApplyVolumes() {
    // Volumes can be changed while no audio manager exists. IfPresent passes over that quietly,
    // where Instance would log an error.
    if (AudioMgr* audio = AudioMgr::IfPresent()) {
        audio->SetMusicVolume(audio->musicVolume);
        audio->SetSoundVolume(audio->soundVolume);
    }
}

}  // namespace

bool PlayerSettings::IsSlider(const std::string& key) { return SliderField(key) != nullptr; }
bool PlayerSettings::IsSwitch(const std::string& key) { return SwitchField(key) != nullptr; }

float PlayerSettings::Value(const std::string& key) {
    const float* field = SliderField(key);
    return field ? *field : 0.0f;
}

// Out-of-range values are pulled in rather than refused: 1.4 is stored as 1.0 and -0.2 as 0.
void PlayerSettings::SetValue(const std::string& key, float value) {
    float* field = SliderField(key);
    if (!field) {
        Log::Errorf("There is no setting named \"{}\" with a value", key);
        return;
    }
    *field = std::clamp(value, 0.0f, 1.0f);
    ApplyVolumes();
    Settings::Save();
}

bool PlayerSettings::Switch(const std::string& key) {
    const bool* field = SwitchField(key);
    return field && *field;
}

void PlayerSettings::SetSwitch(const std::string& key, bool on) {
    bool* field = SwitchField(key);
    if (!field) {
        Log::Errorf("There is no setting named \"{}\" that switches", key);
        return;
    }
    *field = on;
    // The field is already set at this point, and must be: ApplyReducedMotion takes no argument
    // and reads the switch back through ReducedMotion. Switches not named here are just stored and
    // saved.
    if (key == kFullscreen) Application::SetFullscreen(on);
    if (key == kHighFrameRate) ApplyFrameRate(on);
    if (key == kReducedMotion) ApplyReducedMotion();
    Settings::Save();
}

bool PlayerSettings::IsText(const std::string& key) { return TextField(key) != nullptr; }

std::string PlayerSettings::Text(const std::string& key) {
    const std::string* field = TextField(key);
    return field ? *field : std::string();
}

// An empty return means the text was stored and saved; otherwise the return says why, and the old
// text stays.
std::string PlayerSettings::SetText(const std::string& key, const std::string& text) {
    std::string* field = TextField(key);
    if (!field) {
        Log::Errorf("There is no setting named \"{}\" that holds a text", key);
        return "there is no such setting";
    }
    // No name is a choice too: the board then shows none.
    if (std::string problem = text.empty() ? "" : DisplayName::Problem(text); !problem.empty())
        return problem;
    *field = text;
    Settings::Save();
    return {};
}

bool PlayerSettings::IsChoice(const std::string& key) {
    return key == kLanguage || key == kTextSize;
}

namespace {
// In the same order as the percentages in Options, since one index serves both. All three values
// are exact in binary, which lets Choice compare with ==.
constexpr float kTextSizes[] = {1.0f, 1.25f, 1.5f};
}  // namespace

// The order is fixed by Choice and SetChoice, which take index 0 as Chinese, and the length is the
// limit SetChoice clamps to. An empty list marks a key that is not a choice.
std::vector<std::string> PlayerSettings::Options(const std::string& key) {
    // Each language is named in itself, so a player who cannot read the other finds their own.
    if (key == kLanguage) return {"中文", "English"};
    if (key == kTextSize) return {"100%", "125%", "150%"};
    return {};
}

int PlayerSettings::Choice(const std::string& key) {
    if (key == kLanguage) return CurrentLanguage() == Language::Chinese ? 0 : 1;
    if (key == kTextSize)
        for (int i = 0; i < 3; ++i)
            if (Settings::Current().textSize == kTextSizes[i]) return i;
    // Also reached when the stored text size matches no option: 1.1, say, shows as 100%.
    return 0;
}

void PlayerSettings::SetChoice(const std::string& key, int option) {
    const int count = static_cast<int>(Options(key).size());
    if (count == 0) {
        Log::Errorf("There is no setting named \"{}\" with options", key);
        return;
    }
    // Keeps the index inside kTextSizes: with three options, 5 becomes 2 (150%) and -1 becomes 0.
    option = std::clamp(option, 0, count - 1);
    if (key == kLanguage) {
        Settings::Current().language =
            Languages::Code(option == 0 ? Language::Chinese : Language::English);
        // Must follow the store, because the language is read back from the settings.
        ApplyLanguage();
    }
    if (key == kTextSize) {
        Settings::Current().textSize = kTextSizes[option];
        ApplyTextSize();
    }
    Settings::Save();
}

// Worked out anew on each call and never written back, so without a valid stored code the game
// keeps following the system's language.
Language PlayerSettings::CurrentLanguage() {
    const auto chosen = Languages::FromCode(Settings::Current().language);
    return chosen ? *chosen : Languages::OfSystem();
}

void PlayerSettings::ApplyLanguage() { Translation::Use(CurrentLanguage()); }

void PlayerSettings::ApplyTextSize() { TextScale::Set(Settings::Current().textSize); }

void PlayerSettings::ApplyReducedMotion() {
    const bool gentle = ReducedMotion();
    Tweener::SetGentle(gentle);
    Animator::SetGentle(gentle);
}

// Both change together: the high rate runs 200 physics steps a second for 144 frames, the normal
// one 50 for 60.
void PlayerSettings::ApplyFrameRate(bool high) {
    Time::SetTargetFrameRate(high ? 144 : 60);
    Time::SetFixedDeltaTime(high ? 0.005f : 0.02f);
}

}  // namespace upshot
