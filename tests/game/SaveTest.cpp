/*
 * Saves and loads PlayerData in a real folder on disk and compares the exact file text, the points
 * in memory and the log. A test puts something in place of PlayerData.sav, or lets Save write it,
 * then calls Load or Save on the component. The fixture gives each test an empty folder and an
 * emptied log, so counts of errors and of moved files start at zero. The log is shared by the
 * whole process, so a test that logs on the way empties it again before the call it measures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/PlayerData.h"
#include "core/SaveSystem.h"
#include "platform/base/Log.h"
#include "platform/base/Storage.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

struct SaveTest : ::testing::Test {
    void SetUp() override {
        // One folder per test: ctest runs the tests in parallel processes.
        dir = std::filesystem::path(::testing::TempDir()) /
              (std::string("upshot-save-") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run has the same name, and its old save or moved-aside files
        // would change what Load finds and what Aside counts.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Storage::SetPersistentDataPath(dir.string());
        data = GameObject::Create("PlayerData")->AddComponent<PlayerData>();
        Log::Clear();
    }
    std::string FileText() {
        std::ifstream in(dir / "PlayerData.sav");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // next line runs.
    void WriteFile(const std::string& text) { std::ofstream(dir / "PlayerData.sav") << text; }
    /// The files a failed load moved aside.
    std::vector<std::filesystem::path> Aside() {
        std::vector<std::filesystem::path> found;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        // PlayerData.sav itself is not counted.
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().rfind("PlayerData.sav.unreadable-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }
    World world;
    std::filesystem::path dir;
    PlayerData* data = nullptr;
};

TEST_F(SaveTest, SavesCompactJsonAndReadsItBack) {
    data->StorePoint(0);
    data->Save();
    EXPECT_EQ(FileText(), R"({"playerPoint":0})");
    data->StorePoint(250);
    data->Save();
    EXPECT_EQ(FileText(), R"({"playerPoint":250})");
    // Only the value in memory becomes 7, so the 250 seen after Load must have come from the file.
    data->StorePoint(7);
    data->Load();
    EXPECT_EQ(data->point, 250);
    EXPECT_EQ(data->ReturnPoint(), 250);
    // The match is letter for letter, so a change to the logged wording, spelling included, must
    // be made here too.
    EXPECT_NE(Log::Lines().back().text.find("Susscessfully saved data to "), std::string::npos);
}

TEST_F(SaveTest, FilesOfOtherShapesLoadOrAreMovedAsideBeforeAnySave) {
    struct Case {
        const char* text;
        int expected;  // point after loading, starting from 13
    };
    // An extra member does no harm, a missing playerPoint reads as 0 rather than keeping 13, and
    // the largest 32-bit int is still accepted.
    const std::vector<Case> good = {{R"({"playerPoint":42,"other":"x"})", 42},
                                    {R"({})", 0},
                                    {R"({"playerPoint":2147483647})", 2147483647}};
    for (const Case& c : good) {
        SCOPED_TRACE(c.text);
        WriteFile(c.text);
        data->StorePoint(13);
        Log::Clear();
        data->Load();
        EXPECT_EQ(data->point, c.expected);
        EXPECT_EQ(Log::ErrorCount(), 0);
    }
    // Just past the good cases: a negative, wrong types, a whole number written as 250.0, one
    // above the largest int, exponents beyond int and beyond double, wrong roots, empty text and
    // deep nesting. None may touch the 13 in memory.
    const std::vector<const char*> broken = {
        R"({"playerPoint":-5})",
        R"({"playerPoint":"250"})",
        R"({"playerPoint":250.0})",
        R"({"playerPoint":1e40})",
        R"({"playerPoint":1e400})",
        R"({"playerPoint":null})",
        R"({"playerPoint":2147483648})",
        R"([1,2])",
        "not json",
        "",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // Emptied for each case, so the one file Aside finds belongs to this text.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        WriteFile(text);
        data->StorePoint(13);
        Log::Clear();
        data->Load();
        EXPECT_EQ(data->point, 13);
        ASSERT_EQ(Log::ErrorCount(), 1);
        const std::vector<std::filesystem::path> aside = Aside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(Log::Lines().back().text.find(aside[0].string()), std::string::npos)
            << Log::Lines().back().text;
        // The next game over writes a new file; the broken one is kept as it was.
        data->StorePoint(4);
        data->Save();
        EXPECT_EQ(FileText(), R"({"playerPoint":4})");
        std::ifstream in(aside[0]);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
}

TEST_F(SaveTest, AFolderInThePlaceOfTheFileIsMovedAsideWithTheReadError) {
    // The name exists but cannot be read as a file, so this reaches the read error rather than the
    // parser. Moving the folder away must also free the name for the Save below.
    std::filesystem::create_directory(dir / "PlayerData.sav");
    data->Load();
    ASSERT_EQ(Log::ErrorCount(), 1);
    EXPECT_NE(Log::Lines().back().text.find("read: Is a directory"), std::string::npos)
        << Log::Lines().back().text;
    EXPECT_EQ(Aside().size(), 1u);
    data->StorePoint(8);
    data->Save();
    EXPECT_EQ(FileText(), R"({"playerPoint":8})");
}

TEST_F(SaveTest, MissingFileKeepsTheValueAndAFailedWriteKeepsTheOldFile) {
    data->StorePoint(9);
    Log::Clear();
    data->Load();  // no file yet: a first run, no warning
    EXPECT_EQ(data->point, 9);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Info);
    EXPECT_TRUE(data->Save());
    // A link in the file's place is read, but never written through nor replaced.
    std::filesystem::rename(dir / "PlayerData.sav", dir / "elsewhere.sav");
    std::filesystem::create_symlink(dir / "elsewhere.sav", dir / "PlayerData.sav");
    data->StorePoint(99);
    Log::Clear();
    EXPECT_FALSE(data->Save());
    // FileText reads through the link, so the 9 proves the target was not written. The next check
    // proves the link itself was not swapped for a new file.
    EXPECT_EQ(FileText(), R"({"playerPoint":9})");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "PlayerData.sav"));
    ASSERT_EQ(Log::ErrorCount(), 1);
    EXPECT_NE(Log::Lines().back().text.find("a symbolic link, not a regular file"),
              std::string::npos)
        << Log::Lines().back().text;
    EXPECT_NE(data->saveError().find("a symbolic link"), std::string::npos)
        << "the game can show why";
}

TEST_F(SaveTest, TwoGamesOnOneFolderKeepTheHigherBestAndTheMembersOfANewerVersion) {
    WriteFile(R"({"playerPoint":100,"skin":"gold","stats":{"runs":4}})");
    PlayerData* other = GameObject::Create("OtherGame")->AddComponent<PlayerData>();
    data->Load();
    other->Load();
    data->StorePoint(500);  // the first game's run beats the best, and saves
    EXPECT_TRUE(data->Save());
    other->StorePoint(300);  // the second beat only the best it read when it began
    EXPECT_TRUE(other->Save());
    // Both games read 100. The first writes 500, so the second's 300 must lose to what the file
    // holds at the time of saving, and the members beside playerPoint must survive both writes.
    EXPECT_EQ(FileText(), R"({"playerPoint":500,"skin":"gold","stats":{"runs":4}})");
    EXPECT_EQ(other->point, 500) << "the second game now knows the higher best";
}

}  // namespace
}  // namespace upshot
