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
              (std::string("upshot-save-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    void WriteFile(const std::string& text) { std::ofstream(dir / "PlayerData.sav") << text; }
    World world;
    std::filesystem::path dir;
    PlayerData* data = nullptr;
};

TEST_F(SaveTest, SavesCompactJsonAndKeepsOnlyTheLastValue) {
    data->StorePoint(0);
    data->Save();
    EXPECT_EQ(FileText(), R"({"playerPoint":0})");
    data->StorePoint(250);
    data->Save();
    EXPECT_EQ(FileText(), R"({"playerPoint":250})");
    data->StorePoint(7);
    data->Load();
    EXPECT_EQ(data->point, 250);
    EXPECT_EQ(data->ReturnPoint(), 250);
    EXPECT_NE(Log::Lines().back().text.find("Susscessfully saved data to "), std::string::npos);
}

TEST_F(SaveTest, FilesOfOtherShapesLoadOrKeepTheValue) {
    struct Case {
        const char* text;
        int expected;  // point after loading, starting from 13
        bool warns;
    };
    const std::vector<Case> cases = {
        {R"({"playerPoint":42,"other":"x"})", 42, false},
        {R"({})", 0, false},
        {R"({"playerPoint":-5})", -5, false},
        {R"({"playerPoint":"12"})", 13, true},
        {R"({"playerPoint":2.5})", 13, true},
        {R"({"playerPoint":1e40})", 13, true},
        {R"({"playerPoint":null})", 13, true},
        {R"({"playerPoint":4294967297})", 13, true},
        {R"([1,2])", 13, true},
        {R"(not json)", 13, true},
        {"", 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(c.text);
        data->StorePoint(13);
        Log::Clear();
        data->Load();
        EXPECT_EQ(data->point, c.expected);
        bool warned = false;
        for (const auto& line : Log::Lines()) warned = warned || line.level == LogLevel::Warning;
        EXPECT_EQ(warned, c.warns);
    }
}

TEST_F(SaveTest, MissingFileKeepsTheValueAndAFailedWriteKeepsTheOldFile) {
    data->StorePoint(9);
    data->Load();  // no file yet
    EXPECT_EQ(data->point, 9);
    data->Save();
    // A folder in the way of the temporary file makes the write fail: the old file must stay.
    std::filesystem::create_directory(dir / "PlayerData.sav.tmp");
    data->StorePoint(99);
    Log::Clear();
    data->Save();
    EXPECT_EQ(FileText(), R"({"playerPoint":9})");
    EXPECT_EQ(Log::ErrorCount(), 1);
}

}  // namespace
}  // namespace upshot
