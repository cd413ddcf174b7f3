#pragma once
// The endless mode's best score and its file "PlayerData.sav" ({"playerPoint":N}).
//
// Another game may share the data folder and save its own best meanwhile, so a save reads the
// file again under the folder's lock and writes the higher of the two: the best always wins.
// Members a newer version of the game added to the file are written back as they were.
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
        nlohmann::json otherMembers =
            nlohmann::json::object();  ///< what this version does not know, kept
        nlohmann::json ToJson() const;
        /// Any object of that shape: a missing member reads as 0; a member that is not a whole
        /// number from 0 to 2147483647 is an error.
        static std::optional<SaveData> FromJson(const nlohmann::json& json, std::string& error);
    };

    int point = 0;  ///< the best score held now

    /// Writes the higher of `point` and the file's best, and takes it as `point`; false (after
    /// one error line, its reason in saveError()) when the file could not be written.
    bool SaveByJson();
    /// Keeps `point` when loading fails. A missing file is a warning (the first run); a file that
    /// is there but cannot be read is moved aside with one error line, so no save writes over it.
    void LoadFromJson();
    bool Save() { return SaveByJson(); }
    /// Why the last save failed ("" after one that succeeded), for the game to show.
    const std::string& saveError() const { return saveError_; }
    void Load() { LoadFromJson(); }
    int ReturnPoint();
    void StorePoint(int newPoint) { point = newPoint; }  // stores, despite its name
    float PlayerPoint() const { return static_cast<float>(point); }
    SaveData SavingData() const { return {point}; }
    void LoadData(const SaveData& saveData) { point = saveData.playerPoint; }
    /// A run has beaten the best with `newBest`: held at once, written when the run ends (its
    /// death, or the level left however it is left) unless a save comes first.
    void RaiseBest(int newBest);
    /// A raised best that is not to be kept (a run cut off by a time limit): back to the last
    /// saved.
    void ForgetUnsavedBest();

protected:
    void Update() override;
    void OnDisable() override;

private:
    void SetAside(const std::string& error);
    bool SaveUnderLock();
    bool keepFile_ =
        false;  ///< an unreadable file that could not be moved aside: never write over it
    std::string saveError_;
    bool unsaved_ = false;  ///< `point` holds a best that is not on disk yet
    int savedPoint_ = 0;    ///< the best before it was raised, while unsaved_
};

}  // namespace upshot
