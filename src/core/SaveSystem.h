#pragma once
// Writes records as compact JSON files in the persistent data folder and reads them back.
// A record type T provides `nlohmann::json ToJson() const` and `static T FromJson(const json&)`.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/Storage.h"

namespace upshot {

class SaveSystem {
public:
    /// Writes `data` as compact JSON to the file, atomically; false (after an error line, the old
    /// file untouched) when the write fails.
    template <typename T>
    static bool SaveByJson(const std::string& saveFileName, const T& data) {
        return SaveText(saveFileName, data.ToJson().dump());
    }

    /// The record read from the file; nullopt with the reason in `error` when the file is missing,
    /// unreadable, not JSON, or not a record of that shape.
    template <typename T>
    static std::optional<T> LoadFromJson(const std::string& saveFileName, std::string& error) {
        std::optional<nlohmann::json> json = LoadJson(saveFileName, error);
        if (!json) return std::nullopt;
        return T::FromJson(*json, error);
    }

    /// Deletes the file; a missing file is no error.
    static void DeleteSaveFile(const std::string& saveFileName);

    static std::string PathOf(const std::string& saveFileName);

private:
    static bool SaveText(const std::string& saveFileName, const std::string& text);
    static std::optional<nlohmann::json> LoadJson(const std::string& saveFileName, std::string& error);
};

}  // namespace upshot
