#include "platform/video/VideoPlayer.h"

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

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
    if (clip_) clip_->Rewind();
    frameDirty_ = true;
}

float VideoPlayer::length() { return static_cast<float>(Clip().Length()); }

void VideoPlayer::Update() {
    if (!playing_) return;
    time_ += Time::unscaledDeltaTime();
    frameDirty_ = true;
}

void VideoPlayer::DrawLayer(RenderSystem& renderer) {
    if (!playing_) return;
    VideoClip& clip = Clip();
    Graphics& g = renderer.graphics();
    if (frameDirty_) {
        clip.AdvanceTo(time_);
        if (!texture_ || texture_->Width() != clip.Width() || texture_->Height() != clip.Height())
            texture_ = g.CreateStreamingTexture(clip.Width(), clip.Height());
        if (texture_) g.UpdateTexture(*texture_, clip.Pixels(), clip.Pitch());
        frameDirty_ = false;
    }
    g.FillRect({0, 0, static_cast<float>(g.Width()), static_cast<float>(g.Height())}, Color::Black());
    if (texture_) g.DrawFullScreen(*texture_, ScreenFit::Contain);
}

}  // namespace upshot
