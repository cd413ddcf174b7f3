// The settings file: a round trip, a first run, and files that cannot be used, which are kept aside
// (never overwritten) with one warning while the game plays on the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/Storage.h"

namespace upshot {
namespace {
namespace fs = std::filesystem;

// Runs the settings code against real files in a scratch folder of the running test's own. SetUp
// points the storage at that folder and empties the log, so a test begins with no settings file
// and counts its log lines from zero. The tests then put a file in place, load it, and compare the
// values in memory, the warnings and the names left in the folder. Settings::Current outlives a
// single test and SetUp does not reset it, so a test that cares about the values must assign or
// load them first.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two different tests running at the same time do
        // not clear each other's folder.
        dir = fs::path(::testing::TempDir()) /
              (std::string("upshot-settings-") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // WriteFile asks Settings::FilePath where to write, so this has to be set before a test
        // plants its file. AsideFiles looks in the same folder.
        Storage::SetPersistentDataPath(dir.string());
        Log::Clear();
        Log::SetEcho(false);
    }
    void TearDown() override {
        Log::SetEcho(true);
        fs::remove_all(dir);
    }
    void WriteFile(const std::string& text) {
        std::ofstream(Settings::FilePath(), std::ios::binary) << text;
    }
    int Warnings() const {
        int n = 0;
        // The comparison adds 1 for a warning and 0 for any other level.
        for (const LogLine& line : Log::Lines()) n += line.level == LogLevel::Warning;
        return n;
    }
    // Directory order is unspecified, so callers use the count, or the single element when there
    // is just one.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("settings.json.bad-"))
                found.push_back(entry.path());
        return found;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
};

TEST_F(SettingsTest, WhatIsSavedIsReadBackNextTime) {
    SettingsValues kept;
    kept.musicVolume = 0.3f;
    kept.soundVolume = 0.75f;
    kept.fullscreen = true;
    kept.highFrameRate = false;
    kept.language = "en";
    kept.vibration = false;
    // The negative first number must survive the round trip too.
    kept.window = {-20, 40, 405, 720};
    kept.storyChapter = 3;
    Settings::Current() = kept;
    ASSERT_TRUE(Settings::Save());
    // Wipes the values in memory, so that the comparison below can only succeed if Load brought
    // them back from the file.
    Settings::Current() = {};
    Settings::Load();
    EXPECT_EQ(Settings::Current(), kept);
    EXPECT_EQ(Log::Lines().size(), 0u);
}

TEST_F(SettingsTest, AWindowPlaceThatCannotBeUsedIsPassedOverAndTheRestStands) {
    // Each of these is valid JSON, so the document as a whole still parses and only the window
    // member is at fault. The volume of 0.5 beside it must therefore be taken.
    const char* places[] = {R"("here")", "[1, 2, 3]", "[0, 0, 8, 700]", "[0, 0, 400, 99999]",
                            "[0.5, 0, 400, 700]"};
    for (const char* place : places) {
        SCOPED_TRACE(place);
        WriteFile(std::string(R"({"musicVolume":0.5,"window":)") + place + "}");
        Settings::Load();
        EXPECT_FALSE(Settings::Current().window.kept());
        EXPECT_EQ(Settings::Current().musicVolume, 0.5f);
        EXPECT_TRUE(AsideFiles().empty());
    }
}

TEST_F(SettingsTest, AFirstRunHasTheDefaultsAndNoWarning) {
    // A value left over in memory, which Load must replace with the default although there is no
    // file to read.
    Settings::Current().musicVolume = 0.1f;
    Settings::Load();
    EXPECT_EQ(Settings::Current(), SettingsValues{});
    EXPECT_EQ(Log::Lines().size(), 0u);
    EXPECT_FALSE(fs::exists(Settings::FilePath()));  // nothing is written until something is set
}

TEST_F(SettingsTest, MissingMembersKeepTheirDefaults) {
    WriteFile(R"({"soundVolume":0.5,"someday":"a setting of a later version"})");
    Settings::Load();
    SettingsValues expected;
    expected.soundVolume = 0.5f;
    EXPECT_EQ(Settings::Current(), expected);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(SettingsTest, AnUnusableFileIsKeptAsideWithOneWarningAndTheDefaultsApply) {
    const char* bad[] = {
        "",                           // empty
        "{\"musicVolume\":0.5",       // cut short
        "[0.5, 0.5]",                 // not an object
        R"({"musicVolume":"loud"})",  // wrong type
        R"({"soundVolume":1.5})",     // out of range
        R"({"fullscreen":1})",        // a number for a switch
        R"({"highFrameRate":null})",
        R"({"language":"fr"})",   // a language the game does not speak
        R"({"storyChapter":5})",  // past the story's four chapters
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // The cases share one folder. Without this, the second case would find two aside files and
        // fail the count of one below.
        for (const fs::path& old : AsideFiles()) fs::remove(old);
        Log::Clear();
        WriteFile(text);
        Settings::Current().musicVolume = 0.2f;
        Settings::Load();
        EXPECT_EQ(Settings::Current(), SettingsValues{});
        EXPECT_EQ(Warnings(), 1);
        if (!*text) {
            EXPECT_NE(Log::Lines().back().text.find("(the file is empty)"), std::string::npos)
                << Log::Lines().back().text;
        }
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Read(aside[0]), text);  // the player's file, as it was
        EXPECT_FALSE(fs::exists(Settings::FilePath()));

        // A later change is saved as usual and leaves the bad file alone.
        Settings::Current().musicVolume = 0.4f;
        EXPECT_TRUE(Settings::Save());
        EXPECT_EQ(Read(aside[0]), text);
        fs::remove(Settings::FilePath());
    }
}

TEST_F(SettingsTest, TwoBadFilesInTheSameSecondAreBothKept) {
    // The two loads run back to back, so a name built only from a clock in seconds could be the
    // same for both and the second file would replace the first.
    WriteFile("first");
    Settings::Load();
    WriteFile("second");
    Settings::Load();
    ASSERT_EQ(AsideFiles().size(), 2u);
}

TEST_F(SettingsTest, AFolderInTheFilesPlaceIsMovedAsideToo) {
    fs::create_directories(Settings::FilePath());
    Settings::Load();
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(AsideFiles().size(), 1u);
    // Saving works again because the folder no longer occupies the file's path.
    EXPECT_TRUE(Settings::Save());
}

}  // namespace
}  // namespace upshot
