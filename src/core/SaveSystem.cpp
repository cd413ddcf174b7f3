/*
 * Reads, writes, parses and sets aside save files, named relative to the persistent data folder.
 * Failures return false or nullopt with the reason in error; SaveText also logs its own, while the
 * others leave that to the caller.
 */
#include "core/SaveSystem.h"

#include <ctime>

#include <fmt/format.h>

#include "platform/base/JsonText.h"

namespace upshot {

std::string SaveSystem::PathOf(const std::string& saveFileName) {
    return Storage::Combine(Storage::PersistentDataPath(), saveFileName);
}

bool SaveSystem::SaveText(const std::string& saveFileName, const std::string& text,
                          std::string& error) {
    const std::string path = PathOf(saveFileName);
    if (!Storage::WriteAllText(path, text, error)) {
        Log::Error("Cannot write " + path + ": " + error);
        return false;
    }
    Log::Info("Susscessfully saved data to " + path + ".");
    return true;
}

std::optional<std::string> SaveSystem::LoadText(const std::string& saveFileName,
                                                std::string& error) {
    const std::string path = PathOf(saveFileName);
    std::string reason;
    std::optional<std::string> text = Storage::ReadAllText(path, Storage::kSmallFileBytes, reason);
    if (!text) error = "cannot read " + path + ": " + reason;
    return text;
}

std::optional<nlohmann::json> SaveSystem::ParseText(const std::string& text, std::string& error) {
    std::string reason;
    std::optional<nlohmann::json> json = ParseJson(text, kShallowJsonDepth, reason);
    // The parser's reason continues the sentence begun here.
    if (!json) error = "the file " + reason;
    return json;
}

// Lets a caller whose load failed tell an absent file from an unreadable one.
bool SaveSystem::Exists(const std::string& saveFileName) {
    return Storage::Taken(PathOf(saveFileName));
}

std::optional<std::string> SaveSystem::MoveAside(const std::string& saveFileName,
                                                 std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills a local struct instead of the C library's shared one.
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string path = PathOf(saveFileName);
    std::string aside = path + ".unreadable-" + stamp;
    // The stamp counts whole seconds, so a second file set aside within the same one gets "-2", a
    // third "-3", and no earlier copy's name is reused.
    for (int n = 2; Storage::Taken(aside); ++n)
        aside = fmt::format("{}.unreadable-{}-{}", path, stamp, n);
    if (!Storage::Rename(path, aside, error)) return std::nullopt;
    return aside;
}

}  // namespace upshot
