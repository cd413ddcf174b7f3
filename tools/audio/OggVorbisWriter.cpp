/*
 * Encodes float samples into an Ogg Vorbis file, in memory steps that end in pages written through
 * one C file handle. Write prepares the codec, then opens the file, then runs Encode, which sends
 * the three header packets first and the audio block by block after them. Drain moves whatever the
 * codec has finished into the Ogg stream after each block. A failed write comes back as false
 * through every level, and the destructors release the codec state and the file on each return
 * path.
 */
#include "OggVorbisWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include <vorbis/vorbisenc.h>

namespace upshot {
namespace {

constexpr long kBlockFrames = 4096;  // frames handed to the encoder at a time

/// libvorbis's state for one file, cleared in the right order whatever happens.
struct Encoder {
    // Later members point into earlier ones once initialised: dsp keeps a pointer to info and
    // block one to dsp, so an Encoder must stay where it was built.
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp and block are initialised; until then the destructor leaves them alone, as when
    // the encoder refuses the format.
    bool analysing = false;
    bool streaming = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streaming) ogg_stream_clear(&stream);
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

bool WritePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) ==
               static_cast<size_t>(page.body_len);
}

/// Pulls every finished packet out of the encoder into pages on `file`.
bool Drain(Encoder& e, std::FILE* file) {
    // The packet borrows the encoder's memory; ogg_stream_packetin copies it, so the next packet
    // may overwrite it.
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // No packet is asked for here because the bitrate layer collects the block and hands
        // packets out below.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            // Pageout yields a page only when enough data has gathered or the stream ends, so a
            // call may write nothing.
            while (ogg_stream_pageout(&e.stream, &page))
                if (!WritePage(file, page)) return false;
        }
    }
    return true;
}

bool WriteHeaders(Encoder& e, std::FILE* file) {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // Flush rather than pageout: it forces the headers out even on a part-filled page, as Vorbis
    // requires audio to begin on a fresh page.
    while (ogg_stream_flush(&e.stream, &page))
        if (!WritePage(file, page)) return false;
    return true;
}

bool Encode(Encoder& e, const SampleBuffer& buffer, std::FILE* file) {
    if (!WriteHeaders(e, file)) return false;
    for (long start = 0; start < buffer.Frames(); start += kBlockFrames) {
        // The last block is shorter: 10000 frames go in as 4096, 4096 and 1808.
        const long frames = std::min(kBlockFrames, buffer.Frames() - start);
        // Asked for again each round, since the pointers hold only until the block is reported as
        // written.
        float** input = vorbis_analysis_buffer(&e.dsp, static_cast<int>(frames));
        for (int c = 0; c < buffer.Channels(); ++c)
            for (long i = 0; i < frames; ++i)
                input[c][i] =
                    std::clamp(buffer.Channel(c)[static_cast<size_t>(start + i)], -1.0f, 1.0f);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(frames));
        if (!Drain(e, file)) return false;
    }
    // Zero frames marks the end, so the final Drain also gets the closing packet and the last
    // partial page.
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    return Drain(e, file);
}

}  // namespace

bool OggVorbisWriter::Write(const std::string& path, const SampleBuffer& buffer, float quality) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, buffer.Channels(), buffer.SampleRate(), quality) != 0) {
        std::fprintf(stderr, "make_audio: %s: the Vorbis encoder refuses %d channels at %d Hz\n",
                     path.c_str(), buffer.Channels(), buffer.SampleRate());
        return false;
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "upshot make_audio");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    e.analysing = true;
    // A serial number from the file's name, not the clock: the same build gives the same bytes.
    ogg_stream_init(
        &e.stream,
        static_cast<int>(std::hash<std::string>{}(std::filesystem::path(path).filename().string()) &
                         0x7fffffff));
    e.streaming = true;

    // Opened only after the encoder accepts the settings, so a refused format does not truncate an
    // existing file.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                               std::fclose);
    if (!file) {
        std::perror(("make_audio: " + path).c_str());
        return false;
    }
    // The flush brings out late errors such as a full disk, because the result of fclose is
    // dropped by the pointer.
    if (!Encode(e, buffer, file.get()) || std::fflush(file.get()) != 0) {
        std::perror(("make_audio: " + path).c_str());
        return false;
    }
    return true;
}

}  // namespace upshot
