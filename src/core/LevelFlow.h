#pragma once
// The level flow: records the current level, loads its scene, starts its music and announces the
// entry (LevelEntered, StartEntered) for the windows every level shows. Only this manager loads
// scenes. A level that cannot be loaded takes the player back to the start window with a message.
// A daily run's level starts the game's random generator from the day's seed as it loads; any
// other level ends the daily run.
#include <optional>
#include <string>

#include "core/Level.h"
#include "core/MonoSingleton.h"

namespace upshot {

class LevelFlow : public MonoSingleton<LevelFlow> {
    UPSHOT_COMPONENT(LevelFlow, Component)
public:
    Level currentLevel = Level::Level_EnterGame;
    std::optional<std::string> currentLevelName;  ///< none until the first level change

    void EnterLevel(Level levelName);
    void NextLevel();
    void GoToStart();
    void ReloadScene();
    Level GetCurrentLevel() const { return currentLevel; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Load, music and the entry announced: what every level entry does.
    void LoadLevel(const std::string& sceneName);
    /// A level whose scene cannot be built: the player goes back to the start window, told why.
    void BackToStartAfterFailing(const std::string& sceneName);
};

}  // namespace upshot
