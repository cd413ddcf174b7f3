#include "core/PlayerData.h"

#include <limits>

#include "core/SaveSystem.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(PlayerData) {
    t.Field("point", &PlayerData::point);
    t.Method("Save", &PlayerData::Save);
    t.Method("Load", &PlayerData::Load);
    t.Method("ReturnPoint", &PlayerData::ReturnPoint);
    t.Method("StorePoint", &PlayerData::StorePoint);
}

std::optional<PlayerData::SaveData> PlayerData::SaveData::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the save file does not hold a JSON object";
        return std::nullopt;
    }
    SaveData data;
    auto it = json.find("playerPoint");
    if (it == json.end()) return data;
    // A string, a fraction, null or a number past 32 bits is a broken file, not a score.
    if (!it->is_number_integer() || it->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        it->get<int64_t>() > std::numeric_limits<int32_t>::max() ||
        (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))) {
        error = "\"playerPoint\" is not a whole number in the 32-bit range: " + it->dump();
        return std::nullopt;
    }
    data.playerPoint = static_cast<int>(it->get<int64_t>());
    return data;
}

void PlayerData::SaveByJson() { SaveSystem::SaveByJson(PLAYER_DATA_FILE_NAME, SavingData()); }

void PlayerData::LoadFromJson() {
    std::string error;
    if (auto data = SaveSystem::LoadFromJson<SaveData>(PLAYER_DATA_FILE_NAME, error)) point = data->playerPoint;
    else Log::Warning("Cannot load " + std::string(PLAYER_DATA_FILE_NAME) + ": " + error);
}

int PlayerData::ReturnPoint() {
    LoadFromJson();
    return point;
}

void PlayerData::Update() {
    if (Input::GetKeyDown(KeyCode::T)) Save();
    if (Input::GetKeyDown(KeyCode::Y)) Load();
}

}  // namespace upshot
