/*
 * Moves the game from scene to scene. EnterLevel and NextLevel record the level and its name
 * first, then LoadLevel reads that state to note progress, load the scene, set the music and raise
 * the event. A level that fails to load ends in GoToStart. The hook set in Awake sees scene loads
 * from here too, and keeps or ends the daily run by scene name.
 */
#include "core/LevelFlow.h"

#include "core/AudioMgr.h"
#include "core/DailyRun.h"
#include "core/EventHandler.h"
#include "core/StoryProgress.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Application.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(LevelFlow) {
    t.Field("currentLevel", &LevelFlow::currentLevel);
    // The scene name as text, or null before the first level change.
    t.Property(
        "currentLevelName",
        [](const LevelFlow& m) {
            return m.currentLevelName ? Json(*m.currentLevelName) : Json(nullptr);
        },
        [](LevelFlow& m, const Json& name) {
            if (name.is_string())
                m.currentLevelName = name.get<std::string>();
            else
                m.currentLevelName.reset();
        });
    t.Method("EnterLevel", &LevelFlow::EnterLevel);
    t.Method("NextLevel", &LevelFlow::NextLevel);
    t.Method("GoToStart", &LevelFlow::GoToStart);
    t.Method("ReloadScene", &LevelFlow::ReloadScene);
    t.Method("GetCurrentLevel", &LevelFlow::GetCurrentLevel);
}

void LevelFlow::Awake() {
    MonoSingleton::Awake();
    // Reloading Level_Infinite in a daily run seeds the generator again, so each attempt starts
    // from the same random state.
    World::Current()->SetSceneLoadingHook([](const std::string& name) {
        if (name != LevelName(Level::Level_Infinite).value_or(""))
            DailyRun::SetOn(false);
        else if (DailyRun::IsOn())
            Random::InitState(DailyRun::Seed());
    });
}

void LevelFlow::OnDestroy() {
    if (World* world = World::Current()) world->SetSceneLoadingHook(nullptr);
}

void LevelFlow::EnterLevel(Level levelName) {
    currentLevel = levelName;
    currentLevelName = LevelName(levelName);
    if (!currentLevelName || !World::IsScene(*currentLevelName)) {
        Log::Error("没有找到有效场景");
        return;
    }
    LoadLevel(*currentLevelName);
}

void LevelFlow::NextLevel() {
    // From Level_4 (5) this gives Level_Infinite (6); from there 7, which has no name, so nothing
    // loads.
    const Level next = static_cast<Level>(static_cast<int32_t>(currentLevel) + 1);
    currentLevelName = LevelName(next);
    currentLevel = next;
    if (!currentLevelName) return;
    LoadLevel(*currentLevelName);
}

void LevelFlow::LoadLevel(const std::string& sceneName) {
    StoryProgress::Entered(currentLevel);
    // The callback keeps its own copy of the name: sceneName refers to the text inside
    // currentLevelName, which GoToStart overwrites.
    World::Current()->LoadScene(
        sceneName, [sceneName] { LevelFlow::Instance()->BackToStartAfterFailing(sceneName); });
    AudioMgr::Instance()->SetMusic(sceneName);
    EventHandler::LevelEntered.Raise();  // the windows every level shows
}

void LevelFlow::BackToStartAfterFailing(const std::string& sceneName) {
    Log::Errorf(
        "The level {} cannot be loaded (its scene file is broken): back to the start window",
        sceneName);
    Application::PostNotice({"关卡 {0} 无法载入，已回到开始界面", {sceneName}});
    GoToStart();
}

void LevelFlow::GoToStart() {
    currentLevel = Level::Level_Start;
    currentLevelName = "Level_Start";
    // No failure callback here, so a start scene that cannot load does not lead back into
    // GoToStart.
    World::Current()->LoadScene("Level_Start");
    EventHandler::StartEntered.Raise();  // the start window
}

void LevelFlow::ReloadScene() {
    if (!currentLevelName) {
        Log::Error("Cannot reload: no level has been entered yet");
        return;
    }
    World::Current()->LoadScene(*currentLevelName);
}

}  // namespace upshot
