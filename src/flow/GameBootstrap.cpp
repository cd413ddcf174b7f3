/*
 * Brings the managers up once, then lets two events drive the windows. Start runs Init at most
 * once, guarded by Inited, before it opens the start window; the event handlers are attached only
 * while the component is enabled. AddMissingManagers is the separate route for a level started
 * alone and needs no GameBootstrap object.
 */
#include "flow/GameBootstrap.h"

#include "core/AudioMgr.h"
#include "core/EventHandler.h"
#include "core/LevelFlow.h"
#include "core/PlayerSettings.h"
#include "core/ResMgr.h"
#include "core/TimeMgr.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/locale/Translation.h"
#include "platform/scene/Application.h"
#include "platform/scene/Reflect.h"
#include "player/ControlRangeWnd.h"
#include "player/EnergyMgr.h"
#include "player/EnergyTankWnd.h"
#include "story/TextWnd.h"
#include "story/VideoMgr.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/StartWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(GameBootstrap) { t.Field("Inited", &GameBootstrap::Inited); }

void GameBootstrap::OnEnable() {
    EventHandler::LevelEntered.Subscribe(this, &GameBootstrap::OpenLevelWindows);
    EventHandler::StartEntered.Subscribe(this, &GameBootstrap::OpenStartWindow);
}

void GameBootstrap::OnDisable() {
    EventHandler::LevelEntered.Unsubscribe(this, &GameBootstrap::OpenLevelWindows);
    EventHandler::StartEntered.Unsubscribe(this, &GameBootstrap::OpenStartWindow);
}

void GameBootstrap::Start() {
    if (!Inited) Init();
    OpenStartWindow();
}

void GameBootstrap::Init() {
    // Managers come first: the start window that Start opens next goes through UIMgr.
    InitSingletons();
    // The frame rate the player chose holds from the start window on, not only once a level's
    // switch wakes up.
    PlayerSettings::ApplyFrameRate(PlayerSettings::Switch(PlayerSettings::kHighFrameRate));
    // Catalogues load before the language is applied, and all text settings before the start
    // window opens.
    Translation::LoadCatalogues();
    PlayerSettings::ApplyLanguage();
    PlayerSettings::ApplyTextSize();
    PlayerSettings::ApplyReducedMotion();
    DontDestroyOnLoad(gameObject());
    Inited = true;
    Log::Info("初始化完成");
}

void GameBootstrap::InitSingletons() {
    // Each Instance() is used without a null check, so all seven managers must exist before Start
    // runs.
    ResMgr::Instance()->Init();
    UIMgr::Instance()->Init();
    AudioMgr::Instance()->Init();
    TimeMgr::Instance()->Init();
    LevelFlow::Instance()->Init();
    EnergyMgr::Instance()->Init();
    VideoMgr::Instance()->Init();
}

namespace {
template <typename Manager>
void AddIfMissing(bool init = true) {
    // A manager already present is left untouched and not initialised a second time, so mixed
    // scenes get only what they lack.
    if (Manager::IfPresent()) return;
    Manager* made = Manager::Create();
    if (!made) return;
    DontDestroyOnLoad(made->gameObject());
    if (init) made->Init();
}
}  // namespace

void GameBootstrap::AddMissingManagers() {
    // Same order as InitSingletons, but each manager is made and initialised before the next
    // exists. A UIMgr added here is still uninitialised while the later ones run Init.
    AddIfMissing<ResMgr>();
    AddIfMissing<UIMgr>(false);  // its Init wants the first scene's canvas
    AddIfMissing<AudioMgr>();
    AddIfMissing<TimeMgr>();
    AddIfMissing<LevelFlow>();
    AddIfMissing<EnergyMgr>();
    AddIfMissing<VideoMgr>();
}

void GameBootstrap::Update() {
    if (!Application::debugKeys()) return;  // T and Y are the developer's, with --debug
    if (Input::GetKeyDown(KeyCode::T)) {
        Log::Info("Level_Infinite");
        LevelFlow::Instance()->EnterLevel(Level::Level_Infinite);
    }
    if (Input::GetKeyDown(KeyCode::Y)) LevelFlow::Instance()->ReloadScene();
}

void GameBootstrap::OpenLevelWindows() {
    UIMgr* ui = UIMgr::Instance();
    ui->OpenView<ControlRangeWnd>();
    ui->CloseView<ControlRangeWnd>();
    ui->OpenView<EnergyTankWnd>();
    ui->OpenView<PauseAndContinueWnd>();
    ui->OpenView<TextWnd>();
}

// Start calls this directly, and StartEntered calls it again on later returns.
void GameBootstrap::OpenStartWindow() { UIMgr::Instance()->OpenView<StartWnd>(); }

}  // namespace upshot
