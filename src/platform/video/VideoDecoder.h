#pragma once
// The FFmpeg side of video playback: one open container, its first video stream and a decoder
// for it. It hands out decoded frames one by one, jumps to keyframes and converts a frame to RGBA.
// VideoClip builds the timing on top; nothing outside this file pair sees an FFmpeg type.
#include <string>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace upshot {

class VideoFrame;

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /// Opens `file` for decoding; false with the reason in `error` when it is missing or
    /// unreadable.
    bool Open(const std::string& file, std::string& error);
    /// Frees everything; Open may be called again.
    void Close();

    /// Seconds: the container's length, or where the stream really stops when it is cut short.
    double Length() const { return length_; }
    /// True when the stream stops well before the length its container declares (a file cut off
    /// mid-way, an interrupted copy); DeclaredLength() is then what the container said.
    bool CutShort() const { return declaredLength_ > length_; }
    double DeclaredLength() const { return declaredLength_; }
    int Width() const { return width_; }             ///< pixels
    int Height() const { return height_; }           ///< pixels
    double FrameRate() const { return frameRate_; }  ///< frames per second (0 when unknown)
    /// True once a packet failed to decode; the stream goes on with the next good one.
    bool SawDamage() const { return sawDamage_; }

    /// Decodes the next picture into `frame`; false at the end of the stream.
    bool DecodeNext(AVFrame* frame);
    /// Seconds from the start of the clip at which `frame` is to be shown.
    double TimeOf(const AVFrame* frame) const;
    /// Seconds of the last keyframe at or before `seconds` known to the container's index; -1 if
    /// none.
    double KeyframeBefore(double seconds) const;
    /// Moves to the keyframe at or before `seconds`; the next DecodeNext continues from there.
    bool SeekBefore(double seconds);
    /// Writes `frame` into `out` as RGBA (`out` must have the clip's size).
    bool Convert(const AVFrame* frame, VideoFrame& out);

private:
    bool ReadIntoDecoder();
    bool OpenCodec(std::string& error);
    void ReadStreamFacts();
    void FindWhereTheStreamStops();
    long long TicksAt(double seconds) const;

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int streamIndex_ = -1;
    double timeBase_ = 0;  // seconds per stream timestamp tick
    long long startTicks_ = 0;
    double length_ = 0;
    double declaredLength_ = 0;
    double frameRate_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool draining_ = false;
    bool sawDamage_ = false;
};

}  // namespace upshot
