// Upshot: press, hold and drag to launch the ball up the course.
#include <cstdio>

#include "app/HeadlessRunner.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
    upshot::LaunchOptions options;
    if (auto exitCode = upshot::ParseLaunchOptions(argc, argv, options)) return *exitCode;
    if (!options.headless) {
        std::fprintf(stderr, "upshot: the window is not built yet; run with --headless\n");
        return 2;
    }
    return upshot::RunHeadless(options);
}
