// The video player component: length from the clip, play state, and no drawing without a screen.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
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
