#include "ui/StartWnd.h"

#include "core/AudioMgr.h"
#include "core/DailyRun.h"
#include "core/Leaderboard.h"
#include "core/LevelFlow.h"
#include "core/PlayerData.h"
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/base/Storage.h"
#include "platform/input/Input.h"
#include "platform/scene/Application.h"
#include "platform/scene/MainLoop.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/EventSystem.h"
#include "ui/LeaderboardWnd.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/SettingsWnd.h"
#include "ui/UIMgr.h"

namespace upshot {
namespace {
const Color kNoticeColour{1.0f, 0.78f, 0.35f, 1.0f};

// A notice takes the tips line's place in the colour of a warning. Hung from the line's top, a
// long one (a reason naming a file) runs down into the free space below it, not up into the
// buttons.
void ShowAsNotice(Text& line) {
    line.color = kNoticeColour;
    line.alignment = TextAnchor::UpperCenter;
}

std::string BestRunFile() {
    return Storage::Combine(Storage::PersistentDataPath(), PlayerData::BEST_RUN_FILE_NAME);
}

constexpr const char* kNotKept = "无法保存：最高分和设置不会保留到下次";
}  // namespace

UPSHOT_REFLECT(StartWnd) {
    t.Field("BG", &StartWnd::BG);
    t.Field("BGanimator", &StartWnd::BGanimator);
    t.Field("buttons", &StartWnd::buttons);
    t.Field("time", &StartWnd::time);
    t.Field("isPlaying", &StartWnd::isPlaying);
    t.Field("animLength", &StartWnd::animLength);
    t.Field("tipsText", &StartWnd::tipsText);
    t.Method("OnClick", &StartWnd::OnClick);
    t.Method("BtnStart", &StartWnd::BtnStart);
    t.Method("BtnDaily", &StartWnd::BtnDaily);
    t.Method("BtnQuit", &StartWnd::BtnQuit);
    t.Method("BtnSettings", &StartWnd::BtnSettings);
    t.Method("BtnBoard", &StartWnd::BtnBoard);
    t.Method("BtnReplayBest", &StartWnd::BtnReplayBest);
    t.Field("credits", &StartWnd::credits);
    t.Field("creditsTime", &StartWnd::creditsTime);
    t.Field("creditsLength", &StartWnd::creditsLength);
    t.Method("ReloadStartWnd", &StartWnd::ReloadStartWnd);
    t.Method("BtnCloseCredits", &StartWnd::BtnCloseCredits);
}

void StartWnd::Init() {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Button* button = buttons[i].get()) {
            const int index = static_cast<int>(i);
            button->onClick.AddListener([this, index] { OnClick(index); });
        }
    time = 0;
    isPlaying = false;
    animLength = 1;
    if (buttons.size() > 4 && buttons[4])
        buttons[4]->gameObject()->SetActive(Storage::Exists(BestRunFile()));
    if (buttons.size() > 2 && buttons[2] && !Application::quitOffered())
        buttons[2]->gameObject()->SetActive(false);
    WarnWhenNothingIsKept();
}

// A player whose scores vanish should hear it here, before playing, not after a restart.
void StartWnd::WarnWhenNothingIsKept() {
    std::string error;
    const bool writable = Storage::CanWriteIn(Storage::PersistentDataPath(), error);
    if (writable && Storage::writeFailure().empty()) return;
    // Without any folder the line was said when the folder was looked for.
    if (!writable && !Storage::PersistentDataPath().empty())
        Log::Error("Nothing can be saved in " + Storage::PersistentDataPath() + ": " + error);
    if (!tipsText) return;
    tipsText->text = kNotKept;
    ShowAsNotice(*tipsText);
}

void StartWnd::OnClick(int index) {
    if (index == 2 && MainLoop::CanQuit())
        Application::Quit();
    else if (index == 0)
        BtnStart();
    else if (index == 1)
        BtnDaily();
    else if (index == 3)
        BtnSettings();
    else if (index == 4)
        BtnReplayBest();
    else if (index == 5)
        BtnBoard();
}

void StartWnd::BtnDaily() {
    if (!isPlaying) DailyRun::SetOn(true);  // the first choice holds once the way in has begun
    Leave();
}

void StartWnd::BtnStart() {
    if (!isPlaying) DailyRun::SetOn(false);
    Leave();
}

void StartWnd::Leave() {
    if (BGanimator) BGanimator->Play("Disappear");
    isPlaying = true;
    if (tipsText) Tweener::DOColor(tipsText.get(), Color(0, 0, 0, 0), 1.0f);
}

void StartWnd::BtnQuit() {
    if (MainLoop::CanQuit()) Application::Quit();
}

void StartWnd::BtnSettings() {
    if (!isPlaying)
        UIMgr::Instance()->OpenView<SettingsWnd>();  // not once the way into the game has begun
}

void StartWnd::BtnBoard() {
    if (!isPlaying && !LeaderboardWnd::IsOpen()) LeaderboardWnd::Open(Leaderboard::kDaily);
}

void StartWnd::BtnReplayBest() {
    if (!isPlaying && Storage::Exists(BestRunFile())) Application::RequestReplay(BestRunFile());
}

void StartWnd::ReloadStartWnd() {
    if (BG) BG->color = Color::White();
}

void StartWnd::ShowCredits() {
    if (!credits) return;
    creditsTime = 0;
    credits->SetActive(true);
}

void StartWnd::BtnCloseCredits() {
    if (credits) credits->SetActive(false);
}

void StartWnd::ShowNotice() {
    std::optional<Application::Notice> notice = Application::TakeNotice();
    if (!notice || !tipsText) return;
    // Where the player looks first.
    tipsText->SetFormatted(notice->pattern, std::move(notice->arguments));
    ShowAsNotice(*tipsText);
}

void StartWnd::Update() {
    // Escape backs out of the settings panel opened from here, as it does in a level.
    if (Input::GetKeyDown(KeyCode::Escape) && SettingsWnd::IsOpen())
        UIMgr::Instance()->CloseView<SettingsWnd>();
    ShowNotice();
    // Back from watching a run on the board: the board screen again, on the board it was on.
    for (const Leaderboard::Answer& answer : Leaderboard::AnswersThisFrame())
        if (answer.state == Leaderboard::State::Open && !isPlaying && !LeaderboardWnd::IsOpen())
            LeaderboardWnd::Open(answer.board);
    if (credits && credits->activeSelf()) {
        creditsTime += Time::unscaledDeltaTime();
        if (creditsTime >= creditsLength) BtnCloseCredits();
    }
    if (isPlaying) time += Time::unscaledDeltaTime();
    if (time < animLength) return;
    time = 0;
    isPlaying = false;
    UIMgr* ui = UIMgr::Instance();
    ui->OpenView<PauseAndContinueWnd>();
    AudioMgr::Instance()->SetMusicVolume(1);
    ui->DestroyUI<StartWnd>();
    if (EventSystem* dispatcher = EventSystem::current()) dispatcher->SetEnabled(false);
    LevelFlow::Instance()->EnterLevel(Level::Level_Infinite);
}

}  // namespace upshot
