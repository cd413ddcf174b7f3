// Every screen of the game drawn on a portrait phone, a desktop monitor and a tall phone, in
// Chinese, in English and in English at the largest text size: no label of a window or of the
// HUD leaves the play area, and nothing of the course, the ball or its effects lies over a HUD
// label.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/EventHandler.h"
#include "core/Level.h"
#include "core/PlayerSettings.h"
#include "endless/EndlessSpawner.h"
#include "endless_pieces/Prop.h"
#include "platform/base/Screen.h"
#include "platform/base/Settings.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextScale.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "story_levels/StoryLevel.h"

namespace upshot {
namespace {

bool Overlap(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(Rect a, Rect b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width &&
           a.y + a.height <= b.y + b.height;
}

std::string Describe(Rect r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
           std::to_string(static_cast<int>(r.y)) + ") " +
           std::to_string(static_cast<int>(r.width)) + "x" +
           std::to_string(static_cast<int>(r.height));
}

/// Relative luminance of a colour, as the contrast rule of the web's accessibility guidelines has
/// it.
float Luminance(Color c) {
    auto linear = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

/// The contrast ratio of two relative luminances, 1 to 21.
float Contrast(float la, float lb) {
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

/// A screen, a language and a text size to lay the game out in.
struct Look {
    Vector2 screen;
    const char* language;  ///< "zh" or "en"
    float textSize;        ///< 1, 1.25 or 1.5
};

class LayoutTest : public StoryLevel, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override {
        screenPixels = GetParam().screen;
        StoryLevel::SetUp();
        Settings::Current().language = GetParam().language;
        Settings::Current().textSize = GetParam().textSize;
        PlayerSettings::ApplyLanguage();
        PlayerSettings::ApplyTextSize();
    }
    void TearDown() override {
        StoryLevel::TearDown();
        TextScale::Set(1);
    }

    /// Draws the screen now and checks every label drawn: inside the play area, whole.
    void ExpectLabelsInside(const char* screen) {
        SCOPED_TRACE(screen);
        world->Service<RenderSystem>().Render();
        const Vector2 area = Input::screenSize();
        int drawn = 0;
        ForEachDrawnLabel([&](const GameObject* go, Rect r) {
            ++drawn;
            EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.width <= area.x + 1 &&
                        r.y + r.height <= area.y + 1)
                << go->Path() << " at " << Describe(r) << " leaves the " << area.x << "x" << area.y
                << " play area";
        });
        EXPECT_GT(drawn, 0) << "the screen shows no label at all";
    }

    /// Every label drawn now is at least 20 pixels to the em on the screen the player looks at, and
    /// each label on the HUD band stands out from what is drawn around it by at least 4.5 : 1.
    void ExpectReadableHud(const char* screen) {
        SCOPED_TRACE(screen);
        world->Service<RenderSystem>().Render();
        const Bitmap picture = world->Service<RenderSystem>().graphics().ReadPixels();
        // The logical output is the window scaled to a play area 1080 wide; the player sees the
        // window.
        const float windowScale = screenPixels.y / Screen::outputSize().y;
        const Rect area = Screen::area();
        GameObject* band = world->FindByPath("GameCanvas/HudBand");
        ASSERT_NE(band, nullptr);
        const Rect bandRect = static_cast<RectTransform*>(band->transform())->worldRect();
        int onBand = 0;
        world->ForEachObject([&](GameObject* go) {
            const auto* text = go->GetComponent<Text>();
            if (!text || text->drawnFrame() != Time::frameCount() || text->text.empty())
                return true;
            const auto* canvas = go->GetComponentInParent<Canvas>();
            const float em =
                text->fontSize * (canvas ? canvas->rootCanvas()->scaleFactor() : 1) * windowScale;
            EXPECT_GE(em, 20) << go->Path() << " is " << em << " px to the em";
            const Rect r = text->drawnRect();
            if (!Inside(r, bandRect) || text->color.a < 0.5f) return true;
            ++onBand;
            // What lies around the text: the pixels of a ring 3 px outside its drawn rect, the
            // median.
            std::vector<float> around;
            auto sample = [&](float x, float y) {
                const int px = static_cast<int>(area.x + x),
                          row = picture.Height() - 1 - static_cast<int>(area.y + y);
                if (px >= 0 && row >= 0 && px < picture.Width() && row < picture.Height())
                    around.push_back(Luminance(picture.At(px, row).ToColor()));
            };
            for (float x = r.x - 3; x <= r.x + r.width + 3; x += 2)
                sample(x, r.y - 3), sample(x, r.y + r.height + 3);
            for (float y = r.y - 3; y <= r.y + r.height + 3; y += 2)
                sample(r.x - 3, y), sample(r.x + r.width + 3, y);
            if (around.empty()) return true;
            std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
            const float contrast = Contrast(Luminance(text->color), around[around.size() / 2]);
            EXPECT_GE(contrast, 4.5f)
                << go->Path() << " stands out from the band by only " << contrast << " : 1";
            return true;
        });
        EXPECT_GT(onBand, 0) << "no label on the HUD band";
    }

    /// The HUD's labels (score, best, target, pause button) are covered by no sprite of the course,
    /// the ball, a prop or an effect.
    void ExpectNoSpriteOverTheHud() {
        world->Service<RenderSystem>().Render();
        std::vector<std::pair<const GameObject*, Rect>> hud;
        ForEachDrawnLabel([&](const GameObject* go, Rect r) {
            const std::string path = go->Path();
            for (const char* label :
                 {"GameCanvas/Score", "GameCanvas/HighPointText", "GameCanvas/TargetScoreText",
                  "GameCanvas/DoublePoint/Label", "GameCanvas/BossHud/Health/HitsLeft",
                  "GameCanvas/NewBestBadge/Label", "GameCanvas/TargetReachedBadge/Label"})
                if (path == label) hud.emplace_back(go, r);
        });
        ASSERT_FALSE(hud.empty());
        ForEachCourseSprite([&](const GameObject* go, Rect r) {
            for (const auto& [label, where] : hud)
                EXPECT_FALSE(Overlap(r, where))
                    << go->Path() << " at " << Describe(r) << " covers " << label->Path();
        });
    }

    /// Every sprite of the course, the ball, a prop or an effect drawn now, with its screen rect.
    /// The sky behind (negative orders) and the camera rig's own overlays are not the course.
    template <typename Visit>
    void ForEachCourseSprite(Visit visit) {
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        world->ForEachObject([&](GameObject* go) {
            const auto* sprite = go->GetComponent<SpriteRenderer>();
            if (!sprite || !sprite->isActiveAndEnabled() || sprite->color.a < 0.05f ||
                sprite->sortingOrder < 0 ||
                go->transform()->root()->gameObject()->name == "ControlSystem")
                return true;
            const Vector2 centre = camera->WorldToScreenPoint(go->transform()->position()).xy();
            const Vector2 size = sprite->worldSize() * camera->pixelsPerUnit();
            visit(go, Rect{centre.x - std::fabs(size.x) / 2, centre.y - std::fabs(size.y) / 2,
                           std::fabs(size.x), std::fabs(size.y)});
            return true;
        });
    }

    /// The labels drawn under `parent` lie clear of each of the `others` (buttons, frames).
    void ExpectLabelsClearOf(const std::string& parent, std::initializer_list<const char*> others) {
        std::vector<std::pair<std::string, Rect>> keepOut;
        for (const char* path : others) {
            GameObject* go = world->FindByPath(path);
            ASSERT_NE(go, nullptr) << path;
            keepOut.emplace_back(path, static_cast<RectTransform*>(go->transform())->worldRect());
        }
        int checked = 0;
        ForEachDrawnLabel([&](const GameObject* go, Rect r) {
            if (go->Path().rfind(parent, 0) != 0) return;
            ++checked;
            for (const auto& [path, where] : keepOut)
                EXPECT_FALSE(Overlap(r, where))
                    << go->Path() << " at " << Describe(r) << " runs into " << path;
        });
        EXPECT_GT(checked, 0) << "nothing drawn under " << parent;
    }

    /// The rect of the UI object at `inner` lies inside that of `outer`.
    void ExpectWithin(const std::string& inner, const std::string& outer) {
        GameObject* in = world->FindByPath(inner);
        GameObject* out = world->FindByPath(outer);
        ASSERT_TRUE(in && out) << inner << " or " << outer << " is missing";
        ASSERT_TRUE(in->activeInHierarchy()) << inner << " is not shown";
        const Rect a = static_cast<RectTransform*>(in->transform())->worldRect();
        const Rect b = static_cast<RectTransform*>(out->transform())->worldRect();
        EXPECT_TRUE(Inside(a, b)) << inner << " at " << Describe(a) << " pokes out of " << outer
                                  << " at " << Describe(b);
    }

    template <typename Visit>
    void ForEachDrawnLabel(Visit visit) {
        const long frame = Time::frameCount();
        world->ForEachObject([&](GameObject* go) {
            const auto* text = go->GetComponent<Text>();
            if (text && text->drawnFrame() == frame && !text->text.empty())
                visit(go, text->drawnRect());
            return true;
        });
    }

    void StartEndless() {
        Click("Game/Canvas/StartWnd/BG/Buttons/Start");
        Step(150);
        ASSERT_EQ(world->sceneName(), "Level_Infinite");
    }
    void Aim() {
        Input::QueuePointer(PointerAction::Down, {540, 700});
        Step(30);
        Input::QueuePointer(PointerAction::Move, {430, 420});
        Step(10);
    }
};

TEST_P(LayoutTest, StartWindow) {
    Step(144);
    ExpectLabelsInside("start");
    // The start screen lives: within four seconds each of its stars twinkles.
    const char* living[] = {"Game/Canvas/StartWnd/BG/StarA", "Game/Canvas/StartWnd/BG/StarB",
                            "Game/Canvas/StartWnd/BG/StarC"};
    float lowest[3] = {1, 1, 1}, highest[3] = {0, 0, 0};
    for (int frame = 0; frame < 4 * 144; ++frame, Step())
        for (int i = 0; i < 3; ++i) {
            const float a = world->FindByPath(living[i])->GetComponent<Graphic>()->color.a;
            lowest[i] = std::min(lowest[i], a);
            highest[i] = std::max(highest[i], a);
        }
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(highest[i] - lowest[i], 0.2f) << living[i] << " stands still";
}

TEST_P(LayoutTest, SettingsPanel) {
    Step(144);
    Click("Game/Canvas/StartWnd/Settings");
    Step(40);
    ExpectLabelsInside("settings");
}

TEST_P(LayoutTest, PlayAndAim) {
    StartEndless();
    ExpectLabelsInside("play");
    ExpectNoSpriteOverTheHud();
    ExpectReadableHud("play");
    Aim();
    ExpectLabelsInside("aim");
    ExpectNoSpriteOverTheHud();
}

// A boss comes as a sequence: its banner alone, then its picture, then its health; the badges of
// the moment (a new best, the target reached, double points) wait their turn in their places, so
// at no moment does one cover another.
TEST_P(LayoutTest, ABossWithANewBestAndATargetReached) {
    StartEndless();
    EventHandler::AddPoint.Raise(100);
    const float announced = Time::unscaledTime();
    const char* badges[] = {"GameCanvas/BossBanner",         "GameCanvas/NewBestBadge",
                            "GameCanvas/TargetReachedBadge", "GameCanvas/DoublePoint",
                            "GameCanvas/BossHud/Health",     "GameCanvas/BossPeek"};
    auto shown = [&](const char* path) {
        GameObject* go = world->FindByPath(path);
        if (!go || !go->activeInHierarchy()) return false;
        const auto* picture = go->GetComponent<Graphic>();
        return !picture || picture->isActiveAndEnabled();
    };
    for (float at : {0.2f, 1.0f, 2.0f, 2.4f, 3.0f, 4.0f}) {
        SCOPED_TRACE(std::to_string(at) + " s after the boss came");
        while (Time::unscaledTime() - announced < at) Step();
        if (at == 2.0f) ExpectNoSpriteOverTheHud();  // before the boss's rain reaches the band
        if (at < 1.5f) {
            EXPECT_TRUE(shown("GameCanvas/BossBanner"));
            EXPECT_FALSE(shown("GameCanvas/BossHud/Health")) << "the banner comes first";
            EXPECT_FALSE(shown("GameCanvas/BossPeek"));
        }
        for (size_t i = 0; i < std::size(badges); ++i)
            for (size_t k = i + 1; k < std::size(badges); ++k) {
                if (!shown(badges[i]) || !shown(badges[k])) continue;
                const Rect a =
                    static_cast<RectTransform*>(world->FindByPath(badges[i])->transform())
                        ->worldRect();
                const Rect b =
                    static_cast<RectTransform*>(world->FindByPath(badges[k])->transform())
                        ->worldRect();
                EXPECT_FALSE(Overlap(a, b)) << badges[i] << " at " << Describe(a) << " covers "
                                            << badges[k] << " at " << Describe(b);
            }
    }
    EXPECT_TRUE(shown("GameCanvas/BossHud/Health")) << "the health comes in last";
    EXPECT_TRUE(shown("GameCanvas/DoublePoint"))
        << "double points once the target's badge has gone";
    ExpectLabelsInside("boss");
    ExpectReadableHud("boss");
}

// Each power-up's card: its description on one line (no line broken inside a word), inside the
// screen, over none of the course's pieces, the prop's picture beside it.
TEST_P(LayoutTest, PowerUpCards) {
    StartEndless();
    auto* spawner = FindObjectOfType<EndlessSpawner>();
    ASSERT_NE(spawner, nullptr);
    for (int batch = 0; batch < 12; ++batch) spawner->Spawn();  // a field full of pieces and props
    GameObject* ball = GameObject::FindWithTag("Player");
    GameObject* card = world->FindByPath("GameCanvas/PropCard");
    ASSERT_TRUE(ball && card);
    int shown = 0;
    for (const char* kind :
         {"DoubleDamageProp", "ShieldProp", "CompanionProp", "BreakerProp", "RocketProp"}) {
        SCOPED_TRACE(kind);
        GameObject* prop = nullptr;
        world->ForEachObject([&](GameObject* go) {
            if (go->activeInHierarchy() && go->GetComponent<Prop>() &&
                go->GetComponent<Prop>()->GetType().name == kind)
                prop = go;
            return prop == nullptr;
        });
        if (!prop) continue;  // not drawn in this field
        ++shown;
        prop->transform()->SetPosition(ball->transform()->position());
        Step(144);  // the card has faded in
        world->Service<RenderSystem>().Render();
        const Text* label =
            world->FindByPath("GameCanvas/PropCard/#PropText")->GetComponent<Text>();
        EXPECT_EQ(label->text, prop->GetComponent<Prop>()->propDesc);
        EXPECT_LT(label->drawnRect().height, 1.6f * label->fontSize * TextScale::Factor())
            << "the description wraps";
        const Rect where = static_cast<RectTransform*>(card->transform())->worldRect();
        EXPECT_TRUE(Inside(where, Rect{0, 0, Input::screenSize().x, Input::screenSize().y}))
            << Describe(where);
        ForEachCourseSprite([&](const GameObject* piece, Rect r) {
            EXPECT_FALSE(Overlap(r, where))
                << piece->Path() << " at " << Describe(r) << " lies under the card";
        });
    }
    EXPECT_GE(shown, 3) << "too few props in the field to try the card";
}

TEST_P(LayoutTest, PauseAndGameOver) {
    StartEndless();
    Click("Game/Canvas/PauseAndContinueWnd/Pause");
    Step(20);
    ExpectLabelsInside("pause");
    Click("Game/Canvas/PauseAndContinueWnd/Continue");
    EventHandler::PlayerDeath.Raise();
    Step(30);
    ExpectLabelsInside("game over");
}

TEST_P(LayoutTest, TutorialPageAndDialogue) {
    Enter(Level::Level_1);
    HoldBallAt(86);
    Step(static_cast<int>(2.3f * 144));
    ExpectLabelsInside("tutorial page");
    // At the summit the pages turn by themselves, one every 3 s: each is looked at halfway.
    Enter(Level::Level_4);
    HoldBallAt(49.4f);
    Step(static_cast<int>(1.5f * 144));
    for (const char* page : {"Page1", "Page2", "Page3", "Page4"}) {
        Step(3 * 144);
        ExpectLabelsInside(page);
        const std::string card = std::string("Game/Canvas/DialogueWnd/") + page;
        ExpectWithin(card + "/Portrait", card + "/Bubble");
        ExpectWithin(card + "/Well", card + "/Bubble");
    }
}

// Each level opens with its card, and keeps its name in the HUD band between the tanks and the
// pause button.
TEST_P(LayoutTest, LevelTitleCards) {
    for (Level level : {Level::Level_1, Level::Level_2, Level::Level_3, Level::Level_4}) {
        SCOPED_TRACE(static_cast<int>(level));
        Enter(level);
        Step(72);
        ExpectLabelsInside("title card");
        ExpectLabelsClearOf(
            "GameCanvas/LevelTitle/Band",
            {"Game/Canvas/EnergyTankWnd/Frame", "Game/Canvas/PauseAndContinueWnd/Pause"});
        Step(3 * 144);
        EXPECT_FALSE(world->FindByPath("GameCanvas/LevelTitle/Card")->activeInHierarchy())
            << "the card has gone";
        EXPECT_TRUE(world->FindByPath("GameCanvas/LevelTitle/Band")->activeInHierarchy())
            << "the name stays";
        ExpectReadableHud("story HUD");
    }
}

// The HUD band and its fade cover the top of the field; a level's first screen has none of its
// pieces under them.
TEST_P(LayoutTest, StoryLevelsStartTheirPiecesBelowTheHudBand) {
    for (Level level : {Level::Level_1, Level::Level_2, Level::Level_3, Level::Level_4}) {
        SCOPED_TRACE(LevelName(level).value_or("?"));
        Enter(level);
        Step(3);
        world->Service<RenderSystem>().Render();
        for (const char* band : {"GameCanvas/HudBand", "GameCanvas/HudBandFade"}) {
            GameObject* go = world->FindByPath(band);
            ASSERT_NE(go, nullptr) << band;
            const Rect under = static_cast<RectTransform*>(go->transform())->worldRect();
            ForEachCourseSprite([&](const GameObject* piece, Rect r) {
                EXPECT_FALSE(Overlap(r, under))
                    << piece->Path() << " at " << Describe(r) << " lies under " << band;
            });
        }
    }
}

TEST_P(LayoutTest, OpeningClip) {
    Click("Game/Canvas/StartWnd/BG/Buttons/Story");
    Step(2 * 144);
    ExpectLabelsInside("clip");
    // "跳过" sits on the picture (the story's clips are 540 × 960), not on the bars around it.
    const Rect picture = VideoPlayer::Contained({540, 960}, Input::screenSize());
    GameObject* skip = world->FindByPath("Game/Canvas/PauseAndContinueWnd/ClipFrame/Skip");
    ASSERT_TRUE(skip && skip->activeInHierarchy());
    const Rect button = static_cast<RectTransform*>(skip->transform())->worldRect();
    EXPECT_TRUE(Inside(button, picture))
        << "跳过 at " << Describe(button) << " is off the picture at " << Describe(picture);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutTest,
    ::testing::Values(Look{{1080, 1920}, "zh", 1}, Look{{1920, 1080}, "zh", 1},
                      Look{{1080, 2400}, "zh", 1}, Look{{1080, 1920}, "en", 1},
                      Look{{1920, 1080}, "en", 1}, Look{{1080, 2400}, "en", 1},
                      Look{{1080, 1920}, "en", 1.5f}, Look{{1920, 1080}, "en", 1.5f},
                      Look{{1080, 2400}, "en", 1.5f}),
    [](const ::testing::TestParamInfo<Look>& info) {
        const Look& look = info.param;
        return std::to_string(static_cast<int>(look.screen.x)) + "x" +
               std::to_string(static_cast<int>(look.screen.y)) + "_" + look.language + "_" +
               std::to_string(static_cast<int>(std::lround(look.textSize * 100)));
    });

}  // namespace
}  // namespace upshot
