#include "app/GameHost.h"

#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Screen.h"
#include "platform/base/Settings.h"
#include "platform/base/Storage.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Application.h"

namespace upshot {

GameHost::GameHost(const LaunchOptions& options) : options_(options) {
    if (!options_.dataDir.empty()) Storage::SetPersistentDataPath(options_.dataDir);
    // The bot keeps its best score apart, so a night of autoplay never overwrites the player's.
    else if (options_.autoplaySeconds) Storage::SetPersistentDataPath(Storage::PersistentDataPath() + "/autoplay");
    Settings::Load();
    Application::SetFullscreen(options_.fullscreen || Settings::Current().fullscreen);
    Application::SetDebugKeys(options_.debugKeys);
    if (options_.seed) Random::InitState(*options_.seed);
    FitScreen({static_cast<float>(options_.width), static_cast<float>(options_.height)});
    world_ = std::make_unique<World>();
    world_->Service<InputSystem>();
}

GameHost::~GameHost() = default;

Vector2 GameHost::FitScreen(Vector2 pixels) {
    constexpr float kAreaWidth = 1080, kWidestAspect = 9.0f / 16.0f;  // the game is drawn for 1080 x 1920
    Screen::SetWidestAspect(kWidestAspect);
    const Vector2 output = Screen::LogicalOutputFor(pixels, kAreaWidth, kWidestAspect);
    Screen::SetOutputSize(output);
    return output;
}

bool GameHost::Start() {
    if (!World::IsScene(options_.scene)) {
        Log::Errorf("There is no scene named \"{}\" in {}", options_.scene, ContentPaths::ContentRoot());
        return false;
    }
    return world_->LoadSceneNow(options_.scene);
}

}  // namespace upshot
