// Upshot: press, hold and drag to launch the ball up the course.
#include "app/HeadlessRunner.h"
#include "app/LaunchOptions.h"
#include "app/WindowRunner.h"

int main(int argc, char** argv) {
    upshot::LaunchOptions options;
    if (auto exitCode = upshot::ParseLaunchOptions(argc, argv, options)) return *exitCode;
    return options.headless ? upshot::RunHeadless(options) : upshot::RunWindow(options);
}
