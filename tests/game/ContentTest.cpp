// Every scene, template and animation controller of the game loads without an error line.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/AnimatorControllerLibrary.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

namespace fs = std::filesystem;

// Keeps the error lines' text in logged order, so a failed comparison with an empty list prints
// the messages themselves, not just a count.
std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (const auto& line : Log::Lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    return errors;
}

struct ContentTest : ::testing::Test {
    void SetUp() override {
        ContentPaths::SetContentRoot(UPSHOT_CONTENT_DIR);
        Templates::ClearCache();
        NullAudioDevice::Install();
        // Cleared last, so that Errors() holds nothing logged by earlier tests or by the set-up
        // above.
        Log::Clear();
    }
    const fs::path root{UPSHOT_CONTENT_DIR};
};

TEST_F(ContentTest, EveryTemplateAndWindowBuilds) {
    for (const char* folder : {"Res", "Wnd"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string resource =
                fs::relative(entry.path(), root).replace_extension().string();
            SCOPED_TRACE(resource);
            EXPECT_NE(Templates::Get(resource), nullptr);
        }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ContentTest, EverySceneLoads) {
    // Not recursive and not filtered by extension: whatever lies directly in the folder is taken
    // for a scene.
    for (const auto& entry : fs::directory_iterator(root / "scenes")) {
        const std::string scene = entry.path().stem().string();
        SCOPED_TRACE(scene);
        // A new world for each scene, destroyed before the next one loads, so no scene meets
        // objects left by another.
        World world;
        EXPECT_TRUE(world.LoadSceneNow(scene));
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ContentTest, EveryAnimationControllerReads) {
    for (const auto& entry : fs::directory_iterator(root / "anim")) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        EXPECT_NE(AnimatorControllerLibrary::Get(name), nullptr);
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace upshot
