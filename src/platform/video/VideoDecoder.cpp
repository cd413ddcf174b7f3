#include "platform/video/VideoDecoder.h"

#include <algorithm>
#include <cmath>

#include "platform/video/VideoFrame.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace upshot {
namespace {
std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Our own error line names the clip; FFmpeg's chatter about the same fault would only repeat it.
void QuietFFmpegOnce() {
    // The initialiser of a local static runs once per process, and the log level it sets is global
    // to FFmpeg, so it holds for each later decoder too.
    static const bool quieted = [] {
        av_log_set_level(AV_LOG_FATAL);
        return true;
    }();
    (void)quieted;
}
}  // namespace

VideoDecoder::VideoDecoder() { QuietFFmpegOnce(); }

VideoDecoder::~VideoDecoder() { Close(); }

bool VideoDecoder::Open(const std::string& file, std::string& error) {
    Close();
    int code = avformat_open_input(&format_, file.c_str(), nullptr, nullptr);
    if (code < 0) {
        error = ErrorText(code);
        return false;
    }
    code = avformat_find_stream_info(format_, nullptr);
    if (code < 0) {
        error = ErrorText(code);
        Close();
        return false;
    }
    streamIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (streamIndex_ < 0) {
        error = "no video stream";
        Close();
        return false;
    }
    if (!OpenCodec(error)) {
        Close();
        return false;
    }
    ReadStreamFacts();
    FindWhereTheStreamStops();
    return true;
}

// On failure, whatever was already allocated stays in codec_ and packet_; Open then calls Close,
// which frees it.
bool VideoDecoder::OpenCodec(std::string& error) {
    const AVCodecParameters* params = format_->streams[streamIndex_]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(params->codec_id);
    if (decoder == nullptr) {
        error = "no decoder for its video codec";
        return false;
    }
    codec_ = avcodec_alloc_context3(decoder);
    packet_ = av_packet_alloc();
    if (codec_ == nullptr || packet_ == nullptr) {
        error = "out of memory";
        return false;
    }
    int code = avcodec_parameters_to_context(codec_, params);
    if (code >= 0) code = avcodec_open2(codec_, decoder, nullptr);
    if (code < 0) {
        error = ErrorText(code);
        return false;
    }
    // The size is copied once, at open, so a stream that has not given it by now is refused.
    if (codec_->width <= 0 || codec_->height <= 0) {
        error = "the video has no picture size";
        return false;
    }
    return true;
}

// A WebM leaves the stream's own duration unset, so the container's duration comes first.
void VideoDecoder::ReadStreamFacts() {
    const AVStream* stream = format_->streams[streamIndex_];
    timeBase_ = av_q2d(stream->time_base);
    startTicks_ = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0) {
        length_ = static_cast<double>(format_->duration) / AV_TIME_BASE;
    } else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
        length_ = static_cast<double>(stream->duration) * timeBase_;
    }
    AVRational rate =
        stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    width_ = codec_->width;
    height_ = codec_->height;
}

// A file cut off mid-way still declares its whole length up front, so the times of its last
// packets say where it really stops. Reading from the last keyframe on is short: the container's
// index (or, without one, its first pass through the file) leads there. A stream that stops more
// than two frames early is cut short, and its length becomes what is there.
void VideoDecoder::FindWhereTheStreamStops() {
    declaredLength_ = length_;
    if (length_ <= 0 || timeBase_ <= 0) return;
    if (av_seek_frame(format_, streamIndex_, TicksAt(length_), AVSEEK_FLAG_BACKWARD) < 0) return;
    long long stopTicks = AV_NOPTS_VALUE;
    while (av_read_frame(format_, packet_) >= 0) {
        if (packet_->stream_index == streamIndex_ && packet_->pts != AV_NOPTS_VALUE)
            stopTicks =
                std::max(stopTicks, packet_->pts + std::max<long long>(packet_->duration, 0));
        av_packet_unref(packet_);
    }
    SeekBefore(0);
    if (stopTicks == AV_NOPTS_VALUE) return;
    const double stops = static_cast<double>(stopTicks - startTicks_) * timeBase_;
    const double frame = 1.0 / (frameRate_ > 0 ? frameRate_ : 30.0);
    if (stops > 0 && stops + 2 * frame < length_) length_ = stops;
}

