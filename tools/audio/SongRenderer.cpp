/*
 * Turns a song into one stereo buffer that loops. Render sets up a master and two effect sends,
 * RenderParts plays each part into its own buffer, and MixParts and MixDrums feed the three buses.
 * AddEffects then returns echo and room to the master, and Master sets the final level. The order
 * matters: the sends must be complete before the effects run, and the level is measured on the
 * finished mix.
 */
#include "SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>

#include "DrumKit.h"
#include "Reverb.h"
#include "StereoDelay.h"
#include "SynthVoice.h"

namespace upshot {
namespace {

// An exponential time constant: the dip is down to 37 % after this time and 2 % after four times
// it, where DuckCurve stops.
constexpr double kDuckRelease = 0.16;  // s for a ducked part to swell back after a kick

SampleBuffer Stereo(long frames) {
    return SampleBuffer(2, frames, SongRenderer::kSampleRate, BufferEdge::Wrap);
}

// Runs a stereo effect over a looping buffer twice and adds the second pass, times `gain`, to
// `out`.
template <typename Effect>
void RunAroundLoop(Effect& effect, const SampleBuffer& in, float gain, SampleBuffer& out) {
    // The first pass is not heard; it leaves the effect holding the tail of the loop's end, which
    // then sounds at the start of the second.
    for (int pass = 0; pass < 2; ++pass) {
        for (long i = 0; i < in.Frames(); ++i) {
            float left = 0, right = 0;
            effect.Process(in.Get(0, i), in.Get(1, i), left, right);
            if (pass == 1) {
                out.Add(0, i, gain * left);
                out.Add(1, i, gain * right);
            }
        }
    }
}

}  // namespace

std::vector<float> SongRenderer::DuckCurve(const Song& song, long frames) {
    std::vector<float> curve(static_cast<size_t>(frames), 1.0f);
    const double secondsPerBeat = 60.0 / song.bpm;
    const long span = std::lround(kDuckRelease * 4 * kSampleRate);
    for (const DrumHit& hit : song.drums) {
        if (hit.sound != DrumSound::Kick) continue;
        const long first = std::lround(hit.beat * secondsPerBeat * kSampleRate);
        for (long i = 0; i < span; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const float dip = static_cast<float>(hit.velocity * std::exp(-t / kDuckRelease));
            // A kick near the end goes on ducking at the loop's start.
            float& gain = curve[static_cast<size_t>((first + i) % frames)];
            // Overlapping dips do not add up; the deeper one wins. A kick of 0.75 gives 0.25 at
            // once and about 0.72 after 0.16 s.
            gain = std::min(gain, 1.0f - dip);
        }
    }
    return curve;
}

void SongRenderer::RenderPart(const Song& song, const SongPart& part, SampleBuffer& out) {
    const double secondsPerBeat = 60.0 / song.bpm;
    for (const ScoreNote& note : part.notes) {
        // Checks the held length, with a margin for rounding.
        if (note.beat + note.beats > song.Beats() + 1e-6)
            throw std::invalid_argument(song.name + ": part '" + part.name +
                                        "' runs past the end of the song");
        SynthVoice::Render(
            part.patch,
            {note.beat * secondsPerBeat, note.beats * secondsPerBeat, note.midi, note.velocity},
            part.pan, out);
    }
}

void SongRenderer::AddEffects(const Song& song, const SampleBuffer& reverbSend,
                              const SampleBuffer& delaySend, SampleBuffer& master) {
    // The echoes go into the room as well, so they sit in the same space as the dry parts.
    SampleBuffer echoes = Stereo(master.Frames());
    StereoDelay delay(kSampleRate, song.delayBeats * 60.0 / song.bpm, song.delayFeedback, 0.45f);
    RunAroundLoop(delay, delaySend, 1.0f, echoes);
    master.MixIn(echoes, 1.0f);

    // Copied because the echoes are mixed in and the send is const.
    SampleBuffer room = reverbSend;
    room.MixIn(echoes, 0.3f);
    Reverb reverb(kSampleRate, song.roomSize, song.roomDamping);
    RunAroundLoop(reverb, room, song.reverbLevel, master);
}

void SongRenderer::Master(const Song& song, SampleBuffer& master) {
    const float peak = master.Peak();
    const float rms = master.Rms();
    // Silence has no level to scale and would divide by zero.
    if (peak <= 0 || rms <= 0) return;
    const float towardsLoudness = std::pow(10.0f, song.loudness / 20.0f) / rms;
    // The smaller gain wins, so a song with high peaks stays below its loudness target. At -14
    // dBFS and an RMS of 0.1, loudness asks for about 2.
    master.Scale(std::min(kPeakLevel / peak, towardsLoudness));
}

std::vector<SampleBuffer> SongRenderer::RenderParts(const Song& song, long frames) {
    // Parts are independent, so each renders on a thread of its own; they are mixed afterwards in a
    // fixed order, which keeps the result identical on every run.
    std::vector<SampleBuffer> parts(song.parts.size(), Stereo(frames));
    // An exception leaving a thread would end the program, so each worker stores its message in
    // its own slot, with no lock needed.
    std::vector<std::string> failures(song.parts.size());
    {
        // The enclosing block joins the threads as it closes, before failures and parts are read.
        std::vector<std::jthread> workers;
        for (size_t p = 0; p < song.parts.size(); ++p)
            workers.emplace_back([&, p] {
                try {
                    RenderPart(song, song.parts[p], parts[p]);
                } catch (const std::exception& error) {
                    failures[p] = error.what();
                }
            });
    }
    for (const std::string& failure : failures)
        if (!failure.empty()) throw std::invalid_argument(failure);
    return parts;
}

void SongRenderer::MixParts(const Song& song, std::vector<SampleBuffer>& parts, Buses& buses) {
    const std::vector<float> duck = DuckCurve(song, buses.master.Frames());
    for (size_t p = 0; p < song.parts.size(); ++p) {
        const SongPart& part = song.parts[p];
        SampleBuffer& dry = parts[p];
        // Ducking comes before the sends, so echo and room pump too. With duck 0.5 and a curve
        // value of 0.2, the gain is 1 - 0.5 * 0.8 = 0.6.
        if (part.duck > 0)
            for (int c = 0; c < 2; ++c)
                for (size_t i = 0; i < duck.size(); ++i)
                    dry.Channel(c)[i] *= 1.0f - part.duck * (1.0f - duck[i]);
        buses.master.MixIn(dry, 1.0f);
        buses.reverbSend.MixIn(dry, part.reverb);
        buses.delaySend.MixIn(dry, part.delay);
    }
}

void SongRenderer::MixDrums(const Song& song, Buses& buses) {
    SampleBuffer drums = Stereo(buses.master.Frames());
    for (const DrumHit& hit : song.drums)
        DrumKit::Hit(hit.sound, hit.beat * 60.0 / song.bpm, hit.velocity, drums);
    buses.master.MixIn(drums, song.drumLevel);
    // Includes the drum level, so turning the drums down keeps their share of room.
    buses.reverbSend.MixIn(drums, song.drumLevel * song.drumReverb);
}

SampleBuffer SongRenderer::Render(const Song& song) {
    const long frames = std::lround(song.Seconds() * kSampleRate);
    Buses buses{Stereo(frames), Stereo(frames), Stereo(frames)};
    std::vector<SampleBuffer> parts = RenderParts(song, frames);
    MixParts(song, parts, buses);
    MixDrums(song, buses);
    AddEffects(song, buses.reverbSend, buses.delaySend, buses.master);
    Master(song, buses.master);
    // A member is not moved automatically on return; without the move, the samples would be
    // copied.
    return std::move(buses.master);
}

}  // namespace upshot
