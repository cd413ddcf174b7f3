/*
 * Brings the game's managers up once, then opens the start window through them. The Inited flag
 * keeps a later Start from repeating the set-up, and the object itself is kept across scene loads.
 * Afterwards Update polls two keys, one entering the infinite level and one reloading the scene.
 */
#include "core/EventGame.h"

#include "core/AudioMgr.h"
#include "core/GameProcessControlMgr.h"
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

UPSHOT_REFLECT(EventGame) { t.Field("Inited", &EventGame::Inited); }

void EventGame::Start() {
    // Must come before OpenView, since Init is what initialises UIMgr.
    if (!Inited) Init();
    UIMgr::Instance()->OpenView<StartWnd>();
}

void EventGame::Init() {
    InitSingletons();
    DontDestroyOnLoad(gameObject());
    Inited = true;
    Log::Info("初始化完成");
}

void EventGame::InitSingletons() {
    ResMgr::Instance()->Init();
    UIMgr::Instance()->Init();
    AudioMgr::Instance()->Init();
    TimeMgr::Instance()->Init();
    GameProcessControlMgr::Instance()->Init();
    EnergyMgr::Instance()->Init();
    VideoMgr::Instance()->Init();
}

void EventGame::Update() {
    if (Input::GetKeyDown(KeyCode::T)) {
        Log::Info("Level_Infinite");
        GameProcessControlMgr::Instance()->EnterLevel(Level::Level_Infinite);
    }
    if (Input::GetKeyDown(KeyCode::Y)) GameProcessControlMgr::Instance()->ReloadScene();
}

}  // namespace upshot
