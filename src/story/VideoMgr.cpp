/*
 * Carries a clip from PlayVideo to its after-action. Update adds up real time until it passes the
 * clip's length, then AfterTheEnd picks the action by index; a skip enters at that same point, so
 * both ways of ending share one path. The after-actions change the level and call CloseVideo,
 * which resets the timer and notes the clip and frame that PlayVideo checks before starting
 * anything.
 */
#include "story/VideoMgr.h"

#include "core/AudioMgr.h"
#include "core/EventHandler.h"
#include "core/LevelFlow.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/StartWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(VideoMgr) {
    t.Field("videoPlayers", &VideoMgr::videoPlayers);
    t.Field("time", &VideoMgr::time);
    t.Field("isPlaying", &VideoMgr::isPlaying);
    t.Field("playingVideoIndex", &VideoMgr::playingVideoIndex);
    t.Method("PlayVideo", &VideoMgr::PlayVideo);
    t.Method("AfterTheEnd", &VideoMgr::AfterTheEnd);
    t.Method("CloseCurrentVideo", &VideoMgr::CloseCurrentVideo);
}

void VideoMgr::OnEnable() {
    EventHandler::SkipClip.Subscribe(this, &VideoMgr::CloseCurrentVideo);
    EventHandler::ClosingClipDue.Subscribe(this, &VideoMgr::PlayClosingClip);
}

void VideoMgr::OnDisable() {
    EventHandler::SkipClip.Unsubscribe(this, &VideoMgr::CloseCurrentVideo);
    EventHandler::ClosingClipDue.Unsubscribe(this, &VideoMgr::PlayClosingClip);
}

void VideoMgr::PlayClosingClip() {
    PlayVideo(1);
    AudioMgr::Instance()->SetMusicVolume(0);
}

void VideoMgr::Init() {
    MonoSingleton::Init();
    time = 0;
    isPlaying = false;
}

VideoPlayer* VideoMgr::Player(int index) const {
    if (index < 0 || index >= static_cast<int>(videoPlayers.size()) ||
        !videoPlayers[static_cast<size_t>(index)]) {
        Log::Errorf("VideoMgr has no video player {}", index);
        return nullptr;
    }
    return videoPlayers[static_cast<size_t>(index)].get();
}

void VideoMgr::Update() {
    if (!isPlaying) return;
    time += Time::unscaledDeltaTime();
    VideoPlayer* player = Player(playingVideoIndex);
    // A player that is gone counts as length 0, so the after-action runs as soon as any time has
    // passed and the story does not hang.
    const float length = player ? player->length() : 0;
    if (length < time) {
        // Cleared before the after-action because an index other than 0 or 1 has none, and would
        // otherwise end again every frame.
        time = 0;
        isPlaying = false;
        AfterTheEnd(playingVideoIndex);
    }
}

void VideoMgr::PlayVideo(int index) {
    // Both must match: clip 1 closed in frame 900 is refused for the rest of frame 900 and may
    // play in 901, while clip 0 may still start in 900.
    if (index == closedIndex_ && World::Current()->frame() == closedFrame_) return;
    VideoPlayer* player = Player(index);
    // Without a player nothing changes: the current clip, its index and its timer stay as they
    // were.
    if (!player) return;
    player->gameObject()->SetActive(true);
    player->Play();  // a clip already playing goes on
    // The timer is not reset here, since a repeated request must not lengthen the clip; Init,
    // Update and CloseVideo leave it at 0 for the next one.
    isPlaying = true;
    playingVideoIndex = index;
    if (auto* menu = UIMgr::Instance()->GetUIScript<PauseAndContinueWnd>())
        menu->SwitchMenuMode(MenuType::CG);
}

void VideoMgr::CloseVideo(int index) {
    // Noted before the player is looked up, so the refusal in PlayVideo holds even if the player
    // is missing.
    closedFrame_ = World::Current()->frame();
    closedIndex_ = index;
    if (VideoPlayer* player = Player(index)) {
        player->gameObject()->SetActive(false);
        player->Stop();
    }
    isPlaying = false;
    time = 0;
    if (auto* menu = UIMgr::Instance()->GetUIScript<PauseAndContinueWnd>())
        menu->SwitchMenuMode(MenuType::level);
}

void VideoMgr::AfterTheEnd(int index) {
    if (index == 1)
        VideoAfter1();
    else if (index == 0)
        VideoAfter0();
}

void VideoMgr::VideoAfter0() {
    LevelFlow::Instance()->EnterLevel(Level::Level_1);
    CloseVideo(0);
    AudioMgr::Instance()->SetMusicVolume(1);
}

// The story is done: the settings file keeps it, and the start window opens on the credits.
void VideoMgr::VideoAfter1() {
    // Only the first completion writes the settings file; later viewings skip the save.
    if (!Settings::Current().storyComplete) {
        Settings::Current().storyComplete = true;
        Settings::Save();
    }
    LevelFlow::Instance()->GoToStart();
    UIMgr* ui = UIMgr::Instance();
    ui->CloseView<PauseAndContinueWnd>();
    if (auto* start = ui->GetUIScript<StartWnd>()) {
        start->ReloadStartWnd();
        start->ShowCredits();
    }
    CloseVideo(1);
}

}  // namespace upshot
