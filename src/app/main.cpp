// Upshot: press, hold and drag to launch the ball up the course.
#include <cstdio>

#include "app/BoardLink.h"
#include "app/BoardSubmitter.h"
#include "app/DataFolders.h"
#include "app/HeadlessRunner.h"
#include "app/LaunchOptions.h"
#include "app/WindowRunner.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/MemoryReuse.h"
#include "platform/scene/Application.h"

int main(int argc, char** argv) {
    upshot::ReuseFreedMemory();
    upshot::LaunchOptions options;
    if (auto exitCode = upshot::ParseLaunchOptions(argc, argv, options)) return *exitCode;
    upshot::Log::SetEchoLevel(options.logLevel);
    // The automation protocol hands the kept lines out and the bot counts its pickups in them;
    // otherwise nobody reads a line that is not shown, so it is neither kept nor formatted.
    const bool linesAreRead = options.automation || options.autoplaySeconds.has_value();
    upshot::Log::SetKeepLevel(linesAreRead ? upshot::LogLevel::Debug : options.logLevel);
    std::string error;
    const auto folders = upshot::LocateDataFolders(options.contentDir, options.generatedDir,
                                                   upshot::ProgramDir(), error);
    if (!folders) {
        std::fprintf(stderr, "upshot: %s\n", error.c_str());
        return 1;
    }
    upshot::ContentPaths::SetContentRoot(folders->content);
    upshot::ContentPaths::SetGeneratedRoot(folders->generated);
    // Before SDL starts, which then leaves these signals to the game.
    upshot::Application::EndOnSignals();
    const int status = options.headless ? upshot::RunHeadless(options) : upshot::RunWindow(options);
    upshot::BoardSubmitter::Instance().Stop();
    upshot::StopBoardRequests();
    return upshot::Application::exitCodeFor(status);
}
