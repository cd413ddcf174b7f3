// The build bakes the large glows of the first screen (tools/sprites): a run's first frames at
// each of the usual screen sizes find every picture worth a file in the build's generated
// content, so a change to the start screen that the bake misses shows here.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameHost.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/render/BakedShapes.h"
#include "platform/render/RenderSystem.h"

namespace upshot {
namespace {

TEST(FirstFrameBake, TheFirstFramesFindEveryLargeGlowBaked) {
    NullAudioDevice::Install();
    BakedShapes::RecordMisses(true);
    for (const auto& [width, height] :
         {std::pair{1080, 1920}, {1920, 1080}, {1080, 2400}, {1080, 2399}}) {
        LaunchOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        options.dataDir =
            (std::filesystem::path(::testing::TempDir()) / "upshot-first-frame-bake").string();
        GameHost host(options);
        host.world().Service<RenderSystem>().SetEnabled(false);
        ASSERT_TRUE(host.Start());
        for (int i = 0; i < options.frames; ++i) host.Frame(1.0f / 144);
        for (int drawn = 0; drawn < 3; ++drawn)
            host.world().Service<RenderSystem>().Render();  // as the bake does
        const std::vector<BakedShapes::Miss> misses = BakedShapes::TakeMisses();
        EXPECT_TRUE(misses.empty())
            << width << "x" << height << ": " << misses.size() << " pictures not baked, the first "
            << (misses.empty() ? ""
                               : BakedShapes::FileName(misses[0].shape, misses[0].unitWidth,
                                                       misses[0].unitHeight, 0));
    }
    BakedShapes::RecordMisses(false);
}

}  // namespace
}  // namespace upshot
