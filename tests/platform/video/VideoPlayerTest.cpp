// The video player component: length from the clip, play state, and no drawing without a screen.
#include <gtest/gtest.h>

#include "../render/PixelCheck.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SideBars.h"
#include "platform/scene/World.h"
#include "platform/video/VideoPlayer.h"

namespace upshot {
namespace {

TEST(VideoPlayerTest, KnowsItsLengthAndPlaysOnRealTime) {
    World world;
    auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    player->clipPath = "Res/Video/TestClip";
    EXPECT_NEAR(player->length(), 1.0f, 1.0f / 24);
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    for (int i = 0; i < 30; ++i) world.Frame(0.01f);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.3, 0.02);
    player->Play();  // already playing: goes on, no restart
    EXPECT_NEAR(player->time(), 0.3, 0.02);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->time(), 0);
}

// The 64 × 64 test clip (red at first) on a 100 × 300 screen: shown whole as a 100 × 100 square in
// the middle; above and below it black, or the world's SideBars when it has one.
TEST(VideoPlayerTest, AClipOfAnotherShapeIsShownWholeWithBarsAround) {
    Input::SetScreenSize({100, 300});
    World world;
    RenderSystem& renderer = world.Service<RenderSystem>();
    auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    player->clipPath = "Res/Video/TestClip";
    player->Play();
    world.Frame(0.01f);
    renderer.Render();
    Bitmap shot = renderer.graphics().ReadPixels();
    EXPECT_TRUE(Near(ScreenPixel(shot, 50, 150), {255, 0, 0, 255}, 40))
        << ScreenPixel(shot, 50, 150);
    EXPECT_TRUE(Near(ScreenPixel(shot, 50, 105), {255, 0, 0, 255}, 40))
        << "the square's lower edge at 100";
    EXPECT_EQ(ScreenPixel(shot, 50, 50), (Rgba8{0, 0, 0, 255}))
        << "below it: black without SideBars";

    auto* bars = GameObject::Create("Bars")->AddComponent<SideBars>();
    bars->topColor = bars->bottomColor = {0, 1, 1, 1};
    bars->starsPerBar = 0;
    renderer.Render();
    shot = renderer.graphics().ReadPixels();
    EXPECT_TRUE(Near(ScreenPixel(shot, 50, 20), {0, 255, 255, 255}))
        << "below: the bars' style" << ScreenPixel(shot, 50, 20);
    EXPECT_TRUE(Near(ScreenPixel(shot, 50, 280), {0, 255, 255, 255}))
        << "above" << ScreenPixel(shot, 50, 280);
    EXPECT_TRUE(Near(ScreenPixel(shot, 50, 150), {255, 0, 0, 255}, 40)) << "the clip untouched";
    Input::SetScreenSize({1080, 1920});
}

TEST(VideoPlayerTest, AMissingClipIsOneErrorLineAndLengthZero) {
    World world;
    Log::Clear();
    auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    player->clipPath = "Res/Video/NoSuchClip";
    EXPECT_EQ(player->length(), 0);
    EXPECT_EQ(Log::ErrorCount(), 1);
}

}  // namespace
}  // namespace upshot
