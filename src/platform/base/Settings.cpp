#include "platform/base/Settings.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/DataFolderLock.h"
#include "platform/base/Log.h"
#include "platform/base/Storage.h"

namespace upshot {
namespace {
using Json = nlohmann::json;

// Reads one member if present: a number in 0..1 for a volume, a bool for a switch.
bool ReadVolume(const Json& j, const char* key, float& out, std::string& why) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0) {
        why = std::string("\"") + key + "\" must be a number from 0 to 1";
        return false;
    }
    out = v.get<float>();
    return true;
}
bool ReadSwitch(const Json& j, const char* key, bool& out, std::string& why) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) {
        why = std::string("\"") + key + "\" must be true or false";
        return false;
    }
    out = j[key].get<bool>();
    return true;
}

// A whole number from `low` to `high`.
bool ReadWhole(const Json& j, const char* key, int low, int high, int& out, std::string& why) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    if (!v.is_number_integer() || v.get<int64_t>() < low || v.get<int64_t>() > high) {
        why = std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) +
              " to " + std::to_string(high);
        return false;
    }
    out = v.get<int>();
    return true;
}

// A text size: 1, 1.25 or 1.5.
bool ReadTextSize(const Json& j, const char* key, float& out, std::string& why) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    if (!v.is_number() ||
        (v.get<double>() != 1.0 && v.get<double>() != 1.25 && v.get<double>() != 1.5)) {
        why = std::string("\"") + key + "\" must be 1, 1.25 or 1.5";
        return false;
    }
    out = v.get<float>();
    return true;
}

// The language the player chose: "zh", "en", or empty for the system's.
bool ReadLanguage(const Json& j, const char* key, std::string& out, std::string& why) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    if (!v.is_string() || (v != "" && v != "zh" && v != "en")) {
        why = std::string("\"") + key + "\" must be \"zh\", \"en\" or empty";
        return false;
    }
    out = v.get<std::string>();
    return true;
}

