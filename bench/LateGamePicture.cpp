// The late game the render benchmark draws, saved as a PNG: what a change to the drawing must
// leave as it was. Compare the pictures of two builds (the game runs on a fixed clock from the
// default seed, so the same build draws the same picture).
//   late_game_picture FILE [WIDTHxHEIGHT]   (default 1080x1920; 1920x1080 and 1080x2400 too)
#include <cstdio>

#include "LateGame.h"
#include "platform/base/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace {
constexpr float kFrame = 1.0f / 144;
constexpr float kAreaWidth = 1080,
                kWidestAspect = 9.0f / 16.0f;  // the game's own screen, as the runners fit it
}  // namespace

int main(int argc, char** argv) {
    using namespace upshot;
    int width = 1080, height = 1920;
    if (argc < 2 || argc > 3 ||
        (argc == 3 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) || width <= 0 ||
        height <= 0) {
        std::fprintf(stderr, "usage: late_game_picture FILE [WIDTHxHEIGHT]\n");
        return 2;
    }
    World world;
    if (!bench::StartLateGame(world, 1700)) {
        std::fprintf(stderr, "the endless level did not load\n");
        return 1;
    }
    const Vector2 output{static_cast<float>(width), static_cast<float>(height)};
    Screen::SetWidestAspect(kWidestAspect);
    Screen::SetOutputSize(Screen::LogicalOutputFor(output, kAreaWidth, kWidestAspect));
    RenderSystem& renderer = world.Service<RenderSystem>();
    renderer.SetEnabled(true);
    for (int i = 0; i < 5; ++i) world.Frame(kFrame);  // every picture size seen twice: steady
    if (!renderer.SaveScreenshot(argv[1], output)) return 1;
    std::printf("%s: the late game at %dx%d\n", argv[1], width, height);
    return 0;
}
