// The null device: what headless runs and the game's own tests rely on to check what was played.
#include <gtest/gtest.h>

#include "AudioTestFolder.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/Log.h"

namespace upshot {
namespace {

// Drives the null device by hand and reads back what it recorded. The fixture writes tones of
// known length; the tests load them, play them into voice groups and move time on with Advance
// instead of waiting. Plays, Stops and VolumeChanges are histories of accepted calls, while
// Sounding gives the voices still alive in one group, so a finished or stopped voice leaves the
// second but not the first. Each test gets its own folder and a newly installed device.
class NullAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        folder.WriteTone("Res/Audio/FX/knock.wav", 0.25);
        folder.WriteTone("Res/Audio/Theme.wav", 2.0, 2);
        folder.WriteTone("Res/Audio/Other.wav", 1.0);
    }
    void TearDown() override { AudioDevice::Shutdown(); }

    AudioTestFolder folder;
    // Bound while the fixture is constructed, so the device is already installed when SetUp clears
    // the log and writes the tones. TearDown shuts it down, after which the reference must not be
    // used.
    NullAudioDevice& device = NullAudioDevice::Install();
};

TEST_F(NullAudioDeviceTest, LoadsOnceAndPlaysTwiceOverlapping) {
    const auto knock = device.LoadClip("Res/Audio/FX/knock");
    const VoiceGroupId sound = device.CreateVoiceGroup();
    device.PlayOneShot(sound, knock);
    device.PlayOneShot(sound, knock, 0.5f);

    ASSERT_TRUE(knock->valid());
    EXPECT_EQ(knock->name(), "knock");
    EXPECT_NEAR(knock->length(), 0.25f, 1e-4f);
    // Load counts are keyed by the full resource path, whereas play records carry only its last
    // part, "knock".
    EXPECT_EQ(device.LoadCount("Res/Audio/FX/knock"), 1);
    ASSERT_EQ(device.Plays().size(), 2u);
    for (const AudioPlayRecord& play : device.Plays()) {
        EXPECT_EQ(play.clip, "knock");
        EXPECT_TRUE(play.oneShot);
        EXPECT_FALSE(play.loop);
    }
    EXPECT_FLOAT_EQ(device.Plays()[1].volume, 0.5f);
    EXPECT_EQ(device.Sounding(sound).size(), 2u);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(NullAudioDeviceTest, PlayFromStartRestartsTheMainVoiceAndLeavesOneShotsAlone) {
    const auto theme = device.LoadClip("Res/Audio/Theme");
    const auto other = device.LoadClip("Res/Audio/Other");
    const auto knock = device.LoadClip("Res/Audio/FX/knock");
    const VoiceGroupId music = device.CreateVoiceGroup();

    device.PlayFromStart(music, theme, true);
    device.PlayOneShot(music, knock);
    // Moves the theme off zero; without this, an elapsed time of 0.0 below would not tell a
    // restarted voice from an untouched one.
    device.Advance(0.1);
    device.PlayFromStart(music, theme, true);  // the same clip again starts it over
    auto voices = device.Sounding(music);
    // One main voice and one one-shot: the second PlayFromStart took over the main voice instead
    // of adding a third. The main voice is listed first, even though it restarted after the
    // one-shot began.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].clip, "Theme");
    EXPECT_DOUBLE_EQ(voices[0].elapsed, 0.0);
    EXPECT_TRUE(voices[1].oneShot);

    device.PlayFromStart(music, other, false);  // another clip replaces it
    voices = device.Sounding(music);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].clip, "Other");
    EXPECT_FALSE(voices[0].loop);
}

TEST_F(NullAudioDeviceTest, StopSilencesEveryVoiceOfOneGroupOnly) {
    const auto knock = device.LoadClip("Res/Audio/FX/knock");
    const auto theme = device.LoadClip("Res/Audio/Theme");
    const VoiceGroupId music = device.CreateVoiceGroup();
    const VoiceGroupId sound = device.CreateVoiceGroup();
    device.PlayFromStart(music, theme, true);
    // Gives the group a main voice as well as three one-shots, so the stop has to end both kinds.
    device.PlayFromStart(sound, theme, false);
    for (int i = 0; i < 3; ++i) device.PlayOneShot(sound, knock);

    device.StopGroup(sound);

    EXPECT_FALSE(device.IsGroupPlaying(sound));
    EXPECT_TRUE(device.Sounding(sound).empty());
    EXPECT_TRUE(device.IsGroupPlaying(music));
    // One call makes one entry, however many voices it silenced.
    EXPECT_EQ(device.Stops(), std::vector<VoiceGroupId>{sound});
}

