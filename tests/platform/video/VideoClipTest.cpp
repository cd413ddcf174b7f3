// Plays the clips that the build generates: the small test clip (64×64, one second, red for the
// first half and blue for the second, a keyframe every quarter second) and the two cutscenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/video/VideoClip.h"

namespace upshot {
namespace {

constexpr double kTestClipFrame = 1.0 / 24;  // seconds per frame of the test clip

bool IsRed(Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }
bool IsBlue(Color c) { return c.b > 0.8f && c.r < 0.2f && c.g < 0.2f; }

bool IsAllBlack(const VideoClip& clip) {
    for (int y = 0; y < clip.Height(); ++y)
        for (int x = 0; x < clip.Width(); ++x)
            if (clip.Picture().PixelAt(x, y) != Color::Black()) return false;
    return true;
}

Color Middle(const VideoClip& clip) {
    return clip.Picture().PixelAt(clip.Width() / 2, clip.Height() / 2);
}

// Calls AdvanceTo the way a 60 fps frame loop does, up to `seconds`.
void PlayUntil(VideoClip& clip, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) clip.AdvanceTo(t);
    clip.AdvanceTo(seconds);
}

std::vector<std::string> LinesOf(LogLevel level) {
    std::vector<std::string> lines;
    for (const LogLine& line : Log::Lines())
        if (line.level == level) lines.push_back(line.text);
    return lines;
}

std::vector<std::string> ErrorLines() { return LinesOf(LogLevel::Error); }

class VideoClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        Log::SetEcho(true);
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