void VideoDecoder::Close() {
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    streamIndex_ = -1;
    timeBase_ = 0;
    startTicks_ = 0;
    length_ = declaredLength_ = frameRate_ = 0;
    width_ = height_ = 0;
    draining_ = false;
    sawDamage_ = false;
}

bool VideoDecoder::DecodeNext(AVFrame* frame) {
    if (codec_ == nullptr) return false;
    while (true) {
        // Frames are asked for before packets are fed, because one packet may yield no picture yet
        // or several. EAGAIN means the decoder needs more input.
        const int code = avcodec_receive_frame(codec_, frame);
        if (code == 0) return true;
        if (code != AVERROR(EAGAIN)) return false;  // end of stream, or a decoder beyond repair
        if (!ReadIntoDecoder()) return false;
    }
}

// Feeds the decoder one packet of our stream; at the end of the file it asks for the frames still
// held back. A packet that fails to decode is dropped and the stream goes on.
bool VideoDecoder::ReadIntoDecoder() {
    if (draining_) return false;
    while (av_read_frame(format_, packet_) >= 0) {
        if (packet_->stream_index != streamIndex_) {
            av_packet_unref(packet_);
            continue;
        }
        const int code = avcodec_send_packet(codec_, packet_);
        // The decoder keeps its own reference to the data, so ours is dropped whether or not the
        // send worked; otherwise each packet read would leak.
        av_packet_unref(packet_);
        if (code < 0 && code != AVERROR(EAGAIN)) {
            sawDamage_ = true;
            continue;
        }
        return true;
    }
    // A read error ends up here just like the end of the file. The null packet switches the
    // decoder to draining; without it the last reordered pictures would be lost.
    draining_ = true;
    return avcodec_send_packet(codec_, nullptr) >= 0;
}

// With a start of 3000 ticks and a time base of 1/90000, a frame at tick 93000 is shown at 1.0 s.
// A frame without any timestamp counts as 0.
double VideoDecoder::TimeOf(const AVFrame* frame) const {
    long long ticks = frame->best_effort_timestamp;
    if (ticks == AV_NOPTS_VALUE) ticks = frame->pts;
    if (ticks == AV_NOPTS_VALUE) return 0;
    return static_cast<double>(ticks - startTicks_) * timeBase_;
}

long long VideoDecoder::TicksAt(double seconds) const {
    // Rounding down keeps the tick at or before the asked time: 1.2345 s at 1/1000 gives 1234.
    // Callers check first that timeBase_ is above 0.
    return startTicks_ + static_cast<long long>(std::floor(seconds / timeBase_));
}

double VideoDecoder::KeyframeBefore(double seconds) const {
    if (format_ == nullptr || timeBase_ <= 0) return -1;
    AVStream* stream = format_->streams[streamIndex_];
    const long long target = TicksAt(seconds);
    const AVIndexEntry* entry =
        avformat_index_get_entry_from_timestamp(stream, target, AVSEEK_FLAG_BACKWARD);
    if (entry == nullptr) return -1;
    return static_cast<double>(entry->timestamp - startTicks_) * timeBase_;
}

bool VideoDecoder::SeekBefore(double seconds) {
    if (format_ == nullptr || timeBase_ <= 0) return false;
    const long long target = TicksAt(seconds);
    if (av_seek_frame(format_, streamIndex_, target, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Drops pictures and references from the old position and ends draining, so decoding can
    // resume even after the end of the stream. draining_ must be cleared with it, or
    // ReadIntoDecoder would refuse to read.
    avcodec_flush_buffers(codec_);
    draining_ = false;
    return true;
}

bool VideoDecoder::Convert(const AVFrame* frame, VideoFrame& out) {
    if (frame->width != out.Width() || frame->height != out.Height()) return false;
    scaler_ = sws_getCachedContext(
        scaler_, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
        out.Width(), out.Height(), AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler_ == nullptr) return false;
    std::uint8_t* planes[4] = {out.Pixels(), nullptr, nullptr, nullptr};
    int pitches[4] = {out.Pitch(), 0, 0, 0};
    sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, planes, pitches);
    return true;
}

}  // namespace upshot
