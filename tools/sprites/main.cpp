// make_baked_sprites bakes, at build time, the large glowing vector pictures the game's first
// screen asks for at each given screen size: it starts the game's first scene as a headless run
// does, draws its first frames and writes each picture worth a file that had none (BakedShapes)
// as a PNG, so a run on one of these screens shades none of them.
//
//   make_baked_sprites CONTENT_DIR GENERATED_DIR WxH...   writes GENERATED_DIR/Sprites/Baked/*.png
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "app/GameHost.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/render/BakedShapes.h"
#include "platform/render/RenderSystem.h"

using namespace upshot;
namespace fs = std::filesystem;

namespace {
constexpr float kFrame = 1.0f / 144;
// The first picture, the second (where a size asked for again gets a picture of its own) and the
// third (where a steady tint does): what a window shows before it settles.
constexpr int kPicturesBaked = 3;

bool ParseSize(const char* text, int& width, int& height) {
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

/// The pictures worth baking that the first frames of a run at `width` × `height` asked for and
/// had no file for.
std::vector<BakedShapes::Miss> FirstFrameMisses(int width, int height) {
    LaunchOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.dataDir = (fs::temp_directory_path() / "upshot-bake").string();
    GameHost host(options);
    host.world().Service<RenderSystem>().SetEnabled(false);
    if (!host.Start()) return {};
    for (int i = 0; i < options.frames; ++i) host.Frame(kFrame);
    for (int drawn = 0; drawn < kPicturesBaked; ++drawn)
        host.world().Service<RenderSystem>().Render();
    return BakedShapes::TakeMisses();
}

/// Writes each picture once; false if one could not be written.
bool Bake(const std::vector<BakedShapes::Miss>& misses, const fs::path& generated,
          std::set<std::string>& written) {
    for (const BakedShapes::Miss& miss : misses) {
        const std::string name =
            BakedShapes::FileName(miss.shape, miss.unitWidth, miss.unitHeight, 0);
        if (!written.insert(name).second) continue;
        const RasterizedShape picture =
            ShapeRasterizer::Rasterize(miss.shape, miss.unitWidth, miss.unitHeight);
        if (!BakedShapes::Save(miss.shape, miss.unitWidth, miss.unitHeight, picture.image,
                               generated.string()))
            return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_baked_sprites CONTENT_DIR GENERATED_DIR WxH...\n");
        return 2;
    }
    const fs::path generated = argv[2];
    const fs::path baked = generated / "Sprites" / "Baked";
    std::error_code ec;
    fs::remove_all(baked,
                   ec);  // a file of a shape that changed since is never read, but would ship
    fs::create_directories(baked, ec);
    if (ec) {
        std::fprintf(stderr, "make_baked_sprites: cannot make %s: %s\n", baked.c_str(),
                     ec.message().c_str());
        return 1;
    }
    ContentPaths::SetContentRoot(argv[1]);
    ContentPaths::SetGeneratedRoot(generated.string());
    Log::SetEchoLevel(LogLevel::Error);
    NullAudioDevice::Install();
    BakedShapes::RecordMisses(true);
    std::set<std::string> written;
    for (int i = 3; i < argc; ++i) {
        int width = 0, height = 0;
        if (!ParseSize(argv[i], width, height)) {
            std::fprintf(stderr, "make_baked_sprites: '%s' is not a screen size like 1080x1920\n",
                         argv[i]);
            return 2;
        }
        if (!Bake(FirstFrameMisses(width, height), generated, written)) return 1;
    }
    std::printf("make_baked_sprites: %zu pictures in %s\n", written.size(), baked.c_str());
    return 0;
}