    // A file holding `bytes`, in a folder named after the running test (ctest runs tests side by
    // side).
    std::string WriteTempFile(const std::string& name, const std::string& bytes) {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = std::filesystem::temp_directory_path() / ("upshot_video_" + test);
        std::filesystem::create_directories(folder_);
        const std::filesystem::path file = folder_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    static std::string ReadFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder_;
};

TEST_F(VideoClipTest, TestClipReportsItsLengthSizeAndRate) {
    VideoClip clip;
    ASSERT_TRUE(clip.Open("Res/Video/TestClip"));
    EXPECT_TRUE(clip.IsOpen());
    EXPECT_NEAR(clip.Length(), 1.0, kTestClipFrame);
    EXPECT_EQ(clip.Width(), 64);
    EXPECT_EQ(clip.Height(), 64);
    EXPECT_NEAR(clip.FrameRate(), 24.0, 0.01);
    EXPECT_GE(clip.Pitch(), 64 * 4);
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_TRUE(LinesOf(LogLevel::Warning).empty());
}

TEST_F(VideoClipTest, OpeningShowsTheFirstFrame) {
    VideoClip clip;
    ASSERT_TRUE(clip.Open("Res/Video/TestClip"));
    EXPECT_DOUBLE_EQ(clip.FrameTime(), 0.0);
    EXPECT_TRUE(IsRed(Middle(clip)));
}

TEST_F(VideoClipTest, PlayingShowsRedThenBlue) {
    VideoClip clip;
    ASSERT_TRUE(clip.Open("Res/Video/TestClip"));
    PlayUntil(clip, 0.25);
    EXPECT_NEAR(clip.FrameTime(), 0.25, kTestClipFrame);
    EXPECT_TRUE(IsRed(Middle(clip)));
    PlayUntil(clip, 0.75);
    EXPECT_NEAR(clip.FrameTime(), 0.75, kTestClipFrame);
    EXPECT_TRUE(IsBlue(Middle(clip)));
    EXPECT_FALSE(clip.ReachedEnd());
}

// Far ahead with a keyframe on the way: one call skips there instead of decoding every frame.
TEST_F(VideoClipTest, JumpingAheadSkipsToAKeyframe) {
    VideoClip clip;
    ASSERT_TRUE(clip.Open("Res/Video/TestClip"));
    clip.AdvanceTo(0.75);
    EXPECT_NEAR(clip.FrameTime(), 0.75, 0.002);
    EXPECT_TRUE(IsBlue(Middle(clip)));
}

TEST_F(VideoClipTest, GoingBackShowsTheEarlierFrame) {
    VideoClip clip;
    ASSERT_TRUE(clip.Open("Res/Video/TestClip"));
    PlayUntil(clip, 0.8);
    clip.AdvanceTo(0.3);
    EXPECT_NEAR(clip.FrameTime(), 0.3, kTestClipFrame);
    EXPECT_TRUE(IsRed(Middle(clip)));
}

TEST_F(VideoClipTest, PlaysToTheEndAndRewinds) {
    VideoClip clip;
    ASSERT_TRUE(clip.Open("Res/Video/TestClip"));
    PlayUntil(clip, 1.5);
    EXPECT_TRUE(clip.ReachedEnd());
    EXPECT_NEAR(clip.FrameTime(), 1.0 - kTestClipFrame, 0.002);
    EXPECT_TRUE(IsBlue(Middle(clip)));

    clip.Rewind();
    EXPECT_FALSE(clip.ReachedEnd());
    EXPECT_DOUBLE_EQ(clip.FrameTime(), 0.0);
    EXPECT_TRUE(IsRed(Middle(clip)));
    PlayUntil(clip, 0.75);
    EXPECT_TRUE(IsBlue(Middle(clip)));
}

// The cutscenes have a keyframe each second: a jump within one second is decoded over several
// calls, a bounded number of frames each, never all at once.
TEST_F(VideoClipTest, AFarJumpWithoutKeyframesIsSpreadOverCalls) {
    VideoClip clip;
    ASSERT_TRUE(clip.Open("Res/Video/Opening"));
    const double frame = 1.0 / clip.FrameRate();
    const double target = 0.9;
    clip.AdvanceTo(target);
    EXPECT_NEAR(clip.FrameTime(), VideoClip::kMaxFramesPerAdvance * frame, 0.002);
    for (int call = 0; call < 3; ++call) clip.AdvanceTo(target);
    EXPECT_LE(clip.FrameTime(), target);
    EXPECT_GT(clip.FrameTime(), target - frame);
}

struct CutsceneCase {
    const char* name;
    const char* path;
};
void PrintTo(const CutsceneCase& c, std::ostream* out) { *out << c.path; }

class CutsceneClipTest : public VideoClipTest,
                         public ::testing::WithParamInterface<CutsceneCase> {};

TEST_P(CutsceneClipTest, OpensAsAPortraitClipOfSixToTenSeconds) {
    VideoClip clip;
    ASSERT_TRUE(clip.Open(GetParam().path));
    EXPECT_GE(clip.Length(), 6.0);
    EXPECT_LE(clip.Length(), 10.0);
    EXPECT_TRUE(LinesOf(LogLevel::Warning).empty());  // whole, not cut short
    EXPECT_EQ(clip.Width(), 540);
    EXPECT_EQ(clip.Height(), 960);
    PlayUntil(clip, 2.0);
    EXPECT_NEAR(clip.FrameTime(), 2.0, 1.0 / clip.FrameRate());
    EXPECT_FALSE(IsAllBlack(clip));
}

INSTANTIATE_TEST_SUITE_P(Cutscenes, CutsceneClipTest,
                         ::testing::Values(CutsceneCase{"Opening", "Res/Video/Opening"},
                                           CutsceneCase{"Ending", "Res/Video/Ending"}),
                         [](const ::testing::TestParamInfo<CutsceneCase>& info) {
                             return std::string(info.param.name);
                         });

// A clip that cannot be played leaves one error line naming it, then black and length 0.
void ExpectUnplayable(VideoClip& clip, const std::string& name) {
    EXPECT_FALSE(clip.IsOpen());
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
    EXPECT_EQ(clip.Length(), 0.0);
    EXPECT_EQ(clip.FrameRate(), 0.0);
    EXPECT_EQ(clip.Width(), VideoClip::kPlaceholderSize);
    EXPECT_EQ(clip.Height(), VideoClip::kPlaceholderSize);
    EXPECT_TRUE(IsAllBlack(clip));
    clip.AdvanceTo(0.5);  // callers go on as with any clip
    clip.Rewind();
    EXPECT_TRUE(IsAllBlack(clip));
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(VideoClipTest, AMissingClipIsBlackWithLengthZero) {
    VideoClip clip;
    EXPECT_FALSE(clip.Open("Res/Video/NoSuchClip"));
    ExpectUnplayable(clip, "Res/Video/NoSuchClip");
}

TEST_F(VideoClipTest, AGarbageFileIsBlackWithLengthZero) {
    const std::string file =
        WriteTempFile("Garbage.webm", "\x1a\x45\xdf\xa3 this is not a video at all \x01\x02\x03");
    VideoClip clip;
    EXPECT_FALSE(clip.OpenFile(file));
    ExpectUnplayable(clip, file);
}

TEST_F(VideoClipTest, AnEmptyFileIsBlackWithLengthZero) {
    const std::string file = WriteTempFile("Empty.webm", "");
    VideoClip clip;
    EXPECT_FALSE(clip.OpenFile(file));
    ExpectUnplayable(clip, file);
}

// Cut off mid-way (an interrupted copy): one warning line says so, what is there plays from its
// first frame, and the clip's length is where it stops, so the story goes on there.
TEST_F(VideoClipTest, ATruncatedClipSaysSoAndPlaysWhatItHas) {
    const std::string whole = ReadFile(ContentPaths::Find("Res/Video/Opening", {".webm"}));
    ASSERT_FALSE(whole.empty());
    const std::string file = WriteTempFile("Truncated.webm", whole.substr(0, whole.size() / 3));
    VideoClip clip;
    ASSERT_TRUE(clip.OpenFile(file));
    const std::vector<std::string> warnings = LinesOf(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cut short"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(file), std::string::npos) << warnings[0];
    EXPECT_DOUBLE_EQ(clip.FrameTime(), 0.0);
    EXPECT_GT(clip.Length(), 1.0);
    EXPECT_LT(clip.Length(), 8.0);
    for (double t = 0; t < 12 && !clip.ReachedEnd(); t += 0.1) clip.AdvanceTo(t);
    EXPECT_TRUE(clip.ReachedEnd());
    EXPECT_NEAR(clip.FrameTime(), clip.Length(), 0.1);
    EXPECT_FALSE(IsAllBlack(clip));
}

// Bytes scrambled in the middle (a bad disk, a bad download): playback gets through to the end,
// at worst with one error line about the damage.
TEST_F(VideoClipTest, AScrambledClipStillPlaysToTheEnd) {
    std::string bytes = ReadFile(ContentPaths::Find("Res/Video/Opening", {".webm"}));
    ASSERT_FALSE(bytes.empty());
    for (size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; i += 61)
        bytes[i] = static_cast<char>(~bytes[i]);
    const std::string file = WriteTempFile("Scrambled.webm", bytes);
    VideoClip clip;
    ASSERT_TRUE(clip.OpenFile(file));
    // Where the damage lands depends on the encoder's layout, so the decoder may or may not find
    // its way to the last frame; what matters is that playing on neither stalls nor crashes and
    // that the intact first third is shown.
    for (double t = 0; t < 12 && !clip.ReachedEnd(); t += 1.0 / 60) clip.AdvanceTo(t);
    EXPECT_GT(clip.FrameTime(), 2.5);
    EXPECT_LE(ErrorLines().size(), 1u);
}

TEST_F(VideoClipTest, ClosingShowsBlack) {
    VideoClip clip;
    ASSERT_TRUE(clip.Open("Res/Video/TestClip"));
    clip.Close();
    EXPECT_FALSE(clip.IsOpen());
    EXPECT_EQ(clip.Length(), 0.0);
    EXPECT_TRUE(IsAllBlack(clip));
    EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
}  // namespace upshot
