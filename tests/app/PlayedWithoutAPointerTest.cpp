// The game played from the first screen on without a pointer, once with the keyboard alone and
// once with a gamepad alone (a virtual pad SDL makes, its events through SDL's own queue, as a
// plugged-in one's would come): a whole endless run to its death, through the game-over card to a
// new run; and the story's first level from the story button, through the opening clip, to the
// second level. A screen the keys or the pad cannot leave stops the test where it stands.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "app/GamepadInput.h"
#include "core/EventHandler.h"
#include "core/LevelFlow.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "player/EnergyMgr.h"
#include "player/PlayerControlMgr.h"

namespace upshot {
namespace {
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 144;
constexpr int kSecond = 144;

enum class Hands { Keyboard, Gamepad };

/// What the player's hands do, on the keyboard or on a virtual pad.
class Controls {
public:
    explicit Controls(Hands hands) : hands_(hands) {
        if (hands_ == Hands::Keyboard) return;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16) {
            if (low > 0) ++static_cast<Controls*>(self)->rumbles;
            return 0;
        };
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        pad_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
        pads_ = std::make_unique<GamepadInput>();
        Pump();
        // As the window's event pump does: the game's rumble goes to the pads.
        Application::SetRumbler(
            [this](float strength, float seconds) { pads_->Rumble(strength, seconds); });
    }
    ~Controls() {
        if (hands_ == Hands::Keyboard) return;
        Application::SetRumbler(nullptr);
        pads_.reset();
        if (pad_) SDL_JoystickClose(pad_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }
    bool ready() const { return hands_ == Hands::Keyboard || pad_ != nullptr; }

    /// SDL's events for the pad, as the window's event pump hands them on each frame.
    void Pump() {
        if (!pads_) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads_->Handle(e);
    }

    /// Enter, or the pad's A: a menu's press (the first one shows where the focus is).
    void Confirm(const std::function<void(int)>& frames) {
        if (hands_ == Hands::Keyboard) {
            Input::QueueKey(KeyCode::Return);
            frames(3);
            return;
        }
        Button(SDL_CONTROLLER_BUTTON_A, true, frames);
        Button(SDL_CONTROLLER_BUTTON_A, false, frames);
    }
    /// Down the menu: the arrow key, or the d-pad.
    void Down(const std::function<void(int)>& frames) {
        if (hands_ == Hands::Keyboard) {
            Input::QueueKey(KeyCode::Down);
            frames(3);
            return;
        }
        Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true, frames);
        Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false, frames);
    }

    /// A launch at full strength, `degrees` left of straight up (negative: right): Space held,
    /// the arrows turning and lengthening the aim, or A held and the stick pushed that way.
    void Launch(float degrees, const std::function<void(int)>& frames) {
        if (hands_ == Hands::Keyboard) {
            Input::QueueKey(KeyCode::Space, KeyAction::Down);
            frames(20);  // past the hold that starts the aim
            const KeyCode turn = degrees > 0 ? KeyCode::Left : KeyCode::Right;
            Input::QueueKey(turn, KeyAction::Down);
            Input::QueueKey(KeyCode::Up, KeyAction::Down);
            const int turning = static_cast<int>(std::fabs(degrees) / 90 * kSecond);
            frames(std::max(turning, 1));
            Input::QueueKey(turn, KeyAction::Up);
            frames(std::max(kSecond * 3 / 10 - turning, 1));  // the aim at its longest
            Input::QueueKey(KeyCode::Up, KeyAction::Up);
            Input::QueueKey(KeyCode::Space, KeyAction::Up);
            frames(2);
            return;
        }
        Button(SDL_CONTROLLER_BUTTON_A, true, frames);
        frames(20);
        const float radians = degrees * 3.14159265f / 180;
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX,
                                   static_cast<Sint16>(-std::sin(radians) * 32767));
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY,
                                   static_cast<Sint16>(-std::cos(radians) * 32767));
        frames(10);
        Button(SDL_CONTROLLER_BUTTON_A, false, frames);
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 0);
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, 0);
        frames(2);
    }

    int rumbles = 0;  ///< rumbles the virtual pad was asked for

private:
    void Button(SDL_GameControllerButton b, bool down, const std::function<void(int)>& frames) {
        SDL_JoystickSetVirtualButton(pad_, b, down ? 1 : 0);
        frames(3);
    }

    Hands hands_;
    int index_ = -1;
    SDL_Joystick* pad_ = nullptr;
    std::unique_ptr<GamepadInput> pads_;
};