// A short text: the board's address, the player's name (the game checks what they hold).
bool ReadText(const Json& j, const char* key, std::string& out, std::string& why) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string() || j[key].get_ref<const std::string&>().size() > 256) {
        why = std::string("\"") + key + "\" must be a text of at most 256 bytes";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

// "window": [x, y, width, height], the size from 16 to 16384 pixels. Anything else is passed
// over: the window is fitted to the screen afresh, and the player's other settings stand.
void ReadWindow(const Json& j, WindowPlace& out) {
    if (!j.contains("window")) return;
    const Json& v = j["window"];
    const auto whole = [](const Json& n, int low, int high) {
        return n.is_number_integer() && n.get<int64_t>() >= low && n.get<int64_t>() <= high;
    };
    constexpr int kFar = 1 << 20;
    if (!v.is_array() || v.size() != 4 || !whole(v[0], -kFar, kFar) || !whole(v[1], -kFar, kFar) ||
        !whole(v[2], 16, 16384) || !whole(v[3], 16, 16384)) {
        Log::Info("settings: the kept window place " + v.dump() +
                  " is not [x, y, width, height]; it is fitted anew");
        return;
    }
    out = {v[0].get<int>(), v[1].get<int>(), v[2].get<int>(), v[3].get<int>()};
}

// settings.json.bad-<date>-<time>, with a number after it if that name is taken already.
std::string AsideName(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string base = path + ".bad-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

/// Moves a bad file out of the way so the next save cannot overwrite what the player had.
std::string KeepAside(const std::string& path) {
    const std::string aside = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    return ec ? "it could not be moved aside (" + ec.message() + ") and will not be overwritten"
              : "it is kept as " + aside;
}

bool g_keepAway = false;  // the bad file is still in place: never write over it
}  // namespace

SettingsValues& Settings::Current() {
    static SettingsValues values;
    return values;
}

std::string Settings::FilePath() { return Storage::Combine(Storage::SettingsFolder(), kFileName); }

namespace {
// Earlier versions kept the settings beside the save; such a file moves to the settings folder
// once, unless a file is there already.
void MoveFromTheDataFolder(const std::string& path) {
    const std::string old = Storage::Combine(Storage::PersistentDataPath(), Settings::kFileName);
    if (path.empty() || old.empty() || old == path || !Storage::Taken(old) || Storage::Taken(path))
        return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    if (Storage::Rename(old, path, error))
        Log::Infof("settings: moved {} to {}", old, path);
    else
        Log::Warningf("settings: cannot move {} to {} ({}); it is read where it is", old, path,
                      error);
}
}  // namespace

bool Settings::Parse(const std::string& text, SettingsValues& out, std::string& why) {
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    SettingsValues read;
    if (!ReadVolume(j, "musicVolume", read.musicVolume, why) ||
        !ReadVolume(j, "soundVolume", read.soundVolume, why) ||
        !ReadSwitch(j, "fullscreen", read.fullscreen, why) ||
        !ReadSwitch(j, "highFrameRate", read.highFrameRate, why) ||
        !ReadLanguage(j, "language", read.language, why) ||
        !ReadSwitch(j, "relaunchLearned", read.relaunchLearned, why) ||
        !ReadSwitch(j, "storyComplete", read.storyComplete, why) ||
        !ReadWhole(j, "storyChapter", 0, 4, read.storyChapter, why) ||
        !ReadSwitch(j, "submitRuns", read.submitRuns, why) ||
        !ReadText(j, "boardUrl", read.boardUrl, why) ||
        !ReadText(j, "displayName", read.displayName, why) ||
        !ReadTextSize(j, "textSize", read.textSize, why) ||
        !ReadSwitch(j, "reducedMotion", read.reducedMotion, why) ||
        !ReadSwitch(j, "highContrast", read.highContrast, why) ||
        !ReadSwitch(j, "vibration", read.vibration, why))
        return false;
    ReadWindow(j, read.window);
    out = read;
    return true;
}

// Volumes move in hundredths: stored as such, they read 0.8 rather than 0.800000011920929.
static double Hundredths(float volume) {
    return std::round(static_cast<double>(volume) * 100.0) / 100.0;
}

std::string Settings::Serialise(const SettingsValues& v) {
    Json j = {{"musicVolume", Hundredths(v.musicVolume)},
              {"soundVolume", Hundredths(v.soundVolume)},
              {"fullscreen", v.fullscreen},
              {"highFrameRate", v.highFrameRate},
              {"language", v.language},
              {"relaunchLearned", v.relaunchLearned},
              {"storyComplete", v.storyComplete},
              {"storyChapter", v.storyChapter},
              {"submitRuns", v.submitRuns},
              {"boardUrl", v.boardUrl},
              {"displayName", v.displayName},
              {"textSize", v.textSize},
              {"reducedMotion", v.reducedMotion},
              {"highContrast", v.highContrast},
              {"vibration", v.vibration}};
    if (v.window.kept()) j["window"] = {v.window.x, v.window.y, v.window.width, v.window.height};
    return j.dump(2) + "\n";
}

void Settings::Load() {
    Current() = SettingsValues{};
    g_keepAway = false;
    std::string path = FilePath();
    MoveFromTheDataFolder(path);
    std::error_code ec;
    if (path.empty()) return;  // no folder (said once): the defaults
    if (!std::filesystem::exists(path, ec)) {
        // A file that could not be moved is still read where it is.
        const std::string old = Storage::Combine(Storage::PersistentDataPath(), kFileName);
        if (old.empty() || !std::filesystem::exists(old, ec)) return;  // first run: the defaults
        path = old;
    }
    std::string why;
    const std::optional<std::string> text =
        Storage::ReadAllText(path, Storage::kSmallFileBytes, why);
    if (!text)
        why = "cannot read it: " + why;
    else if (text->find_first_not_of(" \t\r\n") == std::string::npos)
        why = "the file is empty";
    else if (Parse(*text, Current(), why))
        return;
    const std::string aside = KeepAside(path);
    g_keepAway = aside.find("kept as") == std::string::npos;
    Log::Warningf("settings: {} is unusable ({}); {}; playing with the default settings", path, why,
                  aside);
}

bool Settings::Save() {
    if (g_keepAway || FilePath().empty()) return false;  // no folder: said once, at the start
    // Two games on one folder: the last one to change a setting is the one whose settings stand.
    DataFolderLock lock(Storage::PersistentDataPath());
    if (!lock.held()) {
        Log::Errorf("Cannot write {}: {}", FilePath(), lock.error());
        return false;
    }
    return Storage::WriteAllText(FilePath(), Serialise(Current()));
}

}  // namespace upshot
