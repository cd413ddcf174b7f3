// The start window's "回放最佳": shown only when a best run is kept beside the save; a click asks
// the host to play that file.
#include "GameFixture.h"

#include "core/PlayerData.h"
#include "platform/scene/Application.h"
#include "ui/StartWnd.h"

namespace upshot {
namespace {

constexpr const char* kButton = "Game/Canvas/StartWnd/ReplayBest";

class ReplayButtonTest : public GameFixture {};

TEST_F(ReplayButtonTest, HiddenWithoutABestRun) {
    GameObject* button = world->FindByPath(kButton);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(ReplayButtonTest, WithABestRunItShowsAndAsksTheHostToPlayIt) {
    const std::string file = Storage::Combine(dataDir.string(), PlayerData::BEST_RUN_FILE_NAME);
    ASSERT_TRUE(Storage::WriteAllText(file, "{}\n"));
    // The start window looks for the file as it opens.
    StartWnd* window = FindObjectOfType<StartWnd>();
    ASSERT_NE(window, nullptr);
    window->buttons[4]->gameObject()->SetActive(false);
    window->Init();
    GameObject* button = world->FindByPath(kButton);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy());
    Application::TakeReplayRequest();
    Click(kButton);
    EXPECT_EQ(Application::TakeReplayRequest(), file);
}

}  // namespace
}  // namespace upshot
