/*
 * Runs a clip as a render layer: Update advances the clock and marks the frame dirty, and
 * DrawLayer then decodes up to that time, uploads the texture and draws it. Play and Stop change
 * only the state and the clip's position, so decoding is left to drawing.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>

#include "platform/render/SideBars.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace upshot {

UPSHOT_REFLECT(VideoPlayer) {
    t.Field("clipPath", &VideoPlayer::clipPath);
    t.Field("playOnAwake", &VideoPlayer::playOnAwake);
    t.Field("drawOrder", &VideoPlayer::drawOrder);
    t.Method("Play", &VideoPlayer::Play);
    t.Method("Stop", &VideoPlayer::Stop);
    t.Method("isPlaying", &VideoPlayer::isPlaying);
    t.Method("length", &VideoPlayer::length);
}

// Opens the clip on first use and keeps it, so clipPath has to be set before the first Play,
// length or draw. A failed open is not tried again.
VideoClip& VideoPlayer::Clip() {
    if (!clip_) {
        clip_ = std::make_unique<VideoClip>();
        clip_->Open(clipPath);  // a missing clip is one error line, length 0 and black
    }
    return *clip_;
}

void VideoPlayer::Awake() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnEnable() {
    if (RenderSystem* renderer = gameObject()->world()->FindService<RenderSystem>()) renderer->AddLayer(this);
}

void VideoPlayer::OnDisable() {
    if (RenderSystem* renderer = gameObject()->world()->FindService<RenderSystem>()) renderer->RemoveLayer(this);
}

void VideoPlayer::Play() {
    if (playing_) return;
    Clip();
    playing_ = true;
    time_ = 0;
    frameDirty_ = true;
}

// Rewinding here is what lets the next Play start from the beginning. A clip that was never opened
// is not opened just to be rewound.
void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
    if (clip_) clip_->Rewind();
    frameDirty_ = true;
}

float VideoPlayer::length() { return static_cast<float>(Clip().Length()); }

// Unscaled time keeps the clip running when game time is slowed or stopped. Only Stop clears
// playing_, so time_ can grow past the clip's length.
void VideoPlayer::Update() {
    if (!playing_) return;
    time_ += Time::unscaledDeltaTime();
    frameDirty_ = true;
}

void VideoPlayer::DrawLayer(RenderSystem& renderer) {
    if (!playing_) return;
    VideoClip& clip = Clip();
    Graphics& g = renderer.graphics();
    // However often the layer is drawn between two updates, the clip is advanced and uploaded
    // once.
    if (frameDirty_) {
        clip.AdvanceTo(time_);
        if (!texture_ || texture_->Width() != clip.Width() || texture_->Height() != clip.Height())
            texture_ = g.CreateStreamingTexture(clip.Width(), clip.Height());
        if (texture_) g.UpdateTexture(*texture_, clip.Pixels(), clip.Pitch());
        frameDirty_ = false;
    }
    // Without a texture the picture area is the whole screen, and only the black fill and the bars
    // are drawn.
    const Vector2 screen = g.Size();
    const Vector2 frame = texture_ ? Vector2{static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())}
                                   : screen;
    const Rect picture = Contained(frame, screen);
    g.FillRect({0, 0, screen.x, screen.y}, Color::Black());  // the world stays hidden behind the clip
    if (const SideBars* bars = SideBars::Of(gameObject()->world())) bars->Paint(renderer, picture, screen);
    const Vector2 centre{picture.x + picture.width / 2, picture.y + picture.height / 2};
    if (texture_) g.DrawTexture(*texture_, centre, {picture.width, picture.height});
}

Rect VideoPlayer::Contained(Vector2 picture, Vector2 screen) {
    if (picture.x <= 0 || picture.y <= 0) return {0, 0, screen.x, screen.y};
    // The smaller ratio makes both sides fit: a 1920 × 1080 picture on a 1080 × 1920 screen scales
    // by 0.5625 to 1080 × 607.5, with 656.25 pixels left above and below.
    const float scale = std::min(screen.x / picture.x, screen.y / picture.y);
    const Vector2 size{picture.x * scale, picture.y * scale};
    return {(screen.x - size.x) / 2, (screen.y - size.y) / 2, size.x, size.y};
}

}  // namespace upshot
