#include "core/PlayerData.h"

#include <algorithm>
#include <limits>

#include "core/SaveSystem.h"
#include "platform/base/DataFolderLock.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Application.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(PlayerData) {
    t.Field("point", &PlayerData::point);
    t.Method("Save", &PlayerData::Save);
    t.Method("Load", &PlayerData::Load);
    t.Method("ReturnPoint", &PlayerData::ReturnPoint);
    t.Method("StorePoint", &PlayerData::StorePoint);
}

nlohmann::json PlayerData::SaveData::ToJson() const {
    nlohmann::json json = otherMembers;
    json["playerPoint"] = playerPoint;
    return json;
}

std::optional<PlayerData::SaveData> PlayerData::SaveData::FromJson(const nlohmann::json& json,
                                                                   std::string& error) {
    if (!json.is_object()) {
        error = "the save file does not hold a JSON object";
        return std::nullopt;
    }
    SaveData data;
    data.otherMembers = json;
    data.otherMembers.erase("playerPoint");
    auto it = json.find("playerPoint");
    if (it == json.end()) return data;
    // A string, a fraction, null, a negative number or one past 32 bits is a broken file, not a
    // score.
    const bool inRange =
        it->is_number_unsigned() && it->get<uint64_t>() <= std::numeric_limits<int32_t>::max();
    if (!inRange) {
        error = "\"playerPoint\" is not a whole number from 0 to 2147483647: " + it->dump();
        return std::nullopt;
    }
    data.playerPoint = static_cast<int>(it->get<uint64_t>());
    return data;
}

bool PlayerData::SaveByJson() {
    unsaved_ = false;
    saveError_.clear();
    if (keepFile_) {
        saveError_ =
            SaveSystem::PathOf(PLAYER_DATA_FILE_NAME) + " could not be read and is kept as it is";
        Log::Error("Not saving the best score: " + saveError_);
        return false;
    }
    DataFolderLock lock(Storage::PersistentDataPath());
    if (!lock.held()) {
        saveError_ = lock.error();
        Log::Error("Not saving the best score " + std::to_string(point) + ": " + saveError_);
        return false;
    }
    return SaveUnderLock();
}

bool PlayerData::SaveUnderLock() {
    SaveData record;
    std::string error;
    if (auto onDisk = SaveSystem::LoadFromJson<SaveData>(PLAYER_DATA_FILE_NAME, error))
        record = *onDisk;
    else if (SaveSystem::Exists(PLAYER_DATA_FILE_NAME))
        SetAside(error);  // broken since the game read it
    if (keepFile_) {
        saveError_ =
            SaveSystem::PathOf(PLAYER_DATA_FILE_NAME) + " could not be read and is kept as it is";
        return false;
    }
    // Another game on the folder may have saved a higher best since this one read it.
    point = std::max(point, record.playerPoint);
    record.playerPoint = point;
    return SaveSystem::SaveByJson(PLAYER_DATA_FILE_NAME, record, saveError_);
}

void PlayerData::RaiseBest(int newBest) {
    if (newBest <= point) return;
    if (!unsaved_) savedPoint_ = point;
    point = newBest;
    unsaved_ = true;
}

void PlayerData::ForgetUnsavedBest() {
    if (!unsaved_) return;
    unsaved_ = false;
    point = savedPoint_;
}

// Leaving the level (restart, back to the start window, quitting, a closed window) ends a run
// that may have beaten the best without dying: it is kept all the same.
void PlayerData::OnDisable() {
    if (unsaved_) SaveByJson();
}

void PlayerData::LoadFromJson() {
    std::string error;
    if (auto data = SaveSystem::LoadFromJson<SaveData>(PLAYER_DATA_FILE_NAME, error)) {
        point = data->playerPoint;
        // The file has just been read in full, so there is nothing left to protect and saves may
        // replace it again.
        keepFile_ = false;
    } else if (!SaveSystem::Exists(PLAYER_DATA_FILE_NAME)) {
        // A first run: nothing is wrong, there is simply no best score yet.
        Log::Info("No best score saved yet (" + SaveSystem::PathOf(PLAYER_DATA_FILE_NAME) + ")");
    } else {
        SetAside(error);
    }
}

void PlayerData::SetAside(const std::string& error) {
    std::string moveError;
    if (auto aside = SaveSystem::MoveAside(PLAYER_DATA_FILE_NAME, moveError)) {
        Log::Error("Cannot load " + std::string(PLAYER_DATA_FILE_NAME) + ": " + error +
                   "; it is kept as " + *aside + " and the best score starts anew");
        return;
    }
    keepFile_ = true;
    Log::Error("Cannot load " + std::string(PLAYER_DATA_FILE_NAME) + ": " + error +
               "; it cannot be moved aside (" + moveError +
               "), so the best score will not be saved over it");
}

int PlayerData::ReturnPoint() {
    // Each call reads the file again and replaces a score that was stored but not saved: with 50
    // on disk, StorePoint(80) followed by ReturnPoint() gives 50. When loading fails, the score in
    // memory is returned.
    LoadFromJson();
    return point;
}

void PlayerData::Update() {
    if (!Application::debugKeys()) return;  // with --debug: T saves, Y loads
    if (Input::GetKeyDown(KeyCode::T)) Save();
    if (Input::GetKeyDown(KeyCode::Y)) Load();
}

}  // namespace upshot
