/*
 * Brings up the managers once, then opens the start window; while running, T enters the endless
 * level and Y reloads the current scene.
 */
#include "core/GameBootstrap.h"

#include "core/AudioMgr.h"
#include "core/LevelFlow.h"
#include "core/ResMgr.h"
#include "core/TimeMgr.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Reflect.h"
#include "player/EnergyMgr.h"
#include "story/VideoMgr.h"
#include "ui/StartWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(GameBootstrap) { t.Field("Inited", &GameBootstrap::Inited); }

void GameBootstrap::Start() {
    if (!Inited) Init();
    UIMgr::Instance()->OpenView<StartWnd>();
}

void GameBootstrap::Init() {
    InitSingletons();
    DontDestroyOnLoad(gameObject());
    Inited = true;
    Log::Info("初始化完成");
}

void GameBootstrap::InitSingletons() {
    // ResMgr has no cache before its Init, and until then each load through it logs an error and
    // returns nullptr. Running it first makes it usable to the managers that follow.
    ResMgr::Instance()->Init();
    UIMgr::Instance()->Init();
    AudioMgr::Instance()->Init();
    TimeMgr::Instance()->Init();
    LevelFlow::Instance()->Init();
    EnergyMgr::Instance()->Init();
    VideoMgr::Instance()->Init();
}

void GameBootstrap::Update() {
    if (Input::GetKeyDown(KeyCode::T)) {
        Log::Info("Level_Infinite");
        LevelFlow::Instance()->EnterLevel(Level::Level_Infinite);
    }
    if (Input::GetKeyDown(KeyCode::Y)) LevelFlow::Instance()->ReloadScene();
}

}  // namespace upshot
