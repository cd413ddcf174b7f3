#pragma once
// The player's settings as the game applies them: the music and effect volumes scale the audio
// manager's channels, full screen goes to the window, the high frame rate sets 144 frames per
// second with a 0.005 s physics step (else 60 and 0.02 s), the language is the one every label
// shows (the system's until the player picks one). Every change is saved at once (settings.json
// beside the save).
//
// The settings panel's controls name their setting by key, so a new control is a new key here
// and a new row in the panel's template.
#include <string>
#include <vector>

#include "platform/locale/Language.h"

namespace upshot {

class PlayerSettings {
public:
    /// Keys of the sliders (0..1) and of the switches.
    static constexpr const char* kMusicVolume = "musicVolume";
    static constexpr const char* kSoundVolume = "soundVolume";
    static constexpr const char* kFullscreen = "fullscreen";
    static constexpr const char* kHighFrameRate = "highFrameRate";
    /// Keys of the settings that pick one of a few options.
    static constexpr const char* kLanguage = "language";
    static constexpr const char* kTextSize = "textSize";
    /// Keys of the switches for players who need them.
    static constexpr const char* kReducedMotion = "reducedMotion";
    static constexpr const char* kHighContrast = "highContrast";
    /// Key of the switch for a break's rumble on the gamepad and vibration on the phone.
    static constexpr const char* kVibration = "vibration";
    /// The board of runs: whether the best runs are sent, and the name shown beside them.
    static constexpr const char* kSubmitRuns = "submitRuns";
    static constexpr const char* kDisplayName = "displayName";

    static bool IsSlider(const std::string& key);
    static bool IsSwitch(const std::string& key);
    /// A slider's value, 0..1 (0 for an unknown key).
    static float Value(const std::string& key);
    /// Sets, applies and saves a slider (clamped to 0..1); an unknown key logs an error.
    static void SetValue(const std::string& key, float value);
    /// A switch's state (false for an unknown key).
    static bool Switch(const std::string& key);
    /// Sets, applies and saves a switch; an unknown key logs an error.
    static void SetSwitch(const std::string& key, bool on);

    static bool IsText(const std::string& key);
    /// A text setting (empty for an unknown key).
    static std::string Text(const std::string& key);
    /// Sets and saves a text setting: empty, or "" and a line in the log for an unknown key.
    /// The display name must pass DisplayName::Problem; otherwise it is refused and the problem
    /// returned.
    static std::string SetText(const std::string& key, const std::string& text);

    static bool IsChoice(const std::string& key);
    /// What a choice's options read, in order (empty for an unknown key).
    static std::vector<std::string> Options(const std::string& key);
    /// The option in force, an index into Options().
    static int Choice(const std::string& key);
    /// Sets, applies and saves a choice (an index into Options()); an unknown key logs an error.
    static void SetChoice(const std::string& key, int option);

    /// The language the game speaks: the player's choice, else the system's.
    static Language CurrentLanguage();
    /// Makes every label speak CurrentLanguage(), without saving.
    static void ApplyLanguage();
    /// Sets every label and caption at the chosen text size, without saving.
    static void ApplyTextSize();
    /// No camera shake, no flashes, no hit-stop and gentler transitions (the player asked for
    /// reduced motion).
    static bool ReducedMotion() { return Switch(kReducedMotion); }
    /// Makes the windows' animations and the tweens gentle (no overshoot, no pulse) while reduced
    /// motion is on, without saving.
    static void ApplyReducedMotion();

    /// The frame rate and physics step for the switch's state, without saving.
    static void ApplyFrameRate(bool high);
};

}  // namespace upshot
