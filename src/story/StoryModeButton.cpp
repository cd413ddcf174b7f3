#include "story/StoryModeButton.h"

#include "core/AudioMgr.h"
#include "core/LevelFlow.h"
#include "core/StoryProgress.h"
#include "platform/anim/Animator.h"
#include "platform/base/LateContent.h"
#include "platform/base/Settings.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweener.h"
#include "player/EnergyTankWnd.h"
#include "story/DialogueWnd.h"
#include "story/StoryChoice.h"
#include "story/VideoMgr.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/StartWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(StoryModeButton) {
    t.Field("startWnd", &StoryModeButton::startWnd);
    t.Field("time", &StoryModeButton::time);
    t.Field("isPlaying", &StoryModeButton::isPlaying);
    t.Field("animLength", &StoryModeButton::animLength);
    t.Field("waitingForContent", &StoryModeButton::waitingForContent);
    t.Field("completeMark", &StoryModeButton::completeMark);
    t.Field("choice", &StoryModeButton::choice);
    t.Field("chapter", &StoryModeButton::chapter);
    t.Method("BtnStory", &StoryModeButton::BtnStory);
    t.Method("LeaveFor", &StoryModeButton::LeaveFor);
}

void StoryModeButton::BtnStory() {
    if (startWnd && startWnd->isPlaying) return;  // Start came first: endless mode is on its way
    if (LateContent::state() != LateContent::State::Here) {
        waitingForContent = true;
        WaitForContent();
        return;
    }
    ChooseOrLeave();
}

void StoryModeButton::ChooseOrLeave() {
    const bool returning = StoryProgress::Furthest() > 0 || Settings::Current().storyComplete;
    if (returning && choice && !isPlaying) {
        choice->Show();
        return;
    }
    Leave();
}

void StoryModeButton::LeaveFor(int where) {
    if (startWnd && startWnd->isPlaying) return;
    if (!isPlaying) chapter = where;  // the first choice holds once the leave has begun
    Leave();
}

void StoryModeButton::WaitForContent() {
    Text* tips = startWnd ? startWnd->tipsText.get() : nullptr;
    switch (LateContent::state()) {
        case LateContent::State::Here:
            waitingForContent = false;
            if (tips && !shownTips_.empty()) tips->text = shownTips_;
            ChooseOrLeave();
            break;
        case LateContent::State::Arriving:
            if (tips) {
                if (shownTips_.empty()) shownTips_ = tips->text;
                const int percent = static_cast<int>(LateContent::progress() * 100);
                tips->SetFormatted("正在下载故事内容… {0}%", {std::to_string(percent)});
            }
            break;
        case LateContent::State::Failed:
            waitingForContent = false;
            if (tips) {
                if (shownTips_.empty()) shownTips_ = tips->text;
                tips->text = "故事内容下载失败，请检查网络后刷新页面。";
            }
            break;
    }
}

void StoryModeButton::Leave() {
    PlayLeaveAnimation();
    LockStartButtons();
    isPlaying = true;  // a second click keeps the first one's timer
}

// The same leave as Start's: the background fades and grows, the tips line fades out.
void StoryModeButton::PlayLeaveAnimation() {
    if (!startWnd) return;
    if (startWnd->BGanimator) startWnd->BGanimator->Play("Disappear");
    if (startWnd->tipsText) Tweener::DOColor(startWnd->tipsText.get(), Color(0, 0, 0, 0), 1.0f);
}

// Start or Quit pressed during the leave would send the player somewhere else as well.
void StoryModeButton::LockStartButtons() {
    if (!startWnd) return;
    for (auto& button : startWnd->buttons)
        if (button) button->interactable = false;
}

void StoryModeButton::ShowCompleteMark() {
    const bool complete = Settings::Current().storyComplete;
    if (completeMark && completeMark->activeSelf() != complete) completeMark->SetActive(complete);
}

void StoryModeButton::Update() {
    ShowCompleteMark();
    if (waitingForContent) WaitForContent();
    if (!isPlaying) return;
    time += Time::unscaledDeltaTime();
    if (time < animLength) return;
    time = 0;
    isPlaying = false;
    if (chapter >= 1)
        LeaveForChapter();
    else
        LeaveForOpeningClip();
}

// The scene's UI dispatcher stays on: the pause menu's skip button needs it during the clip.
void StoryModeButton::LeaveForOpeningClip() {
    UIMgr* ui = UIMgr::Instance();
    ui->OpenView<PauseAndContinueWnd>();
    // Windows of an earlier story run would show over the clip.
    ui->CloseView<EnergyTankWnd>();
    ui->CloseView<DialogueWnd>();
    VideoMgr::Instance()->PlayVideo(0);
    AudioMgr::Instance()->SetMusicVolume(0);
    ui->DestroyUI<StartWnd>();
}

// Straight into a chapter's level, as the opening clip's end enters the first.
void StoryModeButton::LeaveForChapter() {
    UIMgr* ui = UIMgr::Instance();
    ui->OpenView<PauseAndContinueWnd>();
    AudioMgr::Instance()->SetMusicVolume(1);
    ui->DestroyUI<StartWnd>();
    LevelFlow::Instance()->EnterLevel(StoryProgress::LevelOf(chapter));
}

}  // namespace upshot
