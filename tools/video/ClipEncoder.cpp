#include "ClipEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace upshot {
namespace {
std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

ClipEncoder::~ClipEncoder() { Release(); }

bool ClipEncoder::Open(const std::string& file, const ClipFormat& format, std::string& error) {
    Release();
    int code = avformat_alloc_output_context2(&output_, nullptr, "webm", file.c_str());
    if (code < 0) {
        error = ErrorText(code);
        return false;
    }
    output_->flags |=
        AVFMT_FLAG_BITEXACT;  // no random ids or dates: the same frames give the same file
    if (!OpenCodec(format, error)) return false;
    stream_ = avformat_new_stream(output_, nullptr);
    picture_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    converter_ =
        sws_getContext(format.width, format.height, AV_PIX_FMT_RGBA, format.width, format.height,
                       AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (stream_ == nullptr || picture_ == nullptr || packet_ == nullptr || converter_ == nullptr) {
        error = "out of memory";
        return false;
    }
    stream_->time_base = codec_->time_base;
    avcodec_parameters_from_context(stream_->codecpar, codec_);
    picture_->format = AV_PIX_FMT_YUV420P;
    picture_->width = format.width;
    picture_->height = format.height;
    code = av_frame_get_buffer(picture_, 0);
    if (code >= 0) code = avio_open(&output_->pb, file.c_str(), AVIO_FLAG_WRITE);
    if (code >= 0) code = avformat_write_header(output_, nullptr);
    if (code < 0) {
        error = ErrorText(code);
        return false;
    }
    opened_ = true;
    return true;
}

// VP8 at its fast settings: the clips are made on every clean build, so speed beats the last bit.
// A negative cpu-used fixes the speed: a positive one lets libvpx tune it to the wall clock as it
// goes, and then every build encoded different pictures.
bool ClipEncoder::OpenCodec(const ClipFormat& format, std::string& error) {
    const AVCodec* encoder = avcodec_find_encoder_by_name("libvpx");
    if (encoder == nullptr) {
        error = "this FFmpeg has no VP8 encoder (libvpx)";
        return false;
    }
    codec_ = avcodec_alloc_context3(encoder);
    if (codec_ == nullptr) {
        error = "out of memory";
        return false;
    }
    codec_->width = format.width;
    codec_->height = format.height;
    codec_->time_base = {1, format.framesPerSecond};
    codec_->framerate = {format.framesPerSecond, 1};
    codec_->pix_fmt = AV_PIX_FMT_YUV420P;
    codec_->gop_size = format.keyframeInterval;
    codec_->bit_rate = format.bitsPerSecond;
    codec_->qmin = 4;
    codec_->qmax = 40;
    codec_->thread_count = 4;
    if (output_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(codec_->priv_data, "deadline", "realtime", 0);
    av_opt_set_int(codec_->priv_data, "cpu-used", -8, 0);
    av_opt_set_int(codec_->priv_data, "auto-alt-ref", 0, 0);
    const int code = avcodec_open2(codec_, encoder, nullptr);
    if (code < 0) {
        error = ErrorText(code);
        return false;
    }
    return true;
}

bool ClipEncoder::AddFrame(const std::uint8_t* rgba, int pitch) {
    if (!opened_ || failed_) return false;
    if (av_frame_make_writable(picture_) < 0) return Fail();
    const std::uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
    const int pitches[4] = {pitch, 0, 0, 0};
    sws_scale(converter_, planes, pitches, 0, codec_->height, picture_->data, picture_->linesize);
    picture_->pts = nextPts_++;
    return Send(picture_);
}

// Hands the encoder a picture (or, with none, asks for what it still holds) and writes every packet
// it gives back. Each packet lasts one frame, which lets the container record the full length.
bool ClipEncoder::Send(const AVFrame* frame) {
    if (avcodec_send_frame(codec_, frame) < 0) return Fail();
    while (true) {
        const int code = avcodec_receive_packet(codec_, packet_);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
        if (code < 0) return Fail();
        if (packet_->duration == 0) packet_->duration = 1;
        av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        if (av_interleaved_write_frame(output_, packet_) < 0) return Fail();
    }
}

bool ClipEncoder::Fail() {
    failed_ = true;
    return false;
}

bool ClipEncoder::Finish() {
    if (!opened_) return false;
    Send(nullptr);
    const bool written = av_write_trailer(output_) == 0 && !failed_;
    Release();
    return written;
}

void ClipEncoder::Release() {
    sws_freeContext(converter_);
    converter_ = nullptr;
    av_packet_free(&packet_);
    av_frame_free(&picture_);
    avcodec_free_context(&codec_);
    if (output_ != nullptr) {
        if (output_->pb != nullptr) avio_closep(&output_->pb);
        avformat_free_context(output_);
        output_ = nullptr;
    }
    stream_ = nullptr;
    nextPts_ = 0;
    opened_ = false;
    failed_ = false;
}

}  // namespace upshot
