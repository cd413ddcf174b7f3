// The settings panel, from the start window and from the pause menu: what it changes takes effect
// at once, is saved, and is there again at the next start.
#include "GameFixture.h"

#include "core/AudioMgr.h"
#include "core/EventHandler.h"
#include "core/PlayerSettings.h"
#include "platform/base/Settings.h"
#include "platform/input/Input.h"
#include "platform/locale/Translation.h"
#include "platform/scene/Application.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDispatcher.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/SettingsWnd.h"
#include "ui/UIMgr.h"

namespace upshot {
namespace {

const std::string kPanel = "Game/Canvas/SettingsWnd";
const std::string kCard = kPanel + "/Card";

struct SettingsPanelTest : GameFixture {
    std::string Shows(const std::string& path) {
        return world->FindByPath(kCard + "/" + path)->GetComponent<Text>()->text;
    }
    bool PanelShown() {
        GameObject* panel = world->FindByPath(kPanel);
        return panel && panel->activeInHierarchy();
    }
};

TEST_F(SettingsPanelTest, TheStartWindowsVolumesApplyAtOnceAndLastAcrossARestart) {
    Click("Game/Canvas/StartWnd/Settings");
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Shows("Music/Value"), "100%");
    for (int i = 0; i < 3; ++i) Click(kCard + "/Music/Lower");
    for (int i = 0; i < 10; ++i) Click(kCard + "/Sound/Lower");
    EXPECT_NE(EventSystem::ClickButton(world->FindByPath(kCard + "/Sound/Lower")),
              "");  // nothing below 0
    EXPECT_EQ(Shows("Music/Value"), "70%");
    EXPECT_EQ(Shows("Sound/Value"), "0%");
    AudioMgr* audio = AudioMgr::Instance();
    EXPECT_FLOAT_EQ(audio->music->volume(), 0.7f);  // the game's volume 1 times the player's
    EXPECT_FLOAT_EQ(audio->sound->volume(), 0.0f);
    audio->SetMusicVolume(0);  // the game's own fades still work under the player's volume
    EXPECT_FLOAT_EQ(audio->music->volume(), 0.0f);
    audio->SetMusicVolume(1);

    Click(kCard + "/Back");
    EXPECT_FALSE(PanelShown());
    Click("Game/Canvas/StartWnd/Settings");
    Input::QueueKey(KeyCode::Escape);
    Step();
    EXPECT_FALSE(PanelShown()) << "Escape closes it too";

