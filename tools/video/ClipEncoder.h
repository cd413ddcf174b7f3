#pragma once
// Writes RGBA pictures as a VP8 video in a WebM file, through libavcodec and libavformat.
#include <cstdint>
#include <string>

#include "ClipFormat.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace upshot {

class ClipEncoder {
public:
    ClipEncoder() = default;
    ~ClipEncoder();
    ClipEncoder(const ClipEncoder&) = delete;
    ClipEncoder& operator=(const ClipEncoder&) = delete;

    /// Creates `file` for a clip of `format`; false with the reason in `error`.
    bool Open(const std::string& file, const ClipFormat& format, std::string& error);
    /// Encodes the next picture: RGBA bytes of the clip's size, rows `pitch` bytes apart.
    bool AddFrame(const std::uint8_t* rgba, int pitch);
    /// Flushes the encoder and completes the file; false if anything failed on the way.
    bool Finish();

private:
    bool OpenCodec(const ClipFormat& format, std::string& error);
    bool Send(const AVFrame* frame);
    bool Fail();
    void Release();

    AVFormatContext* output_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* picture_ = nullptr;  // the encoder's YUV picture
    AVPacket* packet_ = nullptr;
    SwsContext* converter_ = nullptr;
    long long nextPts_ = 0;
    bool opened_ = false;  // the file's header is written
    bool failed_ = false;
};

}  // namespace upshot
