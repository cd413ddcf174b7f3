// Where the game keeps its files without --data-dir: the XDG base directory rules, the home folder
// from the password database when HOME is unset, and the settings moved once from where earlier
// versions kept them (beside the save) to the settings folder.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/base/Log.h"
#include "platform/base/SaveFolder.h"
#include "platform/base/Settings.h"
#include "platform/base/Storage.h"

namespace upshot {
namespace {
namespace fs = std::filesystem;

/// Sets (or with nullopt unsets) an environment variable for the test, and gives it back after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string PasswordHome() { return ::getpwuid(::getuid())->pw_dir; }

TEST(SaveFolderTest, TheFoldersFollowTheXdgRulesAndTheHomeComesFromThePasswordDatabaseWithoutHome) {
    const std::string home = "/home/player";
    const struct {
        std::optional<std::string> dataHome, configHome, home;
        std::string data, config;
    } cases[] = {
        {std::nullopt, std::nullopt, home, home + "/.local/share/upshot", home + "/.config/upshot"},
        {"/xdg/data", "/xdg/config", home, "/xdg/data/upshot", "/xdg/config/upshot"},
        // Relative values are ignored, as the rules say, and so are empty ones.
        {"relative/data", "", home, home + "/.local/share/upshot", home + "/.config/upshot"},
        {std::nullopt, std::nullopt, std::nullopt, PasswordHome() + "/.local/share/upshot",
         PasswordHome() + "/.config/upshot"},
        {std::nullopt, std::nullopt, "", PasswordHome() + "/.local/share/upshot",
         PasswordHome() + "/.config/upshot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        ScopedVariable data("XDG_DATA_HOME", c.dataHome), config("XDG_CONFIG_HOME", c.configHome),
            homeVariable("HOME", c.home);
        EXPECT_EQ(SaveFolder::DefaultPath(), c.data);
        EXPECT_EQ(SaveFolder::ConfigPath(), c.config);
    }
}

// No folder means no file: nothing is written where the game happens to run.
TEST(SaveFolderTest, WithoutAFolderNothingIsWritten) {
    EXPECT_EQ(Storage::Combine("", "PlayerData.sav"), "");
    std::string error;
    EXPECT_FALSE(Storage::WriteAllText("", "{}", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Storage::CanWriteIn("", error));
}

TEST(SaveFolderTest, SettingsBesideTheSaveMoveOnceToTheSettingsFolder) {
    const fs::path dir = fs::path(::testing::TempDir()) / "upshot-save-folder-move";
    fs::remove_all(dir);
    ScopedVariable data("XDG_DATA_HOME", (dir / "data").string()),
        config("XDG_CONFIG_HOME", (dir / "config").string());
    Storage::SetPersistentDataPath("");  // the platform's folders, as without --data-dir
    Log::SetEcho(false);
    fs::create_directories(dir / "data/upshot");
    std::ofstream(dir / "data/upshot/settings.json") << R"({"musicVolume":0.4})";
    Settings::Load();
    EXPECT_FLOAT_EQ(Settings::Current().musicVolume, 0.4f);
    EXPECT_EQ(Settings::FilePath(), (dir / "config/upshot/settings.json").string());
    EXPECT_TRUE(fs::exists(dir / "config/upshot/settings.json"));
    EXPECT_FALSE(fs::exists(dir / "data/upshot/settings.json"));

    // A file in both places (an older game run since): the settings folder's stands.
    std::ofstream(dir / "data/upshot/settings.json") << R"({"musicVolume":0.9})";
    Settings::Load();
    EXPECT_FLOAT_EQ(Settings::Current().musicVolume, 0.4f);
    Settings::Current().soundVolume = 0.5f;
    EXPECT_TRUE(Settings::Save());
    EXPECT_TRUE(fs::exists(dir / "data/upshot/settings.json"));  // left as it was
    Log::SetEcho(true);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace upshot
