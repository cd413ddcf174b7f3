// A clip that is missing or damaged: one error line naming it, and a silent placeholder that can
// be played without further complaint. The same on both devices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <stdexcept>

#include "AudioTestFolder.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/Log.h"

namespace upshot {
namespace {

// Runs one test body over the product of two tables, audio devices and unusable files. For each
// pair the body writes the file or leaves it out, installs the device through the stored function,
// then loads, plays and reloads the clip while watching the log. The installed device and the log
// are global, so the body clears the log itself and the fixture shuts the device down afterwards.
struct DeviceKind {
    const char* name;
    std::function<AudioDevice&()> install;
};

struct BrokenFile {
    const char* name;
    const char* contents;  // null: no file at all
};

// Readable test parameters in gtest's output.
void PrintTo(const DeviceKind& kind, std::ostream* out) { *out << kind.name; }
void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.name; }

class ClipLoadFailureTest : public ::testing::TestWithParam<std::tuple<DeviceKind, BrokenFile>> {
protected:
    void TearDown() override { AudioDevice::Shutdown(); }
};

AudioDevice& InstallMixer() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<MixerAudioDevice> mixer = MixerAudioDevice::Open(error);
    // gtest's ASSERT macros need a void function, and this one returns a reference, so a failed
    // open is thrown; gtest reports it as a failed test.
    if (!mixer) throw std::runtime_error("the dummy sound driver did not open: " + error);
    return AudioDevice::Install(std::move(mixer));
}

TEST_P(ClipLoadFailureTest, GivesOneErrorLineAndASilentPlaceholder) {
    const auto& [kind, file] = GetParam();
    AudioTestFolder folder;
    // An empty string is not null, so the "empty" case does write a file, of zero bytes.
    if (file.contents) folder.WriteBytes("Res/Audio/FX/broken.wav", file.contents);
    AudioDevice& device = kind.install();
    // Cleared after the install, so the counts below cover only what loading and playing log.
    Log::Clear();

    const auto clip = device.LoadClip("Res/Audio/FX/broken");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->valid());
    EXPECT_EQ(clip->length(), 0.0f);
    EXPECT_EQ(clip->name(), "broken");
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
    EXPECT_NE(Log::Lines()[0].text.find("Res/Audio/FX/broken"), std::string::npos)
        << Log::Lines()[0].text;

    const VoiceGroupId group = device.CreateVoiceGroup();
    device.PlayFromStart(group, clip, true);
    device.PlayOneShot(group, clip);
    EXPECT_FALSE(device.IsGroupPlaying(group));
    EXPECT_EQ(Log::ErrorCount(), 1);  // playing the placeholder adds nothing
    EXPECT_FALSE(device.LoadClip("Res/Audio/FX/broken")->valid());
    EXPECT_EQ(Log::ErrorCount(), 1);  // asked for again (at every hit): still the one line
}

const DeviceKind kDevices[] = {
    {"null", []() -> AudioDevice& { return NullAudioDevice::Install(); }},
    {"mixer", InstallMixer},
};
// Only a pointer is kept, without a length, so a zero byte would end the contents early; the cut
// header holds none.
const BrokenFile kBrokenFiles[] = {
    {"missing", nullptr},
    {"empty", ""},
    {"text", "this is a note, not a sound"},
    {"header_cut_short", "RIFF\x24\x01\x01\x01WAVEfmt "},
};

INSTANTIATE_TEST_SUITE_P(EveryDevice, ClipLoadFailureTest,
                         ::testing::Combine(::testing::ValuesIn(kDevices),
                                            ::testing::ValuesIn(kBrokenFiles)),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores here and needs
                             // unique names, for example mixer_header_cut_short.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace upshot
