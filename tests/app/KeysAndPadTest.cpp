// The game played without a pointer: the start window's button pressed and a launch made with the
// keyboard through the input queue, and with a gamepad through SDL's own event queue (a virtual
// pad SDL makes, as a plugged-in one would be); a session played so is recorded and replays to
// the same state.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/GameHost.h"
#include "app/GamepadInput.h"
#include "app/RunRecording.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldStateHash.h"
#include "player/EnergyMgr.h"

namespace upshot {
namespace {
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 144;

class KeysAndPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        NullAudioDevice::Install();
        dir = fs::path(::testing::TempDir()) /
              ("upshot-keys-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    void StartGame(const std::string& record = "") {
        LaunchOptions options;
        options.headless = true;
        options.width = 1080;
        options.height = 1920;
        options.dataDir = (dir / "data").string();
        options.record = record;
        host = std::make_unique<GameHost>(options);
        host->world().Service<RenderSystem>().SetEnabled(false);
        ASSERT_TRUE(host->Start());
        Frames(30);
    }

    /// Frames of play, each after `feed` (SDL's events for the pad test).
    void Frames(int count, const std::function<void()>& feed = {}) {
        for (int i = 0; i < count; ++i) {
            if (feed) feed();
            host->Frame(kFrame);
        }
    }

    Vector2 BallVelocity() {
        GameObject* ball = GameObject::FindWithTag("Player");
        auto* body = ball ? ball->GetComponent<Rigidbody2D>() : nullptr;
        return body ? body->velocity() : Vector2{};
    }
    bool InEndless() { return host->world().FindByPath("GameCanvas/DeadUI") != nullptr; }

    fs::path dir;
    std::unique_ptr<GameHost> host;
};

// Enter shows the focus on "开始游戏", Enter again presses it; in the level Space held aims, the
// right arrow turns the aim, and letting go launches up and to the right for one energy unit.
TEST_F(KeysAndPadTest, TheKeyboardStartsAGameAndLaunches) {
    StartGame();
    Input::QueueKey(KeyCode::Return);
    Frames(2);
    Input::QueueKey(KeyCode::Return);
    Frames(400);
    ASSERT_TRUE(InEndless());
    const int energy = EnergyMgr::Instance()->energyCount;

    Input::QueueKey(KeyCode::Space, KeyAction::Down);
    Frames(30);
    Input::QueueKey(KeyCode::Right, KeyAction::Down);
    Frames(40);  // 0.28 s of real time turning at 90 degrees a second
    Input::QueueKey(KeyCode::Right, KeyAction::Up);
    Input::QueueKey(KeyCode::Space, KeyAction::Up);
    Frames(2);
    EXPECT_EQ(EnergyMgr::Instance()->energyCount, energy - 1);
    const Vector2 v = BallVelocity();
    EXPECT_GT(v.y, 5.0f);
    EXPECT_GT(v.x, 1.0f);
}

// A pad plugged in while the game runs: A through the start window, then A held, the stick
// pushed up and left, A let go: a launch that way. Unplugging it mid-aim lets go of A safely.
TEST_F(KeysAndPadTest, AVirtualGamepadStartsAGameAndLaunchesAndMayBeUnplugged) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    StartGame();
    {
        GamepadInput pads;
        const auto pump = [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) pads.Handle(e);
        };
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        const auto button = [&](SDL_GameControllerButton b, bool down) {
            SDL_JoystickSetVirtualButton(pad, b, down ? 1 : 0);
            Frames(3, pump);
        };
        Frames(3, pump);
        button(SDL_CONTROLLER_BUTTON_A, true);
        button(SDL_CONTROLLER_BUTTON_A, false);
        button(SDL_CONTROLLER_BUTTON_A, true);
        button(SDL_CONTROLLER_BUTTON_A, false);
        Frames(400, pump);
        ASSERT_TRUE(InEndless());
        const int energy = EnergyMgr::Instance()->energyCount;

        button(SDL_CONTROLLER_BUTTON_A, true);
        Frames(30, pump);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -16000);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -30000);  // SDL's y is down: up
        Frames(10, pump);
        button(SDL_CONTROLLER_BUTTON_A, false);
        EXPECT_EQ(EnergyMgr::Instance()->energyCount, energy - 1);
        const Vector2 v = BallVelocity();
        EXPECT_GT(v.y, 5.0f);
        EXPECT_LT(v.x, -1.0f);

        // Unplugged while aiming: A comes up, the aim launches or ends, nothing stays held.
        Frames(300, pump);
        button(SDL_CONTROLLER_BUTTON_A, true);
        Frames(30, pump);
        SDL_JoystickClose(pad);
        SDL_JoystickDetachVirtual(index);
        Frames(5, pump);
        EXPECT_FALSE(Input::GetKey(KeyCode::PadA));
        EXPECT_EQ(Input::stick(), (Vector2{0, 0}));
    }
    SDL_Quit();
}

// Keys held and released, a tap and the stick all go into the recording, and the replay of it
// ends in the same world state.
TEST_F(KeysAndPadTest, ARecordingOfKeysAndTheStickReplaysToTheSameState) {
    const std::string file = (dir / "run.jsonl").string();
    StartGame(file);
    Input::QueueKey(KeyCode::Return);
    Frames(2);
    Input::QueueKey(KeyCode::Return);
    Frames(400);
    for (int launch = 0; launch < 3; ++launch) {
        Input::QueueKey(launch == 1 ? KeyCode::PadA : KeyCode::Space, KeyAction::Down);
        Frames(30);
        if (launch == 1)
            Input::QueueStick({0.3f, 0.9f});
        else
            Input::QueueKey(KeyCode::A, KeyAction::Down);
        Frames(20);
        Input::QueueKey(KeyCode::A, KeyAction::Up);
        Input::QueueStick({0, 0});
        Input::QueueKey(launch == 1 ? KeyCode::PadA : KeyCode::Space, KeyAction::Up);
        Frames(200);
    }
    ASSERT_TRUE(host->Finish());
    const uint64_t recorded = host->finalHash();
    host.reset();

    std::string error;
    const auto recording = RunRecording::Load(file, error);
    ASSERT_TRUE(recording) << error;
    int held = 0, sticks = 0;
    for (const RunRecording::Entry& e : recording->entries) {
        if (const auto* k = std::get_if<RunRecording::Key>(&e.what);
            k && k->action != KeyAction::Tap)
            ++held;
        if (std::holds_alternative<RunRecording::Stick>(e.what)) ++sticks;
    }
    EXPECT_GE(held, 10);
    EXPECT_GE(sticks, 2);

    const fs::path out = dir / "replay.txt";
    const std::string command = std::string(UPSHOT_BINARY) + " --headless --data-dir " +
                                (dir / "replay-data").string() + " --replay " + file + " >" +
                                out.string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    std::string line, last;
    while (std::getline(in, line))
        if (line.rfind("end at frame ", 0) == 0) last = line;
    EXPECT_NE(last.find(HashText(recorded)), std::string::npos) << last;
}

}  // namespace
}  // namespace upshot
