// The SDL_mixer device, on SDL's dummy driver: real mixing and channel handling, no sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/Log.h"

namespace upshot {
namespace {

class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        std::unique_ptr<MixerAudioDevice> opened = MixerAudioDevice::Open(error);
        ASSERT_TRUE(opened) << error;
        device = &AudioDevice::Install(std::move(opened));
    }
    void TearDown() override { AudioDevice::Shutdown(); }

    // Waits (up to `limit`) for the group to fall silent by itself, as the mixer plays in real
    // time.
    bool FallsSilentWithin(VoiceGroupId group, std::chrono::milliseconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (device->IsGroupPlaying(group)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    MixerAudioDevice* device = nullptr;
};

TEST_F(MixerAudioDeviceTest, PlaysAndStopsAGeneratedClip) {
    const auto music = device->LoadClip("Res/Audio/Level_1");
    ASSERT_TRUE(music->valid());
    EXPECT_NEAR(music->length(), 24.0f, 0.01f);

    const VoiceGroupId group = device->CreateVoiceGroup();
    device->PlayFromStart(group, music, true, 0.5f);
    EXPECT_TRUE(device->IsGroupPlaying(group));
    device->SetGroupVolume(group, 0.0f);  // muted, still playing
    EXPECT_TRUE(device->IsGroupPlaying(group));
    device->PlayFromStart(group, music, true);  // restart
    EXPECT_TRUE(device->IsGroupPlaying(group));

    device->StopGroup(group);
    EXPECT_FALSE(device->IsGroupPlaying(group));
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// The Ogg music is streamed, and the mixer has one stream: the group that played it last owns it.
TEST_F(MixerAudioDeviceTest, TheMusicStreamBelongsToTheGroupThatPlayedLast) {
    const auto first = device->LoadClip("Res/Audio/Level_1");
    const auto second = device->LoadClip("Res/Audio/Level_2");
    const auto effect = device->LoadClip("Res/Audio/FX/Dead");
    const VoiceGroupId a = device->CreateVoiceGroup();
    const VoiceGroupId b = device->CreateVoiceGroup();
    device->PlayFromStart(a, first, true);
    device->PlayFromStart(b, second, true);
    EXPECT_FALSE(device->IsGroupPlaying(a));  // b took the stream
    EXPECT_TRUE(device->IsGroupPlaying(b));
    device->StopGroup(a);  // not a's any more: b plays on
    EXPECT_TRUE(device->IsGroupPlaying(b));

    device->PlayFromStart(b, effect, false);  // a decoded clip on the main voice ends the stream
    device->StopGroup(b);
    EXPECT_FALSE(device->IsGroupPlaying(b));
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(MixerAudioDeviceTest, OneShotsOverlapBeyondTheFirstChannelsAndStopTogether) {
    const auto dead = device->LoadClip("Res/Audio/FX/Dead");
    const auto theme = device->LoadClip("Res/Audio/Level_2");
    const VoiceGroupId music = device->CreateVoiceGroup();
    const VoiceGroupId sound = device->CreateVoiceGroup();
    device->PlayFromStart(music, theme, true);
    const int channelsBefore = device->ChannelCount();
    for (int i = 0; i < channelsBefore + 4; ++i) device->PlayOneShot(sound, dead);

    EXPECT_GT(device->ChannelCount(), channelsBefore);  // the mixer was given more channels
    EXPECT_TRUE(device->IsGroupPlaying(sound));
    device->StopGroup(sound);
    EXPECT_FALSE(device->IsGroupPlaying(sound));
    EXPECT_TRUE(device->IsGroupPlaying(music));  // another group's voices are untouched
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(MixerAudioDeviceTest, AOneShotEndsByItself) {
    const auto click = device->LoadClip("Res/Audio/FX/UI");
    const VoiceGroupId sound = device->CreateVoiceGroup();
    device->PlayOneShot(sound, click);
    EXPECT_TRUE(device->IsGroupPlaying(sound));
    EXPECT_TRUE(FallsSilentWithin(sound, std::chrono::seconds(3)));
}

TEST_F(MixerAudioDeviceTest, ClipsOutlivingTheDeviceAreSafe) {
    auto clip = device->LoadClip("Res/Audio/FX/UI");
    device->PlayOneShot(device->CreateVoiceGroup(), clip);
    AudioDevice::Shutdown();
    clip.reset();  // its samples were already freed when the device closed
    SUCCEED();
}

TEST(MixerAudioDeviceFallback, NoSoundDeviceMeansOneWarningAndTheNullDevice) {
    Log::Clear();
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioDevice& active = MixerAudioDevice::InstallOrFallBack();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    EXPECT_STREQ(active.BackendName(), "null");
    EXPECT_EQ(&active, &AudioDevice::Active());
    int warnings = 0;
    for (const LogLine& line : Log::Lines()) warnings += line.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Log::ErrorCount(), 0);
    AudioDevice::Shutdown();
}

}  // namespace
}  // namespace upshot
