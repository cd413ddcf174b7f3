/*
 * Keeps the app-wide state behind Application's static calls in a single AppState, with the caught
 * signal's number beside it. Quit, replay, notice and picture-hold requests are only stored here
 * until the host or game asks for them, and the Take calls clear what they return. Focus changes
 * and rumbles are passed on at once through the registered callbacks.
 */
#include "platform/scene/Application.h"

#include <algorithm>
#include <csignal>
#include <utility>

#include <signal.h>

#include "platform/scene/MainLoop.h"

namespace upshot {
namespace {
struct AppState {
    bool quit = false;
    bool focused = true;
    bool fullscreen = false;
    bool debugKeys = false;
    bool quitOffered = MainLoop::CanQuit();
    int nextId = 1;
    std::optional<std::string> replay;
    std::optional<Application::Notice> notice;
    std::vector<std::pair<int, std::function<void(bool)>>> listeners;
    std::function<void(float, float)> rumbler;
    float held = 0;
};
// Built on first use, so code that runs during static initialisation elsewhere finds it ready.
AppState& S() {
    static AppState state;
    return state;
}
}  // namespace

namespace {
volatile std::sig_atomic_t g_exitSignal = 0;  // written by the signal handler only

// Does nothing but store the number: a handler may interrupt any code, where locking or allocating
// could hang or corrupt memory.
void NoteExitSignal(int signal) { g_exitSignal = signal; }
}  // namespace

void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit || g_exitSignal != 0; }
// Clears the Quit flag only; once a signal was noted, quitRequested stays true.
void Application::ResetQuit() { S().quit = false; }

void Application::EndOnSignals() {
    struct sigaction action {};
    action.sa_handler = NoteExitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second signal takes its default course: ended at once
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int Application::exitSignal() { return g_exitSignal; }

// SIGINT (2) gives 130 and SIGTERM (15) gives 143, whatever `status` says.
int Application::exitCodeFor(int status) { return g_exitSignal != 0 ? 128 + g_exitSignal : status; }

void Application::SetFullscreen(bool fullscreen) { S().fullscreen = fullscreen; }
bool Application::isFullscreen() { return S().fullscreen; }
void Application::SetQuitOffered(bool offered) { S().quitOffered = offered; }
bool Application::quitOffered() { return S().quitOffered; }

void Application::SetDebugKeys(bool enabled) { S().debugKeys = enabled; }
bool Application::debugKeys() { return S().debugKeys; }

void Application::Rumble(float strength, float seconds) {
    if (S().rumbler) S().rumbler(strength, seconds);
}
// Overlapping requests keep the longest and do not add up: 0.05 and then 0.08 before the next take
// hold for 0.08, not 0.13.
void Application::HoldPicture(float realSeconds) { S().held = std::max(S().held, realSeconds); }
float Application::TakeHeldPicture() { return std::exchange(S().held, 0.0f); }

void Application::SetRumbler(std::function<void(float strength, float seconds)> rumbler) {
    S().rumbler = std::move(rumbler);
}

void Application::SetFocused(bool focused) {
    if (S().focused == focused) return;
    // Stored before the listeners run, so isFocused already agrees with the value they are given.
    S().focused = focused;
    // With the copy, a listener added during the round first hears the next change, and one
    // removed during it is still called this time.
    const auto listeners = S().listeners;  // a listener may remove itself
    for (const auto& [id, listener] : listeners) listener(focused);
}

bool Application::isFocused() { return S().focused; }

// Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
// listener.
int Application::AddFocusListener(std::function<void(bool)> listener) {
    const int id = S().nextId++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Application::RemoveFocusListener(int id) {
    auto& l = S().listeners;
    l.erase(
        std::remove_if(l.begin(), l.end(), [id](const auto& entry) { return entry.first == id; }),
        l.end());
}

}  // namespace upshot

namespace upshot {

// Only one request is held: a later one replaces a file not yet taken.
void Application::RequestReplay(std::string file) { S().replay = std::move(file); }

std::optional<std::string> Application::TakeReplayRequest() {
    return std::exchange(S().replay, std::nullopt);
}

void Application::PostNotice(Notice notice) { S().notice = std::move(notice); }

std::optional<Application::Notice> Application::TakeNotice() {
    return std::exchange(S().notice, std::nullopt);
}

}  // namespace upshot
