/*
 * Plays a clip as a render layer, with one clock, time_, driving both picture and captions. Update
 * only moves the clock and marks the frame dirty; DrawLayer then decodes, uploads the pixels to a
 * texture and paints backdrop, bars, picture and caption in that order. The clip is opened on
 * first need by whichever of Play, length or DrawLayer comes first. Playback does not end with the
 * clip: playing_ stays true until Stop.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/locale/Translation.h"
#include "platform/render/SideBars.h"
#include "platform/render/TextScale.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace upshot {

UPSHOT_REFLECT(VideoPlayer) {
    t.Field("clipPath", &VideoPlayer::clipPath);
    t.Field("playOnAwake", &VideoPlayer::playOnAwake);
    t.Field("drawOrder", &VideoPlayer::drawOrder);
    t.Field("captions", &VideoPlayer::captions);
    t.Method("Play", &VideoPlayer::Play);
    t.Method("Stop", &VideoPlayer::Stop);
    t.Method("isPlaying", &VideoPlayer::isPlaying);
    t.Method("length", &VideoPlayer::length);
}

bool FieldCodec<VideoCaption>::Read(const Json& j, VideoCaption& out, ReadContext& ctx) {
    // Types are checked before the values are compared or converted, so the reads below find what
    // they expect. Equal times are refused too: from 2 to 2 is an error.
    if (!j.is_object() || !j.contains("text") || !j["text"].is_string() || !j.contains("from") ||
        !j["from"].is_number() || !j.contains("to") || !j["to"].is_number() ||
        !(j["from"] < j["to"])) {
        ctx.Error(
            "a caption is {\"text\": \"...\", \"from\": S, \"to\": S} with from before to, got " +
            j.dump());
        return false;
    }
    out = {j["text"].get<std::string>(), j["from"].get<float>(), j["to"].get<float>()};
    return true;
}

Json FieldCodec<VideoCaption>::Write(const VideoCaption& v) {
    return {{"text", v.text}, {"from", v.from}, {"to", v.to}};
}

namespace {
constexpr float kCaptionFade = 0.35f;          // s in and out
constexpr float kCaptionSize = 30.0f / 960;    // of the picture's height, at text size 100 %
constexpr float kCaptionLine = 880.0f / 960;   // the line's centre, of the height from the top
constexpr float kCaptionWidth = 500.0f / 540;  // widest line, of the picture's width
}  // namespace

const VideoCaption* VideoPlayer::CaptionAt(double seconds, float& shown) const {
    for (const VideoCaption& c : captions) {
        // Both ends count as inside, and where captions overlap the earlier one in the list wins.
        if (seconds < c.from || seconds > c.to) continue;
        const float in = static_cast<float>(seconds - c.from) / kCaptionFade;
        const float out = static_cast<float>(c.to - seconds) / kCaptionFade;
        // The nearer end decides: for a caption from 0.6 to 3.3, at 0.775 s in is 0.175 / 0.35 =
        // 0.5 and out is about 7.2, so shown is 0.5. A caption shorter than 0.7 s never reaches 1.
        shown = std::clamp(std::min(in, out), 0.0f, 1.0f);
        return &c;
    }
    shown = 0;
    return nullptr;
}

void VideoPlayer::DrawCaption(RenderSystem& renderer, Rect picture) {
    float shown = 0;
    const VideoCaption* caption = CaptionAt(time_, shown);
    if (!caption || shown <= 0) return;
    TextStyle style;
    // A picture 960 high gives size 30 at a text factor of 1; tiny pictures stop at 8.
    style.size = std::max(
        8, static_cast<int>(std::lround(picture.height * kCaptionSize * TextScale::Factor())));
    style.rich = false;
    style.align = HorizontalAlign::Center;
    style.verticalAlign = VerticalAlign::Middle;
    style.wrapWidth = picture.width * kCaptionWidth;
    // y runs upwards from the picture's lower edge, hence the 1 minus: in a picture 960 high the
    // line's centre is 80 above that edge.
    const float centreY = picture.y + picture.height * (1 - kCaptionLine);
    // A soft dark band behind the line keeps it readable over the bright sky.
    const float band = style.size * 2.2f;
    Graphics& g = renderer.graphics();
    g.FillRect({picture.x, centreY - band * 0.5f, picture.width, band},
               Color{0, 0, 0, 0.45f * shown});
    // Twice the band's height around the same centre, which leaves room for a caption that wraps.
    const Rect box{picture.x, centreY - band, picture.width, 2 * band};
    captionText_.Draw(renderer.text(), Translation::Of(caption->text), style, box,
                      Color{1, 1, 1, shown});
}

VideoClip& VideoPlayer::Clip() {
    if (!clip_) {
        // Stored before Open, whose result is ignored, so a clip that fails to open is not tried
        // again on each call. Changing clipPath after this has no effect.
        clip_ = std::make_unique<VideoClip>();
        clip_->Open(clipPath);  // a missing clip is one error line, length 0 and black
    }
    return *clip_;
}

void VideoPlayer::Awake() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnEnable() {
    if (RenderSystem* renderer = gameObject()->world()->FindService<RenderSystem>())
        renderer->AddLayer(this);
}

void VideoPlayer::OnDisable() {
    if (RenderSystem* renderer = gameObject()->world()->FindService<RenderSystem>())
        renderer->RemoveLayer(this);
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
    // A clip that was never opened is not opened just to be rewound.
    if (clip_) clip_->Rewind();
    frameDirty_ = true;
}

float VideoPlayer::length() { return static_cast<float>(Clip().Length()); }

void VideoPlayer::Update() {
    if (!playing_) return;
    time_ += Time::unscaledDeltaTime();
    // Decoding waits for DrawLayer, so several updates between two draws cost a single AdvanceTo.
    frameDirty_ = true;
}

void VideoPlayer::DrawLayer(RenderSystem& renderer) {
    if (!playing_) return;
    VideoClip& clip = Clip();
    Graphics& g = renderer.graphics();
    if (frameDirty_) {
        clip.AdvanceTo(time_);
        // The texture is kept from frame to frame and replaced only when the picture's size
        // differs.
        if (!texture_ || texture_->Width() != clip.Width() || texture_->Height() != clip.Height())
            texture_ = g.CreateStreamingTexture(clip.Width(), clip.Height());
        if (texture_) g.UpdateTexture(*texture_, clip.Pixels(), clip.Pitch());
        frameDirty_ = false;
    }
    const Vector2 screen = g.Size();
    // Without a texture the picture area is the whole screen, so captions still have a place to
    // go.
    const Vector2 frame = texture_ ? Vector2{static_cast<float>(texture_->Width()),
                                             static_cast<float>(texture_->Height())}
                                   : screen;
    const Rect picture = Contained(frame, screen);
    g.FillRect({0, 0, screen.x, screen.y},
               Color::Black());  // the world stays hidden behind the clip
    if (const SideBars* bars = SideBars::Of(gameObject()->world()))
        bars->Paint(renderer, picture, screen);
    const Vector2 centre{picture.x + picture.width / 2, picture.y + picture.height / 2};
    if (texture_) g.DrawTexture(*texture_, centre, {picture.width, picture.height});
    DrawCaption(renderer, picture);
}

Rect VideoPlayer::Contained(Vector2 picture, Vector2 screen) {
    // An empty picture would divide by zero below; it gets the full screen instead.
    if (picture.x <= 0 || picture.y <= 0) return {0, 0, screen.x, screen.y};
    // The tighter side sets the scale: 540×960 on 1920×1080 gives min(3.56, 1.125) = 1.125, so
    // 607.5×1080 placed at x 656.25, y 0.
    const float scale = std::min(screen.x / picture.x, screen.y / picture.y);
    const Vector2 size{picture.x * scale, picture.y * scale};
    return {(screen.x - size.x) / 2, (screen.y - size.y) / 2, size.x, size.y};
}

}  // namespace upshot