    Settings::Current() = {};  // the next start
    Settings::Load();
    EXPECT_FLOAT_EQ(Settings::Current().musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(Settings::Current().soundVolume, 0.0f);
}

TEST_F(SettingsPanelTest, TheBoardRowsSwitchSendingAndTakeATypedNameAsTheBoardWouldShowIt) {
    Click("Game/Canvas/StartWnd/Settings");
    Click(kCard + "/SubmitRuns/Toggle");
    EXPECT_FALSE(Settings::Current().submitRuns);
    EXPECT_EQ(Shows("SubmitRuns/Toggle/Label"), "关");
    const auto type = [&](const std::string& text) {
        Input::QueueText(text);
        Step();
    };
    EXPECT_EQ(Shows("DisplayName/Toggle/Label"), "未设置");
    Click(kCard + "/DisplayName/Toggle");
    EXPECT_TRUE(Input::textWanted());
    type(" Mei<b>\u6885");  // markup is not taken; the space at the start is dropped when kept
    Input::QueueKey(KeyCode::Backspace);
    Step();
    type("\u6797 and a name far too long");
    EXPECT_EQ(world->FindByPath(kCard + "/DisplayName/Toggle/Label")->GetComponent<Text>()->Shown(),
              " Meib\u6797 and a nam|");  // 16 characters at most
    Input::QueueKey(KeyCode::Return);
    Step();
    EXPECT_FALSE(Input::textWanted());
    EXPECT_EQ(Settings::Current().displayName, "Meib\u6797 and a nam");
    // Escape drops what was typed, and the name kept stays.
    Click(kCard + "/DisplayName/Toggle");
    type("x");
    Input::QueueKey(KeyCode::Escape);
    Step();
    EXPECT_EQ(Settings::Current().displayName, "Meib\u6797 and a nam");
    Settings::Current() = {};  // the next start
    Settings::Load();
    EXPECT_EQ(Settings::Current().displayName, "Meib\u6797 and a nam");
    EXPECT_FALSE(Settings::Current().submitRuns);
}

// A tap on a volume's bar sets the step nearest to it; the keys' focus passes the bar by.
TEST_F(SettingsPanelTest, ATapOnAVolumesBarSetsTheNearestStep) {
    Click("Game/Canvas/StartWnd/Settings");
    const Rect bar =
        world->FindByPath(kCard + "/Music/Bar")->GetComponent<RectTransform>()->worldRect();
    const struct {
        float across;  // of the bar's width from its left edge
        const char* shows;
    } taps[] = {{0.32f, "30%"}, {0.0f, "0%"}, {0.96f, "100%"}, {0.55f, "60%"}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.across);
        const Vector2 at{bar.x + bar.width * tap.across, bar.y + bar.height / 2};
        Input::QueuePointer(PointerAction::Down, at);
        Step();
        Input::QueuePointer(PointerAction::Up, at);
        Step();
        EXPECT_EQ(Shows("Music/Value"), tap.shows);
    }
    EXPECT_FLOAT_EQ(Settings::Current().musicVolume, 0.6f);
    EXPECT_FLOAT_EQ(AudioMgr::Instance()->music->volume(), 0.6f);
    const Button* touch = world->FindByPath(kCard + "/Music/Bar/Touch")->GetComponent<Button>();
    Input::QueueKey(KeyCode::Tab);  // the focus comes to rest on the buttons only
    for (int i = 0; i < 40; ++i) {  // round the whole panel more than once
        Step();
        Input::QueueKey(KeyCode::Tab);
        EXPECT_NE(world->Service<UIDispatcher>().focused(), touch);
    }
}

TEST_F(SettingsPanelTest, ThePauseMenusPanelSwitchesAndEscapeBacksOutToTheMenu) {
    Click("Game/Canvas/StartWnd/BG/Buttons/Start");
    Step(150);
    Click("Game/Canvas/PauseAndContinueWnd/Pause");
    Click("Game/Canvas/PauseAndContinueWnd/Settings");
    ASSERT_TRUE(PanelShown());

    Click(kCard + "/FrameRate/Toggle");
    EXPECT_EQ(Shows("FrameRate/Toggle/Label"), "关");
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Step();
    EXPECT_EQ(world->FindByPath("Game/Canvas/PauseAndContinueWnd/FrameRate/Label")
                  ->GetComponent<Text>()
                  ->text,
              "高帧率: 关");  // the pause menu's switch follows
    Click(kCard + "/Fullscreen/Toggle");
    EXPECT_TRUE(Application::isFullscreen());

    Input::QueueKey(KeyCode::Escape);
    Step();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(
        UIMgr::Instance()->GetUIScript<PauseAndContinueWnd>()->Paused);  // still paused under it

    Settings::Current() = {};
    Settings::Load();
    EXPECT_FALSE(Settings::Current().highFrameRate);
    EXPECT_TRUE(Settings::Current().fullscreen);
    Application::SetFullscreen(false);
}

// The language row turns every label to English at once, the ones code fills in included, and the
// choice is kept; what the game and its automation read of a label stays the written text.
TEST_F(SettingsPanelTest, TheLanguageRowSpeaksEnglishAtOnceAndKeepsTheChoice) {
    Click("Game/Canvas/StartWnd/Settings");
    ASSERT_TRUE(PanelShown());
    Text* title = world->FindByPath(kCard + "/Title")->GetComponent<Text>();
    EXPECT_EQ(title->Shown(), "设置");
    EXPECT_EQ(Shows("Language/Toggle/Label"), "中文");

    Click(kCard + "/Language/Toggle");
    EXPECT_EQ(Shows("Language/Toggle/Label"), "English");
    EXPECT_EQ(title->Shown(), "Settings");
    EXPECT_EQ(title->text, "设置");
    EXPECT_EQ(world->FindByPath(kCard + "/Fullscreen/Toggle/Label")->GetComponent<Text>()->Shown(),
              "Off");
    Settings::Load();
    EXPECT_EQ(Settings::Current().language, "en");

    Click(kCard + "/Language/Toggle");
    EXPECT_EQ(title->Shown(), "设置");
    EXPECT_EQ(Translation::Current(), Language::Chinese);
}

// The high-contrast HUD: the band goes opaque and its captions plain, and back again.
TEST_F(SettingsPanelTest, TheHighContrastHudTakesItsLookAndGivesItBack) {
    Click("Game/Canvas/StartWnd/BG/Buttons/Start");
    Step(150);
    auto* band = world->FindByPath("GameCanvas/HudBand")->GetComponent<Graphic>();
    const Color own = band->color;
    PlayerSettings::SetSwitch(PlayerSettings::kHighContrast, true);
    Step();
    EXPECT_EQ(band->color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(world->FindByPath("GameCanvas/HighPointText")->GetComponent<Graphic>()->color,
              (Color{1, 1, 1, 1}));
    PlayerSettings::SetSwitch(PlayerSettings::kHighContrast, false);
    Step();
    EXPECT_EQ(band->color, own);
}

// A break rumbles the pad (and the phone), harder for a quick run of breaks and hardest for the
// boss; the vibration row silences it all, and the choice is kept.
TEST_F(SettingsPanelTest, TheVibrationRowSilencesTheRumbleOfEveryBreak) {
    std::vector<std::pair<float, float>> rumbles;
    Application::SetRumbler(
        [&](float strength, float seconds) { rumbles.emplace_back(strength, seconds); });
    EventHandler::ObstacleBroken.Raise(1);
    EventHandler::ObstacleBroken.Raise(3);
    EventHandler::BossDeath.Raise();
    ASSERT_EQ(rumbles.size(), 3u);
    EXPECT_LT(rumbles[0].first, rumbles[1].first);
    EXPECT_LT(rumbles[1].first, rumbles[2].first);
    EXPECT_LT(rumbles[0].second, rumbles[2].second);

    Click("Game/Canvas/StartWnd/Settings");
    EXPECT_EQ(Shows("Vibration/Toggle/Label"), "开");
    Click(kCard + "/Vibration/Toggle");
    EXPECT_EQ(Shows("Vibration/Toggle/Label"), "关");
    rumbles.clear();
    EventHandler::ObstacleBroken.Raise(1);
    EventHandler::BossDeath.Raise();
    EXPECT_TRUE(rumbles.empty());
    Application::SetRumbler(nullptr);

    Settings::Current() = {};
    Settings::Load();
    EXPECT_FALSE(Settings::Current().vibration);
}

}  // namespace
}  // namespace upshot
