#pragma once
// Writes records as compact JSON files in the persistent data folder and reads them back.
// A record type T provides `nlohmann::json ToJson() const` and
// `static std::optional<T> FromJson(const nlohmann::json&, std::string& error)`.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/Storage.h"

namespace upshot {

class SaveSystem {
public:
    /// Writes `data` as compact JSON to the file, safely (Storage::WriteAllText); false with the
    /// reason in `error`, after an error line, the old file untouched, when the write fails.
    template <typename T>
    static bool SaveByJson(const std::string& saveFileName, const T& data, std::string& error) {
        return SaveText(saveFileName, data.ToJson().dump(), error);
    }
    template <typename T>
    static bool SaveByJson(const std::string& saveFileName, const T& data) {
        std::string error;
        return SaveByJson(saveFileName, data, error);
    }

    /// The record read from the file; nullopt with the reason in `error` when the file is missing,
    /// unreadable, larger than a save file may be (Storage::kSmallFileBytes), not JSON, or not a
    /// record of that shape.
    template <typename T>
    static std::optional<T> LoadFromJson(const std::string& saveFileName, std::string& error) {
        const std::optional<std::string> text = LoadText(saveFileName, error);
        if (!text) return std::nullopt;
        std::optional<T> record = ReadRecord<T>(*text, error);
        if (!record) error = PathOf(saveFileName) + ": " + error;
        return record;
    }

    /// The record in a save file's text; nullopt with the reason in `error`.
    template <typename T>
    static std::optional<T> ReadRecord(const std::string& text, std::string& error) {
        std::optional<nlohmann::json> json = ParseText(text, error);
        if (!json) return std::nullopt;
        return T::FromJson(*json, error);
    }

    /// True when something (even a folder) stands where the file would be.
    static bool Exists(const std::string& saveFileName);
    /// Renames a file that could not be read to "<name>.unreadable-YYYYMMDD-HHMMSS" beside it, so
    /// that nothing is written over it; the new path, or nullopt with the reason in `error`.
    static std::optional<std::string> MoveAside(const std::string& saveFileName,
                                                std::string& error);

    static std::string PathOf(const std::string& saveFileName);

private:
    static bool SaveText(const std::string& saveFileName, const std::string& text,
                         std::string& error);
    static std::optional<std::string> LoadText(const std::string& saveFileName, std::string& error);
    static std::optional<nlohmann::json> ParseText(const std::string& text, std::string& error);
};

}  // namespace upshot
