// The music and effects that make_audio writes at build time: all there, readable (the effects by
// SDL's WAV loader, the Ogg music by libvorbisfile), as long as intended, at sane levels, and (for
// the music) looping without a click at the seam.
#include <gtest/gtest.h>

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace upshot {
namespace {

struct ExpectedSound {
    const char* resource;  // below the generated folder, without extension
    double seconds;
    bool music;  // stereo and loopable; effects are mono and start and end in silence
};

// Music: bars × 4 beats at the song's tempo.
const ExpectedSound kSounds[] = {
    {"Res/Audio/Level_1", 8 * 4 * 60.0 / 80, true},
    {"Res/Audio/Level_2", 12 * 4 * 60.0 / 96, true},
    {"Res/Audio/Level_3", 12 * 4 * 60.0 / 112, true},
    {"Res/Audio/Level_4", 16 * 4 * 60.0 / 140, true},
    {"Res/Audio/Level_Infinite", 12 * 4 * 60.0 / 126, true},
    {"Res/Audio/FX/collision1", 0.16, false},
    {"Res/Audio/FX/collision2", 0.2, false},
    {"Res/Audio/FX/BallBack", 0.45, false},
    {"Res/Audio/FX/BreakPZ", 1.0, false},
    {"Res/Audio/FX/Dead", 1.4, false},
    {"Res/Audio/FX/时间变慢", 1.1, false},
    {"Res/Audio/FX/UI", 0.07, false},
    {"Res/Audio/FX/AimCancel", 0.22, false},
    {"Res/Audio/FX/NewBest", 0.9, false},
    {"Res/Audio/FX/Break1", 0.35, false},
    {"Res/Audio/FX/Break6", 0.35, false},
};

struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved

    long Frames() const { return static_cast<long>(samples.size()) / channels; }
    int At(long frame, int channel) const {
        return samples[static_cast<size_t>(frame * channels + channel)];
    }
};

// Reads the file with SDL's own WAV loader, so the check does not trust our writer.
bool LoadPcm(const std::string& path, Pcm& out, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    const bool pcm16 = spec.format == AUDIO_S16LSB;
    if (pcm16) {
        out.rate = spec.freq;
        out.channels = spec.channels;
        out.samples.resize(length / 2);
        std::copy_n(reinterpret_cast<const int16_t*>(buffer), out.samples.size(),
                    out.samples.begin());
    }
    SDL_FreeWAV(buffer);
    if (!pcm16) error = "not 16-bit PCM";
    return pcm16;
}

// Decodes the whole Ogg Vorbis file to 16-bit samples with libvorbisfile.
bool LoadOgg(const std::string& path, Pcm& out, std::string& error) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    out.rate = static_cast<int>(info->rate);
    out.channels = info->channels;
    char block[8192];
    int section = 0;
    long got = 0;
    while ((got = ov_read(&file, block, sizeof block, 0, 2, 1, &section)) > 0) {
        const auto* samples = reinterpret_cast<const int16_t*>(block);
        out.samples.insert(out.samples.end(), samples, samples + got / 2);
    }
    ov_clear(&file);
    if (got < 0) error = "damaged stream";
    return got == 0;
}

// RMS level of frames [first, last) over all channels, dBFS.
double RmsDecibels(const Pcm& pcm, long first, long last) {
    double sum = 0;
    for (long i = first * pcm.channels; i < last * pcm.channels; ++i)
        sum += static_cast<double>(pcm.samples[static_cast<size_t>(i)]) *
               pcm.samples[static_cast<size_t>(i)];
    return 10.0 * std::log10(sum / static_cast<double>((last - first) * pcm.channels) /
                                 (32768.0 * 32768.0) +
                             1e-20);
}

double RmsDecibels(const Pcm& pcm) { return RmsDecibels(pcm, 0, pcm.Frames()); }

// How sharply the waveform bends at `frame` (second difference), reading across the loop's seam.
int Bend(const Pcm& pcm, long frame, int channel) {
    const long n = pcm.Frames();
    return std::abs(pcm.At((frame + 1) % n, channel) - 2 * pcm.At(frame, channel) +
                    pcm.At((frame + n - 1) % n, channel));
}

// A click at the seam would bend the wave more sharply than nearly everything inside the loop, and
// a fade at either end would leave a gap each time the music comes round.
void ExpectSeamlessLoop(const Pcm& pcm) {
    const long tenth = pcm.rate / 10;
    EXPECT_GT(RmsDecibels(pcm, 0, tenth), RmsDecibels(pcm) - 12.0) << "fades in";
    EXPECT_GT(RmsDecibels(pcm, pcm.Frames() - tenth, pcm.Frames()), RmsDecibels(pcm) - 12.0)
        << "fades out";
    for (int c = 0; c < pcm.channels; ++c) {
        std::vector<int> bends;
        for (long i = 1; i + 1 < pcm.Frames(); ++i) bends.push_back(Bend(pcm, i, c));
        const size_t p99 = bends.size() * 99 / 100;
        std::nth_element(bends.begin(), bends.begin() + static_cast<long>(p99), bends.end());
        const int ordinary = bends[p99];
        EXPECT_LE(Bend(pcm, 0, c), ordinary) << "channel " << c;
        EXPECT_LE(Bend(pcm, pcm.Frames() - 1, c), ordinary) << "channel " << c;
    }
}

TEST(GeneratedAudio, EverySoundIsThereAsIntendedAndAtASaneLevel) {
    for (const ExpectedSound& sound : kSounds) {
        SCOPED_TRACE(sound.resource);
        const std::string path = std::string(UPSHOT_GENERATED_DIR) + "/" + sound.resource +
                                 (sound.music ? ".ogg" : ".wav");
        Pcm pcm;
        std::string error;
        ASSERT_TRUE(sound.music ? LoadOgg(path, pcm, error) : LoadPcm(path, pcm, error))
            << path << ": " << error;

        EXPECT_EQ(pcm.rate, 44100);
        EXPECT_EQ(pcm.channels, sound.music ? 2 : 1);
        EXPECT_NEAR(static_cast<double>(pcm.Frames()) / pcm.rate, sound.seconds, 0.001);
        const int peak =
            std::abs(*std::max_element(pcm.samples.begin(), pcm.samples.end(),
                                       [](int a, int b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LT(peak, 32500) << "clipped";
        EXPECT_GT(peak, 32768 / 4) << "too quiet";
        EXPECT_GT(RmsDecibels(pcm), sound.music ? -24.0 : -32.0);

        if (sound.music) {
            EXPECT_GE(sound.seconds, 16.0);
            EXPECT_LE(sound.seconds, 32.0);
            ExpectSeamlessLoop(pcm);
        } else {
            EXPECT_LT(std::abs(pcm.At(0, 0)), 100) << "starts with a click";
            EXPECT_LT(std::abs(pcm.At(pcm.Frames() - 1, 0)), 100) << "ends with a click";
        }
    }
}

}  // namespace
}  // namespace upshot
