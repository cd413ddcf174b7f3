#pragma once
// The endless mode's best score and its file "PlayerData.sav" ({"playerPoint":N}).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Component.h"

namespace upshot {

class PlayerData : public Component {
    UPSHOT_COMPONENT(PlayerData, Component)
public:
    static constexpr const char* PLAYER_DATA_FILE_NAME = "PlayerData.sav";

    /// The on-disk record.
    struct SaveData {
        int playerPoint = 0;
        nlohmann::json ToJson() const { return {{"playerPoint", playerPoint}}; }
        /// Any object of that shape: a missing member reads as 0; a member that is not a whole
        /// number in the 32-bit range is an error.
        static std::optional<SaveData> FromJson(const nlohmann::json& json, std::string& error);
    };

    int point = 0;  ///< the best score held now

    void SaveByJson();
    void LoadFromJson();  ///< keeps `point` when loading fails (a warning says why)
    void Save() { SaveByJson(); }
    void Load() { LoadFromJson(); }
    int ReturnPoint();
    void StorePoint(int newPoint) { point = newPoint; }  // stores, despite its name
    float PlayerPoint() const { return static_cast<float>(point); }
    SaveData SavingData() const { return {point}; }
    void LoadData(const SaveData& saveData) { point = saveData.playerPoint; }

protected:
    void Update() override;
};

}  // namespace upshot
