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
    /// The recording of the run that set the best score, beside the save (the host writes it).
    static constexpr const char* BEST_RUN_FILE_NAME = "BestRun.jsonl";

    /// The on-disk record.
    struct SaveData {
        int playerPoint = 0;
        nlohmann::json ToJson() const { return {{"playerPoint", playerPoint}}; }
        /// Any object of that shape: a missing member reads as 0; a member that is not a whole
        /// number from 0 to 2147483647 is an error.
        static std::optional<SaveData> FromJson(const nlohmann::json& json, std::string& error);
    };

    int point = 0;  ///< the best score held now

    void SaveByJson();
    /// Keeps `point` when loading fails. A missing file is a warning (the first run); a file that
    /// is there but cannot be read is moved aside with one error line, so no save writes over it.
    void LoadFromJson();
    void Save() { SaveByJson(); }
    void Load() { LoadFromJson(); }
    int ReturnPoint();
    void StorePoint(int newPoint) { point = newPoint; }  // stores, despite its name
    float PlayerPoint() const { return static_cast<float>(point); }
    SaveData SavingData() const { return {point}; }
    void LoadData(const SaveData& saveData) { point = saveData.playerPoint; }

protected:
    void Update() override;

private:
    void SetAside(const std::string& error);
    bool keepFile_ = false;  ///< an unreadable file that could not be moved aside: never write over it
};

}  // namespace upshot
