#pragma once
// VideoPlayer: plays a cutscene clip full screen, over the world and under the UI (so the pause
// menu's skip button stays visible). The clip advances in real time. A screen of another shape
// shows the whole picture, centred, with the bars around it painted by the world's SideBars
// (black without one). Without a render system
// (headless logic runs, tests) it keeps the clip's length and play state but decodes nothing.
//
// Its captions are the game's, not the clip's: each line is drawn over the picture near its
// bottom, in the player's language and text size, fading in and out at its times.
#include <memory>
#include <string>

#include <vector>

#include "platform/render/RenderSystem.h"
#include "platform/render/TextBlock.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/video/VideoClip.h"

namespace upshot {

/// One line of a clip's captions: {"text": "...", "from": 0.6, "to": 3.3} in content.
struct VideoCaption {
    std::string text;  ///< written in Chinese, shown in the player's language
    float from = 0;    ///< seconds into the clip
    float to = 0;
};

template <>
struct FieldCodec<VideoCaption> {
    static bool Read(const Json& j, VideoCaption& out, ReadContext& ctx);
    static Json Write(const VideoCaption& v);
};

class VideoPlayer : public Component, public RenderLayer {
    UPSHOT_COMPONENT(VideoPlayer, Component)
public:
    std::string clipPath;  ///< e.g. "Res/Video/Opening"
    bool playOnAwake = false;
    int drawOrder = -100;  ///< layer order: below the UI canvases (0 and up)
    std::vector<VideoCaption> captions;

    void Play();  ///< from the start, unless it is already playing
    void Stop();  ///< stops and rewinds
    bool isPlaying() const { return playing_; }
    float length();                        ///< seconds, from the container (0 for a missing clip)
    double time() const { return time_; }  ///< real seconds into the clip

    /// Where a picture of `picture` pixels is shown on a screen of `screen` pixels: as large as
    /// fits with its shape kept, centred (lower-left corner and size, pixels).
    static Rect Contained(Vector2 picture, Vector2 screen);
    /// The caption showing at `seconds` and how much of it (0..1, fading in and out); nullptr
    /// when none is.
    const VideoCaption* CaptionAt(double seconds, float& shown) const;

    int layerOrder() const override { return drawOrder; }
    void DrawLayer(RenderSystem& renderer) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    VideoClip& Clip();
    void DrawCaption(RenderSystem& renderer, Rect picture);
    std::unique_ptr<VideoClip> clip_;
    TexturePtr texture_;
    double time_ = 0;
    bool playing_ = false;
    bool frameDirty_ = true;
    TextBlock captionText_;
};

}  // namespace upshot
