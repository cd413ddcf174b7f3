#pragma once
// What the player sets and expects to find again next time: the two volumes, full screen, the
// high frame rate, the language, where the window was, and what the game has learned of the
// player. They live in "settings.json" beside the save file, written atomically like it.
//
// A file that cannot be read, is not JSON or holds a wrong type is never overwritten: it is moved
// aside (settings.json.bad-<date>), one warning says so, and the defaults are used.
#include <string>

namespace upshot {

/// A window's place on the desktop (its frame's top-left corner) and its size, in screen pixels;
/// 0 wide when none is kept.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;

    bool kept() const { return width > 0 && height > 0; }
    bool operator==(const WindowPlace&) const = default;
};

struct SettingsValues {
    float musicVolume = 1.0f;  ///< 0..1
    float soundVolume = 1.0f;  ///< 0..1
    bool fullscreen = false;
    bool highFrameRate = true;   ///< 144 frames per second, else 60
    std::string language;        ///< "zh" or "en"; empty: the system's language
    float textSize = 1.0f;       ///< 1, 1.25 or 1.5: every label that many times larger
    bool reducedMotion = false;  ///< no camera shake, no flashes
    bool highContrast = false;   ///< the HUD's band opaque and its labels in plain white
    bool vibration = true;       ///< a break rumbles the gamepad and vibrates the phone
    WindowPlace window;          ///< the window as it was last left (desktop only)
    // The board of runs: where the game sends its best runs, whether it does, and the name shown
    // there.
    bool submitRuns = true;
    std::string boardUrl =
        "";  ///< "http://..." or "https://..."; empty: no board (the page: its own origin)
    std::string displayName = "";  ///< shown on the board; empty: none
    // What the game has learned of the player, kept so that it is not taught or said again.
    bool relaunchLearned = false;  ///< the player has launched the ball again in mid-air
    bool storyComplete =
        false;             ///< the story's closing clip has played: its button wears "故事完成"
    int storyChapter = 0;  ///< the furthest story chapter entered, 1..4; 0: none yet

    bool operator==(const SettingsValues&) const = default;
};

class Settings {
public:
    static constexpr const char* kFileName = "settings.json";

    /// The values in force for this run (defaults until Load).
    static SettingsValues& Current();
    /// Reads the file in the data folder into Current(); a missing file (first run) is no warning.
    static void Load();
    /// Writes Current() to the file; false (after an error line) when it cannot be written.
    static bool Save();
    static std::string FilePath();

    /// The values `text` holds; false with `why` set when it is not an object of the right types.
    static bool Parse(const std::string& text, SettingsValues& out, std::string& why);
    static std::string Serialise(const SettingsValues& values);
};

}  // namespace upshot
