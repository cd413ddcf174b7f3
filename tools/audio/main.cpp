// make_audio: writes the game's music as Ogg Vorbis and its sound effects as WAV files below the
// folder given on the command line (Res/Audio/<song>.ogg and Res/Audio/FX/<effect>.wav). Every
// sound is synthesised here, the same bytes on every run; the files are rendered in parallel to
// keep the build quick. The music is streamed by the game, the short effects are loaded whole.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "OggVorbisWriter.h"
#include "SongBook.h"
#include "SongRenderer.h"
#include "SoundEffects.h"
#include "WavWriter.h"

namespace {

using upshot::SampleBuffer;

struct Job {
    std::string relativePath;  // below the output folder, with extension
    std::function<SampleBuffer()> render;
};

std::vector<Job> AllJobs() {
    std::vector<Job> jobs;
    for (const upshot::Song& song : upshot::SongBook::All())
        jobs.push_back({"Res/Audio/" + song.name + ".ogg",
                        [song] { return upshot::SongRenderer::Render(song); }});
    using upshot::SoundEffects;
    jobs.push_back({"Res/Audio/FX/collision1.wav", SoundEffects::Collision1});
    jobs.push_back({"Res/Audio/FX/collision2.wav", SoundEffects::Collision2});
    jobs.push_back({"Res/Audio/FX/BallBack.wav", SoundEffects::BallBack});
    jobs.push_back({"Res/Audio/FX/BreakPZ.wav", SoundEffects::BreakPZ});
    jobs.push_back({"Res/Audio/FX/Dead.wav", SoundEffects::Dead});
    jobs.push_back({"Res/Audio/FX/时间变慢.wav", SoundEffects::SlowMotion});
    jobs.push_back({"Res/Audio/FX/UI.wav", SoundEffects::UiClick});
    jobs.push_back({"Res/Audio/FX/AimCancel.wav", SoundEffects::AimCancel});
    jobs.push_back({"Res/Audio/FX/NewBest.wav", SoundEffects::NewBest});
    for (int step = 0; step < 6; ++step)  // BreakFeel's chimes, "Break1" upwards
        jobs.push_back({"Res/Audio/FX/Break" + std::to_string(step + 1) + ".wav",
                        [step] { return SoundEffects::BreakChime(step); }});
    return jobs;
}

double Decibels(float level) { return level > 0 ? 20.0 * std::log10(level) : -120.0; }

// Renders and writes one file; false on failure (the message is already printed).
bool RunJob(const Job& job, const std::filesystem::path& outputDir, bool report) {
    try {
        const SampleBuffer sound = job.render();
        const std::filesystem::path path = outputDir / job.relativePath;
        const bool written = path.extension() == ".ogg"
                                 ? upshot::OggVorbisWriter::Write(path.string(), sound)
                                 : upshot::WavWriter::Write(path.string(), sound);
        if (!written) return false;
        if (report)
            std::printf("%-32s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n",
                        job.relativePath.c_str(), sound.Seconds(), Decibels(sound.Peak()),
                        Decibels(sound.Rms()));
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_audio: %s: %s\n", job.relativePath.c_str(), error.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Synthesises Upshot's music (Ogg Vorbis) and sound effects (WAV)."};
    std::string outputDir;
    bool report = false;
    app.add_option("output", outputDir, "folder that receives Res/Audio/...")->required();
    app.add_flag("--report", report, "print each file's length and levels");
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(outputDir) / "Res/Audio/FX", error);
    if (error) {
        std::fprintf(stderr, "make_audio: cannot create %s: %s\n", outputDir.c_str(),
                     error.message().c_str());
        return 1;
    }

    const std::vector<Job> jobs = AllJobs();
    std::vector<char> succeeded(jobs.size(), 0);
    {
        std::vector<std::jthread> workers;
        for (size_t i = 0; i < jobs.size(); ++i)
            workers.emplace_back([&, i] { succeeded[i] = RunJob(jobs[i], outputDir, report); });
    }
    for (char ok : succeeded)
        if (!ok) return 1;
    return 0;
}