TEST_F(NullAudioDeviceTest, VolumeAppliesAtOnceToWhatPlaysAndToLaterPlays) {
    const auto theme = device.LoadClip("Res/Audio/Theme");
    const auto knock = device.LoadClip("Res/Audio/FX/knock");
    const VoiceGroupId music = device.CreateVoiceGroup();
    device.SetGroupVolume(music, 0.5f);
    device.PlayFromStart(music, theme, true, 0.8f);
    device.PlayOneShot(music, knock);
    // A recorded volume is the play's own times the group's: 0.8 × 0.5 = 0.4. The knock has no
    // volume of its own given and so comes out at the group's 0.5.
    EXPECT_FLOAT_EQ(device.Plays()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(device.Plays()[1].volume, 0.5f);

    device.SetGroupVolume(music, 0.0f);  // mutes without stopping
    EXPECT_TRUE(device.IsGroupPlaying(music));
    for (const AudioVoiceState& voice : device.Sounding(music)) EXPECT_FLOAT_EQ(voice.volume, 0.0f);
    // A play into a muted group is still recorded, at volume 0.
    device.PlayFromStart(music, theme, true);
    EXPECT_FLOAT_EQ(device.Plays().back().volume, 0.0f);

    device.SetGroupVolume(music, 3.0f);  // clamped to full
    EXPECT_FLOAT_EQ(device.GroupVolume(music), 1.0f);
    // One entry for each of the three calls, the clamped one included; index 1 is the mute.
    ASSERT_EQ(device.VolumeChanges().size(), 3u);
    EXPECT_FLOAT_EQ(device.VolumeChanges()[1].volume, 0.0f);
}

TEST_F(NullAudioDeviceTest, VoicesEndAfterTheirLengthUnlessTheyLoop) {
    const auto theme = device.LoadClip("Res/Audio/Theme");     // 2 s
    const auto knock = device.LoadClip("Res/Audio/FX/knock");  // 0.25 s
    const VoiceGroupId music = device.CreateVoiceGroup();
    const VoiceGroupId sound = device.CreateVoiceGroup();
    device.PlayFromStart(music, theme, true);
    device.PlayOneShot(sound, knock);
    device.PlayFromStart(sound, theme, false);

    // At 0.2 s the 0.25 s knock still sounds; at 0.3 s it has ended. The last step brings the
    // total to 2.3 s, past the theme's 2 s, so the unlooped theme ends and the looped one plays
    // on.
    device.Advance(0.2);
    EXPECT_EQ(device.Sounding(sound).size(), 2u);
    device.Advance(0.1);
    EXPECT_EQ(device.Sounding(sound).size(), 1u);  // the knock is over
    device.Advance(2.0);
    EXPECT_FALSE(device.IsGroupPlaying(sound));
    EXPECT_TRUE(device.IsGroupPlaying(music));
}

TEST_F(NullAudioDeviceTest, UnknownAndDestroyedGroupsAreIgnored) {
    const auto knock = device.LoadClip("Res/Audio/FX/knock");
    const VoiceGroupId group = device.CreateVoiceGroup();
    device.PlayOneShot(group, knock);
    device.DestroyVoiceGroup(group);

    // Three ids that name no live group: zero, one already destroyed, and one never handed out.
    for (VoiceGroupId id : {0, group, 12345}) {
        device.PlayFromStart(id, knock, true);
        device.PlayOneShot(id, knock);
        device.SetGroupVolume(id, 0.3f);
        device.StopGroup(id);
        EXPECT_FALSE(device.IsGroupPlaying(id));
    }
    // The single record is the play made before the group was destroyed; the ignored calls add
    // nothing to the histories.
    EXPECT_EQ(device.Plays().size(), 1u);
    EXPECT_TRUE(device.VolumeChanges().empty());
    EXPECT_NE(device.CreateVoiceGroup(), group);  // ids are never reused
}

TEST(AudioDeviceSelection, ActiveFallsBackToASilentNullDevice) {
    // Removes whatever device is installed, so that the next line really meets the fallback.
    AudioDevice::Shutdown();
    EXPECT_STREQ(AudioDevice::Active().BackendName(), "null");
    NullAudioDevice& installed = NullAudioDevice::Install();
    EXPECT_EQ(&AudioDevice::Active(), &installed);
    AudioDevice::Shutdown();
}

}  // namespace
}  // namespace upshot
