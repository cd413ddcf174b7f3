// make_cutscenes: renders the game's cutscene clips and the decoder's test clip, and encodes them
// as WebM into <output>/Res/Video/. The build runs it, so the clips are never stored or fetched.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "ClipEncoder.h"
#include "EndingCutscene.h"
#include "OpeningCutscene.h"
#include "TestClip.h"
#include "platform/base/Log.h"
#include "platform/video/VideoFrame.h"

extern "C" {
#include <libavutil/log.h>
}

namespace fs = std::filesystem;
using namespace upshot;

namespace {

struct RenderResult {
    std::string error;   // empty when the clip was written
    double seconds = 0;  // wall time it took
};

// Encodes into a side file first, so an interrupted run never leaves a clip that looks finished.
std::string RenderClip(Cutscene& clip, const fs::path& file) {
    const ClipFormat format = clip.Format();
    const fs::path partial = fs::path(file).concat(".part");
    ClipEncoder encoder;
    std::string error;
    if (!encoder.Open(partial.string(), format, error))
        return "cannot write " + partial.string() + ": " + error;
    Canvas canvas(format.width, format.height);
    VideoFrame rgba;  // rows padded the way the converter expects
    if (!rgba.Allocate(format.width, format.height)) return "out of memory for " + file.string();
    bool written = true;
    for (int i = 0; i < format.frameCount && written; ++i) {
        clip.Draw(static_cast<double>(i) / format.framesPerSecond, canvas);
        canvas.WriteRgba(rgba.Pixels(), rgba.Pitch());
        written = encoder.AddFrame(rgba.Pixels(), rgba.Pitch());
    }
    written = encoder.Finish() && written;
    std::error_code ec;
    if (written) fs::rename(partial, file, ec);
    if (!written || ec) {
        fs::remove(partial, ec);
        return "encoding failed: " + file.string();
    }
    return {};
}

// Each clip is drawn and encoded on a thread of its own: the build waits for the slowest only.
std::vector<RenderResult> RenderAll(const std::vector<std::unique_ptr<Cutscene>>& clips,
                                    const fs::path& folder) {
    std::vector<RenderResult> results(clips.size());
    std::vector<std::thread> workers;
    for (size_t i = 0; i < clips.size(); ++i) {
        workers.emplace_back([&, i] {
            const auto start = std::chrono::steady_clock::now();
            results[i].error = RenderClip(*clips[i], folder / (clips[i]->Name() + ".webm"));
            results[i].seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
    }
    for (std::thread& worker : workers) worker.join();
    return results;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders and encodes the cutscene clips into <output>/Res/Video/."};
    std::string output;
    app.add_option("output", output, "Folder of generated content")->required();
    CLI11_PARSE(app, argc, argv);
    av_log_set_level(AV_LOG_ERROR);  // keeps the encoder's banner out of the build log

    const fs::path folder = fs::path(output) / "Res" / "Video";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Errorf("cannot create {}: {}", folder.string(), ec.message());
        return 1;
    }
    std::vector<std::unique_ptr<Cutscene>> clips;
    clips.push_back(std::make_unique<OpeningCutscene>());
    clips.push_back(std::make_unique<EndingCutscene>());
    clips.push_back(std::make_unique<TestClip>());
    const std::vector<RenderResult> results = RenderAll(clips, folder);
    bool allWritten = true;
    for (size_t i = 0; i < clips.size(); ++i) {
        if (!results[i].error.empty()) {
            Log::Error(results[i].error);
            allWritten = false;
            continue;
        }
        Log::Infof("wrote {}.webm ({:.1f} s of video in {:.2f} s)", clips[i]->Name(),
                   clips[i]->Format().Seconds(), results[i].seconds);
    }
    return allWritten ? 0 : 1;
}
