#pragma once
// Plays the story's two cutscene clips (0: opening, 1: closing), times them by their length in
// real time and runs each clip's after-action when it ends or is skipped.
#include <vector>

#include "core/MonoSingleton.h"
#include "platform/video/VideoPlayer.h"

namespace upshot {

enum class VideoType { video1 = 0, video2 = 1 };
UPSHOT_ENUM(VideoType, VideoType::video1, VideoType::video2);

class VideoMgr : public MonoSingleton<VideoMgr> {
    UPSHOT_COMPONENT(VideoMgr, Component)
public:
    std::vector<Ref<VideoPlayer>> videoPlayers;  ///< 0 opening, 1 closing (scene)
    float time = 0;                              ///< real seconds since the current clip started
    bool isPlaying = false;                      ///< a clip is running and being timed
    int playingVideoIndex = 0;                   ///< the current or last clip

    void Init() override;
    /// Shows and times clip `index`; a clip already playing goes on with its timer.
    void PlayVideo(int index);
    /// The after-action of clip `index` (0 opening, 1 closing; others do nothing).
    void AfterTheEnd(int index);
    /// The after-action of the current or last clip (the pause menu's skip).
    void CloseCurrentVideo() { AfterTheEnd(playingVideoIndex); }
    /// The closing clip, with the music silenced (asked for every frame once it is due).
    void PlayClosingClip();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    VideoPlayer* Player(int index) const;
    void CloseVideo(int index);
    void VideoAfter0();
    void VideoAfter1();

    /// The frame in which a clip's after-action ran, and which clip: until the scene switch at
    /// that frame's end the scene being left may ask for the clip again, and must not restart it.
    long closedFrame_ = -1;
    int closedIndex_ = -1;
};

}  // namespace upshot
