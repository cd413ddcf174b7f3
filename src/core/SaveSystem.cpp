#include "core/SaveSystem.h"

#include <fstream>
#include <sstream>

namespace upshot {

std::string SaveSystem::PathOf(const std::string& saveFileName) {
    return Storage::Combine(Storage::PersistentDataPath(), saveFileName);
}

bool SaveSystem::SaveText(const std::string& saveFileName, const std::string& text) {
    const std::string path = PathOf(saveFileName);
    if (!Storage::WriteAllText(path, text)) return false;
    Log::Info("Susscessfully saved data to " + path + ".");
    return true;
}

std::optional<nlohmann::json> SaveSystem::LoadJson(const std::string& saveFileName, std::string& error) {
    const std::string path = PathOf(saveFileName);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        error = path + " is not valid JSON";
        return std::nullopt;
    }
    return json;
}

void SaveSystem::DeleteSaveFile(const std::string& saveFileName) {
    const std::string path = PathOf(saveFileName);
    if (Storage::Exists(path)) Storage::Delete(path);
}

}  // namespace upshot
