#include "platform/video/VideoClip.h"

#include <algorithm>

#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace upshot {
namespace {
// Containers store frame times rounded (a WebM keeps whole milliseconds), so a frame counts as due
// this much before its exact time.
constexpr double kTimeSlack = 0.001;
// Assumed when a container does not say its frame rate.
constexpr double kFallbackFrameRate = 30.0;
}  // namespace

VideoClip::VideoClip() : shown_(av_frame_alloc()), next_(av_frame_alloc()) { ShowPlaceholder(); }

VideoClip::~VideoClip() {
    Close();
    av_frame_free(&shown_);
    av_frame_free(&next_);
}

bool VideoClip::Open(const std::string& resourcePath) {
    const std::string file = ContentPaths::Find(resourcePath, {".webm", ".mp4"});
    if (file.empty())
        return Fail("video clip not found: " + resourcePath + " (looked for .webm and .mp4)");
    return OpenFile(file);
}

bool VideoClip::OpenFile(const std::string& filePath) {
    Close();
    file_ = filePath;
    auto decoder = std::make_unique<VideoDecoder>();
    std::string reason;
    if (!decoder->Open(filePath, reason))
        return Fail("video clip could not be opened: " + filePath + ": " + reason);
    if (!picture_.Allocate(decoder->Width(), decoder->Height()))
        return Fail("video clip too large: " + filePath);
    decoder_ = std::move(decoder);
    if (!ShowFirstFrame()) return Fail("video clip has no picture that decodes: " + filePath);
    if (decoder_->CutShort())
        Log::Warningf("{}: the video clip is cut short; it plays the {:.2f} s it has of {:.2f} s",
                      filePath, decoder_->Length(), decoder_->DeclaredLength());
    return true;
}

void VideoClip::Close() {
    decoder_.reset();
    file_.clear();
    ResetPlayback();
    reportedDamage_ = false;
    ShowPlaceholder();
}

bool VideoClip::Fail(const std::string& message) {
    Log::Error(message);
    Close();
    return false;
}

void VideoClip::ShowPlaceholder() { picture_.Allocate(kPlaceholderSize, kPlaceholderSize); }

void VideoClip::ResetPlayback() {
    if (shown_ != nullptr) av_frame_unref(shown_);
    if (next_ != nullptr) av_frame_unref(next_);
    hasNext_ = false;
    endOfStream_ = false;
    shownTime_ = 0;
}

double VideoClip::Length() const { return decoder_ ? decoder_->Length() : 0.0; }

double VideoClip::FrameRate() const { return decoder_ ? decoder_->FrameRate() : 0.0; }

// The first picture is shown whatever its time stamp says, so an opened clip never shows black.
bool VideoClip::ShowFirstFrame() {
    ResetPlayback();
    if (!decoder_->DecodeNext(shown_)) return false;
    shownTime_ = decoder_->TimeOf(shown_);
    decoder_->Convert(shown_, picture_);
    return true;
}

void VideoClip::Rewind() {
    if (!IsOpen()) return;
    if (decoder_->SeekBefore(0) && ShowFirstFrame()) return;
    OpenFile(std::string(file_));  // a container that cannot seek is simply read again
}

void VideoClip::AdvanceTo(double seconds) {
    if (!IsOpen()) return;
    seconds = std::max(0.0, seconds);
    if (seconds + kTimeSlack < shownTime_ || IsWorthSkippingTo(seconds)) JumpTo(seconds);
    int decodeBudget = kMaxFramesPerAdvance;
    bool changed = false;
    while (TakeNextFrameUpTo(seconds, decodeBudget)) changed = true;
    if (changed) decoder_->Convert(shown_, picture_);
    ReportDamageOnce();
}

// Far behind, with a keyframe between the picture shown and the target: starting from that
// keyframe beats decoding every frame in between. A keyframe at or before the picture shown
// would only repeat work already done.
bool VideoClip::IsWorthSkippingTo(double seconds) const {
    const double rate = decoder_->FrameRate() > 0 ? decoder_->FrameRate() : kFallbackFrameRate;
    if (seconds - shownTime_ <= kMaxFramesPerAdvance / rate) return false;
    return decoder_->KeyframeBefore(seconds) > shownTime_ + kTimeSlack;
}

void VideoClip::JumpTo(double seconds) {
    if (!decoder_->SeekBefore(seconds)) return;  // then decoding just goes on forward
    av_frame_unref(next_);
    hasNext_ = false;
    endOfStream_ = false;
}

// Moves the next decoded frame into view if it is due by `seconds`; false when none is (yet).
bool VideoClip::TakeNextFrameUpTo(double seconds, int& decodeBudget) {
    if (!hasNext_) {
        if (endOfStream_ || decodeBudget == 0) return false;
        --decodeBudget;
        if (!decoder_->DecodeNext(next_)) {
            endOfStream_ = true;
            return false;
        }
        hasNext_ = true;
    }
    const double time = decoder_->TimeOf(next_);
    if (time > seconds + kTimeSlack) return false;
    av_frame_unref(shown_);
    av_frame_move_ref(shown_, next_);
    hasNext_ = false;
    shownTime_ = time;
    return true;
}

void VideoClip::ReportDamageOnce() {
    if (reportedDamage_ || !decoder_->SawDamage()) return;
    reportedDamage_ = true;
    Log::Error("video clip is damaged, bad frames skipped: " + file_);
}

}  // namespace upshot