class PlayedWithoutAPointerTest : public ::testing::TestWithParam<Hands> {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0)
            << SDL_GetError();
        NullAudioDevice::Install();
        dir = fs::path(::testing::TempDir()) /
              ("upshot-hands-" + std::to_string(static_cast<int>(GetParam())) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        LaunchOptions options;
        options.headless = true;
        options.width = 1080;
        options.height = 1920;
        options.dataDir = (dir / "data").string();
        host = std::make_unique<GameHost>(options);
        host->world().Service<RenderSystem>().SetEnabled(false);
        ASSERT_TRUE(host->Start());
        hands = std::make_unique<Controls>(GetParam());
        ASSERT_TRUE(hands->ready()) << SDL_GetError();
        Frames(30);
    }
    void TearDown() override {
        hands.reset();
        host.reset();
        SDL_Quit();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            hands->Pump();
            host->Frame(kFrame);
        }
    }
    std::function<void(int)> frames() {
        return [this](int n) { Frames(n); };
    }

    GameObject* Ball() { return GameObject::FindWithTag("Player"); }
    Vector2 BallVelocity() {
        auto* body = Ball() ? Ball()->GetComponent<Rigidbody2D>() : nullptr;
        return body ? body->velocity() : Vector2{};
    }
    std::string Level() {
        LevelFlow* flow = LevelFlow::Instance();
        return flow && flow->currentLevelName ? *flow->currentLevelName : "";
    }
    bool Shows(const std::string& path) {
        GameObject* o = host->world().FindByPath(path);
        return o && o->activeInHierarchy();
    }

    /// Launches whenever the ball has stopped rising, leaning towards the middle of the field,
    /// until `done` holds or `seconds` of play have passed; false if they passed.
    bool PlayUntil(const std::function<bool()>& done, float seconds, int mostLaunches = 1000) {
        const int end = static_cast<int>(seconds * kSecond);
        for (int frame = 0; frame < end && !done(); frame += 5) {
            PlayerControlMgr* control = PlayerControlMgr::Instance();
            const bool ready = Ball() && BallVelocity().y < 0.5f && control &&
                               control->canControl && !control->isPressing &&
                               EnergyMgr::Instance()->energyCount > 0;
            if (ready && launches < mostLaunches) {
                const float x = Ball()->transform()->position().x;
                Launch(std::clamp(x * 8.0f, -30.0f, 30.0f));
            } else {
                Frames(5);
            }
        }
        return done();
    }
    void Launch(float degrees) {
        ++launches;
        hands->Launch(degrees, frames());
    }

    fs::path dir;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<Controls> hands;
    int launches = 0;
};

TEST_P(PlayedWithoutAPointerTest, AnEndlessRunToItsEndAndANewRunAfterIt) {
    Text* hint = host->world().FindByPath("Game/Canvas/StartWnd/Tips")->GetComponent<Text>();
    ASSERT_EQ(hint->text, "按住屏幕任意位置，向后拖动瞄准，松手发射！");
    hands->Confirm(frames());  // the focus ring shows, on "开始游戏"
    EXPECT_EQ(hint->text, GetParam() == Hands::Keyboard ? "按住空格键瞄准，方向键调整，松手发射！"
                                                        : "按住A键瞄准，摇杆调整，松手发射！")
        << "the hint speaks of the hands that play";
    hands->Confirm(frames());
    Frames(3 * kSecond);
    ASSERT_EQ(Level(), "Level_Infinite");

    int failed = 0;
    struct Counter {
        int* count;
        void Count() { ++*count; }
    } counter{&failed};
    EventHandler::RunFailed.Subscribe(&counter, &Counter::Count);
    // A few launches, then the hands rest and the ball falls to the death line.
    EXPECT_TRUE(PlayUntil([&] { return failed > 0; }, 120, 8));
    EventHandler::RunFailed.Unsubscribe(&counter, &Counter::Count);
    EXPECT_GE(launches, 4);
    Frames(2 * kSecond);
    ASSERT_TRUE(Shows("GameCanvas/DeadUI"));

    hands->Confirm(frames());  // the ring, on "重新开始"
    hands->Confirm(frames());
    Frames(3 * kSecond);
    EXPECT_EQ(Level(), "Level_Infinite");
    EXPECT_FALSE(Shows("GameCanvas/DeadUI"));
    const int before = launches;
    EXPECT_TRUE(PlayUntil([&] { return launches > before; }, 10));
    EXPECT_GT(BallVelocity().y, 5.0f) << "the new run takes a launch";
    if (GetParam() == Hands::Gamepad) {
        EXPECT_GT(hands->rumbles, 0) << "the breaks rumbled the pad";
    }
}

TEST_P(PlayedWithoutAPointerTest, TheStorysFirstLevelFromTheStoryButtonToTheSecondLevel) {
    hands->Down(frames());  // the ring shows on "开始游戏"
    hands->Down(frames());  // then moves to "剧情模式"
    hands->Confirm(frames());
    Frames(2 * kSecond);
    hands->Confirm(frames());  // the clip's 跳过: the ring
    hands->Confirm(frames());
    Frames(kSecond);
    ASSERT_EQ(Level(), "Level_1");
    // The tutorial page at the top waits on a press: the next launch's press turns it.
    EXPECT_TRUE(PlayUntil([&] { return Level() == "Level_2"; }, 240))
        << "the ball climbed to " << (Ball() ? Ball()->transform()->position().y : 0);
}

INSTANTIATE_TEST_SUITE_P(Hands, PlayedWithoutAPointerTest,
                         ::testing::Values(Hands::Keyboard, Hands::Gamepad), [](const auto& info) {
                             return info.param == Hands::Keyboard ? "Keyboard" : "Gamepad";
                         });

}  // namespace
}  // namespace upshot
