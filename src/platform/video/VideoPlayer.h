#pragma once
// VideoPlayer: plays a cutscene clip full screen, over the world and under the UI (so the pause
// menu's skip button stays visible). The clip advances in real time. A screen of another shape
// shows the whole picture, centred, with the bars around it painted by the world's SideBars
// (black without one). Without a render system
// (headless logic runs, tests) it keeps the clip's length and play state but decodes nothing.
#include <memory>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/scene/Component.h"
#include "platform/video/VideoClip.h"

namespace upshot {

class VideoPlayer : public Component, public RenderLayer {
    UPSHOT_COMPONENT(VideoPlayer, Component)
public:
    std::string clipPath;   ///< e.g. "Res/Video/Opening"
    bool playOnAwake = false;
    int drawOrder = -100;   ///< layer order: below the UI canvases (0 and up)

    void Play();            ///< from the start, unless it is already playing
    void Stop();            ///< stops and rewinds
    bool isPlaying() const { return playing_; }
    float length();         ///< seconds, from the container (0 for a missing clip)
    double time() const { return time_; }  ///< real seconds into the clip

    /// Where a picture of `picture` pixels is shown on a screen of `screen` pixels: as large as
    /// fits with its shape kept, centred (lower-left corner and size, pixels).
    static Rect Contained(Vector2 picture, Vector2 screen);

    int layerOrder() const override { return drawOrder; }
    void DrawLayer(RenderSystem& renderer) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    VideoClip& Clip();
    std::unique_ptr<VideoClip> clip_;
    TexturePtr texture_;
    double time_ = 0;
    bool playing_ = false;
    bool frameDirty_ = true;
};

}  // namespace upshot
