// The window's events as the game's pointer: a press the player never let go of (the window lost
// the focus, the system took the touch) reaches the game as a cancel, never as a release.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SdlEventPump.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Application.h"

namespace upshot {
namespace {

// The helpers only push events onto SDL's queue; nothing reaches the game until Queued() runs the
// pump over the whole batch, in the order pushed. They are public because the cases' lambdas call
// them from outside the class.
class SdlEventPumpTest : public ::testing::Test {
public:
    void SetUp() override {
        // The hint has to come before SDL_Init, which picks the video driver; the dummy one needs
        // no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("pump", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        graphics_ = Graphics::CreateForWindow(window_);
        ASSERT_NE(graphics_, nullptr);
        pump_ = std::make_unique<SdlEventPump>(window_, *graphics_);
        Input::Reset();
        Input::SetScreenSize({1080, 1920});
        Application::SetFocused(true);
    }
    void TearDown() override {
        // Torn down in reverse order of creation: the pump was built on the window and the
        // graphics, and the graphics on the window.
        pump_.reset();
        graphics_.reset();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        // The focus flag is static and outlives the fixture, so a later test in the same process
        // would inherit a lost focus.
        Application::SetFocused(true);
    }

    // SDL gives touch positions as fractions of the window, so 0.5 is its middle. The finger id
    // ties a down to its up or cancel.
    void Finger(Uint32 type, SDL_FingerID finger) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = e.tfinger.y = 0.5f;
        SDL_PushEvent(&e);
    }
    void Mouse(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 540;
        e.button.y = 960;
        SDL_PushEvent(&e);
    }
    void Window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window_);
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    /// The pointer actions the pump queued for the game, in order.
    std::string Queued() {
        pump_->Pump();
        std::string names;
        // Names are joined by single spaces, so a press then a cancel reads "down cancel", and an
        // empty queue gives "".
        for (const Input::PointerEvent& e : Input::QueuedPointerEvents())
            names += std::string(names.empty() ? "" : " ") + Input::PointerActionName(e.action);
        return names;
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<SdlEventPump> pump_;
};

TEST_F(SdlEventPumpTest, APressNeverLetGoOfIsCancelledNotReleased) {
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the fixture comes in as
        // the argument.
        void (*events)(SdlEventPumpTest&);
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a finger lifted",
         [](SdlEventPumpTest& t) {
             t.Finger(SDL_FINGERDOWN, 3);
             t.Finger(SDL_FINGERUP, 3);
         },
         "down up"},
        {"the focus lost under a finger",
         [](SdlEventPumpTest& t) {
             t.Finger(SDL_FINGERDOWN, 3);
             t.Window(SDL_WINDOWEVENT_FOCUS_LOST);
             // The late lift must add nothing: the press already ended as a cancel, so "down
             // cancel up" would fail.
             t.Finger(SDL_FINGERUP, 3);
         },
         "down cancel"},
        {"the window hidden under the mouse",
         [](SdlEventPumpTest& t) {
             t.Mouse(SDL_MOUSEBUTTONDOWN);
             t.Window(SDL_WINDOWEVENT_HIDDEN);
             t.Mouse(SDL_MOUSEBUTTONUP);
         },
         "down cancel"},
        {"the system took the touch",
         [](SdlEventPumpTest& t) {
             t.Finger(SDL_FINGERDOWN, 3);
             SdlEventPump::PostTouchCancelled(3);
             t.Finger(SDL_FINGERUP, 3);
         },
         "down cancel"},
        {"the system took a second finger, the first still aims",
         [](SdlEventPumpTest& t) {
             t.Finger(SDL_FINGERDOWN, 3);
             // Finger 4 comes down while 3 is held, and its down, cancel and up must leave no
             // trace: the expected "down up" is finger 3's alone.
             t.Finger(SDL_FINGERDOWN, 4);
             SdlEventPump::PostTouchCancelled(4);
             t.Finger(SDL_FINGERUP, 4);
             t.Finger(SDL_FINGERUP, 3);
         },
         "down up"},
        {"the focus lost with nothing held",
         [](SdlEventPumpTest& t) { t.Window(SDL_WINDOWEVENT_FOCUS_LOST); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::Reset();
        c.events(*this);
        EXPECT_EQ(Queued(), c.expected);
        // Gives back the focus a case may have taken, and pumps at once so the event isn't still
        // waiting when the next case's are read.
        Window(SDL_WINDOWEVENT_FOCUS_GAINED);
        pump_->Pump();
    }
}

}  // namespace
}  // namespace upshot
