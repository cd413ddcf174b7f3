#pragma once
// A cutscene clip as the game plays it: opened by resource path ("Res/Video/Opening"), asked each
// frame to show the picture for the playback time, and read back as RGBA pixels for a texture.
// Each AdvanceTo decodes a bounded number of frames, so a slow moment never stalls the frame
// loop: the picture catches up over the next calls, skipping ahead to a keyframe when far behind.
// A missing or damaged file logs one error line; the clip then has length 0 and shows black.
// A file cut short logs one warning line and plays what it has: its length is where it stops.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/video/VideoFrame.h"

struct AVFrame;

namespace upshot {

class VideoDecoder;

class VideoClip {
public:
    /// Most frames one AdvanceTo decodes; a larger gap is closed over later calls.
    static constexpr int kMaxFramesPerAdvance = 8;
    /// Side of the black square shown when no clip could be opened, pixels.
    static constexpr int kPlaceholderSize = 16;

    VideoClip();
    ~VideoClip();
    VideoClip(const VideoClip&) = delete;
    VideoClip& operator=(const VideoClip&) = delete;

    /// Opens a clip by resource path, finding "<path>.webm" or "<path>.mp4" in the content roots;
    /// shows its first frame. False (one error line, black placeholder) when missing or unreadable.
    bool Open(const std::string& resourcePath);
    /// Opens the clip in the file at `filePath` (a path on disk); otherwise as Open.
    bool OpenFile(const std::string& filePath);
    /// Frees the decoder; the clip then shows the black placeholder with length 0.
    void Close();

    bool IsOpen() const { return decoder_ != nullptr; }  ///< a clip was opened and is playable
    double Length() const;                               ///< seconds; 0 when not open
    double FrameRate() const;                            ///< frames per second; 0 when not open
    int Width() const { return picture_.Width(); }       ///< pixels of the picture shown
    int Height() const { return picture_.Height(); }     ///< pixels of the picture shown

    /// Shows the frame that belongs at `seconds` from the start (decoding at most
    /// kMaxFramesPerAdvance frames); going back in time jumps to the keyframe before it.
    void AdvanceTo(double seconds);
    /// Back to the first frame, ready to play again.
    void Rewind();
    /// Seconds from the start at which the picture shown begins.
    double FrameTime() const { return shownTime_; }
    /// True once the last frame of the clip is being shown.
    bool ReachedEnd() const { return endOfStream_ && !hasNext_; }

    const VideoFrame& Picture() const { return picture_; }            ///< the picture shown
    const std::uint8_t* Pixels() const { return picture_.Pixels(); }  ///< RGBA bytes, top row first
    int Pitch() const { return picture_.Pitch(); }                    ///< bytes per row

private:
    bool Fail(const std::string& message);
    bool ShowFirstFrame();
    bool IsWorthSkippingTo(double seconds) const;
    void JumpTo(double seconds);
    bool TakeNextFrameUpTo(double seconds, int& decodeBudget);
    void ReportDamageOnce();
    void ShowPlaceholder();
    void ResetPlayback();

    std::unique_ptr<VideoDecoder> decoder_;
    std::string file_;
    VideoFrame picture_;
    AVFrame* shown_ = nullptr;  // last frame taken for display, converted into picture_ lazily
    AVFrame* next_ = nullptr;   // decoded but not yet due
    bool hasNext_ = false;
    bool endOfStream_ = false;
    bool reportedDamage_ = false;
    double shownTime_ = 0;
};

}  // namespace upshot
