#pragma once
// Sets up one run of the game: the data folder and the settings kept there, the random seed, the world with its
// engine services, and the first scene. The window and headless runners drive it frame by frame.
#include <memory>

#include "app/LaunchOptions.h"
#include "platform/scene/World.h"

namespace upshot {

class GameHost {
public:
    explicit GameHost(const LaunchOptions& options);
    ~GameHost();

    /// The game's screen for a window or picture of `pixels`: a portrait play area 1080 pixels
    /// wide, 9:16 at the widest (wider outputs get side bars), the output scaled to match. Sets
    /// Screen's output and returns it (logical pixels).
    static Vector2 FitScreen(Vector2 pixels);

    /// Loads the first scene; false (after an error line) when it cannot be loaded.
    bool Start();
    void Frame(float realSeconds) { world_->Frame(realSeconds); }
    World& world() { return *world_; }
    const LaunchOptions& options() const { return options_; }

private:
    LaunchOptions options_;
    std::unique_ptr<World> world_;
};

}  // namespace upshot
