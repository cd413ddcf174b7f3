#pragma once
// A running game on the real content: the first scene loaded and started, null audio, input, and
// a fresh data folder per test.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/LevelFlow.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/base/Screen.h"
#include "platform/base/Settings.h"
#include "platform/base/Storage.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"

namespace upshot {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ContentPaths::SetContentRoot(UPSHOT_CONTENT_DIR);
        Templates::ClearCache();
        audio = &NullAudioDevice::Install();
        dataDir = std::filesystem::path(::testing::TempDir()) /
                  (std::string("upshot-") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        Storage::SetPersistentDataPath(dataDir.string());
        StartGame();  // a fresh folder: the default settings
    }
    void TearDown() override { world.reset(); }

    /// The game ended and started again on the same data folder.
    void Restart() {
        world.reset();
        StartGame();
    }
    void StartGame() {
        Settings::Load();
        Settings::Current().language =
            "zh";  // whatever the machine's language, as the texts are written
        Input::Reset();
        Screen::SetWidestAspect(9.0f / 16.0f);  // as the game's host sets it
        Input::SetScreenSize(Screen::LogicalOutputFor(screenPixels, 1080, 9.0f / 16.0f));
        Log::Clear();
        world = std::make_unique<World>();
        world->Service<InputSystem>();
        world->Service<RenderSystem>().SetEnabled(false);  // logic only: no pictures per frame
        ASSERT_TRUE(world->LoadSceneNow("Level_EnterGame"));
        Step();  // GameBootstrap's first frame: managers, start window
    }

    void Step(int frames = 1, float dt = 1.0f / 144) {
        for (int i = 0; i < frames; ++i) world->Frame(dt);
    }
    /// Press and release on a button's centre through the UI dispatcher, then one frame more.
    void Click(const std::string& path) {
        GameObject* button = world->FindByPath(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_EQ(EventSystem::ClickButton(button), "") << path;
        Step();
    }
    LevelFlow* flow() { return LevelFlow::Instance(); }

    Vector2 screenPixels{1080, 1920};  ///< the window or picture the game runs on; set before SetUp
    std::unique_ptr<World> world;
    NullAudioDevice* audio = nullptr;
    std::filesystem::path dataDir;
};

}  // namespace upshot
