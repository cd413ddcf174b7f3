// Buttons and the UI dispatcher: what a click is, the order of its handlers, which button a
// press reaches, and when UI input is off.
#include <string>
#include <vector>

#include "UIScene.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"

namespace upshot {

/// Content click handlers land here: each call writes "label:Method" to the log.
class ClickProbe : public Component {
    // Many probes share one static list, so calls on different objects show up in the order they
    // happened. The label tells the objects apart. The list outlives a test, which is why SetUp
    // clears it.
    UPSHOT_COMPONENT(ClickProbe, Component)
public:
    std::string label;
    void First() { calls.push_back(label + ":First"); }
    void Second() { calls.push_back(label + ":Second"); }
    static inline std::vector<std::string> calls;
};

// Content calls name their method by text, so a method has to be registered here before a click
// can reach it.
UPSHOT_REFLECT(ClickProbe) {
    t.Field("label", &ClickProbe::label);
    t.Method("First", &ClickProbe::First);
    t.Method("Second", &ClickProbe::Second);
}

namespace {

class ButtonTest : public UIScene {
protected:
    void SetUp() override {
        // These tests look at input and state, not at pictures, so drawing is switched off.
        world.Service<RenderSystem>().SetEnabled(false);
        ClickProbe::calls.clear();
        canvas = MakeCanvas("Canvas");
        // Without an event system the taps below would reach nothing.
        events = MakeEventSystem();
    }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

TEST_F(ButtonTest, CodeHandlersRunFirstThenContentCallsInOrder) {
    ContentPaths::SetContentRoot(UPSHOT_TEST_CONTENT);
    Templates::ClearCache();
    GameObject* original = Templates::Get("Wnd/ClickOrder");
    ASSERT_NE(original, nullptr);
    GameObject* window = Instantiate(original, canvas->transform());
    // Relabelling the instance's probes shows which objects the calls land on: a call that still
    // went to the template would log its label without the prefix.
    for (auto* probe : window->GetComponentsInChildren<ClickProbe>())
        probe->label = "copy-" + probe->label;
    auto* button = window->GetComponent<Button>();
    button->onClick.AddListener([] { ClickProbe::calls.push_back("code:A"); });
    // Listeners run in the order they were added, and ahead of the calls that come with the
    // content.
    button->onClick.AddListener([] { ClickProbe::calls.push_back("code:B"); });

    Tap({150, 140});
    const std::vector<std::string> once{"code:A", "code:B", "copy-child:First", "copy-root:Second"};
    EXPECT_EQ(ClickProbe::calls, once);

    // Running all handlers in code is the same list; removing the code handlers keeps the content
    // ones.
    ClickProbe::calls.clear();
    button->onClick.Invoke();
    EXPECT_EQ(ClickProbe::calls, once);
    ClickProbe::calls.clear();
    button->onClick.RemoveAllListeners();
    Tap({150, 140});
    EXPECT_EQ(ClickProbe::calls,
              (std::vector<std::string>{"copy-child:First", "copy-root:Second"}));
}

TEST_F(ButtonTest, AContentCallToAMissingMethodIsOneErrorLine) {
    int clicks = 0;
    Button* button = MakeButton("Broken", canvas, {0, 0, 100, 100}, &clicks);
    // Calls from content sit in a list of their own, so a test can add one directly, without a
    // template file.
    button->onClickCalls.push_back({Ref<GameObject>(button->gameObject()), "", "NoSuchMethod"});
    const int errorsBefore = Log::ErrorCount();
    Tap({50, 50});
    // The failing content call does not undo the code handler, which still counts its click.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
}

TEST_F(ButtonTest, AClickNeedsPressAndReleaseBothOnTheButton) {
    struct Case {
        const char* what;
        Vector2 down, up;
        int clicks;
    };
    // Rectangles are x, y, width and height: the button covers 0 to 100 and the other one 200 to
    // 300, so x = 150 lies between them and x = 250 on the other.
    const Case cases[] = {
        {"inside, inside", {50, 50}, {90, 10}, 1},
        {"inside, released outside", {50, 50}, {150, 50}, 0},
        {"outside, released inside", {150, 50}, {50, 50}, 0},
        {"released on another button", {50, 50}, {250, 50}, 0},
    };
    for (const Case& c : cases) {
        int clicks = 0, otherClicks = 0;
        Button* button = MakeButton("Button", canvas, {0, 0, 100, 100}, &clicks);
        Button* other = MakeButton("Other", canvas, {200, 0, 100, 100}, &otherClicks);
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(otherClicks, 0) << c.what;
        Destroy(button->gameObject());
        Destroy(other->gameObject());
        // Destroyed objects need a frame to go; without it the old buttons could still lie under
        // those of the next case.
        world.Frame(kFrame);
    }
}

TEST_F(ButtonTest, WithNoActiveEventSystemTheUIGetsNoInput) {
    int clicks = 0;
    Button* button = MakeButton("Button", canvas, {0, 0, 100, 100}, &clicks);
    events->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Tap({50, 50});
    // A returned text is the reason for refusing, so it must not be empty while nothing can take
    // the click.
    EXPECT_FALSE(EventSystem::ClickButton(button->gameObject()).empty());
    world.Frame(kFrame);
    events->SetEnabled(true);
    // The second way to be off: the component is enabled again, but its object is inactive.
    events->gameObject()->SetActive(false);
    Tap({50, 50});
    // Neither the two taps nor the refused ClickButton may turn up later as a click.
    EXPECT_EQ(clicks, 0);

    // The next scene brings its own: input is back.
    EventSystem* next = MakeEventSystem();
    EXPECT_EQ(EventSystem::current(), next);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, SwitchingTheInputOffMidPressCancelsThePress) {
    int clicks = 0;
    Button* button = MakeButton("Button", canvas, {0, 0, 100, 100}, &clicks);
    Input::QueuePointer(PointerAction::Down, {50, 50});
    world.Frame(kFrame);
    EXPECT_TRUE(button->isPressed());
    // Takes effect at once: the button lets go before another frame has run.
    events->SetEnabled(false);
    EXPECT_FALSE(button->isPressed());
    // Enabled again before the release, so the release does reach the UI. With no press left to
    // complete, it must not count as a click.
    events->SetEnabled(true);
    Input::QueuePointer(PointerAction::Up, {50, 50});
    world.Frame(kFrame);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TheTopmostTargetTakesThePress) {
    int under = 0, over = 0;
    // Siblings: the later one is drawn over the earlier one and gets the press.
    MakeButton("Under", canvas, {0, 0, 100, 100}, &under);
    MakeButton("Over", canvas, {50, 50, 100, 100}, &over);
    // The two overlap from 50 to 100, so this point lies in both, while (25, 25) below lies in the
    // earlier one alone.
    Tap({75, 75});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap({25, 25});
    EXPECT_EQ(under, 1);

    // A canvas with a higher sorting order is on top even though it came first.
    int front = 0, back = 0;
    // The canvas with order 10 is made first, so if creation order decided, the later canvas would
    // win.
    Canvas* top = MakeCanvas("Top", 10);
    Canvas* bottom = MakeCanvas("Bottom", 0);
    MakeButton("Front", top, {300, 300, 100, 100}, &front);
    MakeButton("Back", bottom, {300, 300, 100, 100}, &back);
    Tap({350, 350});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);

    // A plain image over a button blocks it, unless it is not a raycast target.
    int covered = 0;
    MakeButton("Covered", canvas, {300, 600, 100, 100}, &covered);
    // Fully transparent, yet it still takes the press: what blocks is being a raycast target, not
    // being visible.
    Image* veil = MakeImage("Veil", canvas, {300, 600, 100, 100}, Color::Clear());
    Tap({350, 650});
    EXPECT_EQ(covered, 0);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // The same tap now goes through to the button, and the count of 1 comes from this tap alone.
    veil->raycastTarget = false;
    Tap({350, 650});
    EXPECT_EQ(covered, 1);
}

TEST_F(ButtonTest, AButtonsLabelPassesThePressToIt) {
    int clicks = 0;
    Button* button = MakeButton("Button", canvas, {0, 0, 200, 100}, &clicks);
    // A child of the button with no click handler of its own, so a press on it has to travel up to
    // the parent.
    RectTransform* label = MakeRect("Label", button, {0, 0, 200, 100});
    label->gameObject()->AddComponent<Text>()->text = "开始";
    button->GetComponent<Image>()->raycastTarget = false;  // only the label can be hit
    Tap({100, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NonInteractableButtonsIgnoreClicks) {
    int clicks = 0;
    Button* button = MakeButton("Button", canvas, {0, 0, 100, 100}, &clicks);
    button->interactable = false;
    Tap({50, 50});
    button->onClick
        .Invoke();    // all handlers in code still run, as the game's pause entry point needs
    button->Click();  // a click is refused
    // The single click comes from the direct Invoke; neither the tap nor Click() adds one.
    EXPECT_EQ(clicks, 1);
    // One long frame gives the tint time to reach the disabled colour.
    world.Frame(1);
    EXPECT_EQ(button->targetGraphic->stateTint(), button->disabledColor);

    // Becoming non-interactable during a press spoils the click too.
    button->interactable = true;
    Input::QueuePointer(PointerAction::Down, {50, 50});
    world.Frame(kFrame);
    // The press was accepted, so this shows that the state is looked at again on release.
    button->interactable = false;
    Input::QueuePointer(PointerAction::Up, {50, 50});
    world.Frame(kFrame);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, APressTintsTheImageWithoutTouchingItsColour) {
    Button* button = MakeButton("Button", canvas, {0, 0, 100, 100});
    // With no graphic assigned, the button tints the image found on its own object.
    Image* image = button->targetGraphic.get();
    ASSERT_EQ(image, button->GetComponent<Image>());  // taken from its own object
    image->color = {1, 0.5f, 0, 1};
    Time::SetTimeScale(0);  // the feedback runs on real time, so it works while paused
    Input::QueuePointer(PointerAction::Down, {50, 50});
    // The tint fades over several frames, so the test lets it settle before comparing.
    for (int i = 0; i < 10; ++i) world.Frame(kFrame);
    EXPECT_EQ(image->stateTint(), button->pressedColor);
    // The tint is kept apart from the colour, so game code can set the colour without the button
    // overwriting it.
    EXPECT_EQ(image->color, (Color{1, 0.5f, 0, 1}));
    Input::QueuePointer(PointerAction::Up, {50, 50});
    for (int i = 0; i < 10; ++i) world.Frame(kFrame);
    EXPECT_EQ(image->stateTint(), button->normalColor);
}

TEST_F(ButtonTest, ClickButtonPressesAndReleasesTheCentreWithinTheNextFrame) {
    int clicks = 0;
    Button* button = MakeButton("Button", canvas, {200, 300, 100, 60}, &clicks);
    // An empty text means the click was accepted. It is only queued here, so the count stays at 0
    // until the next frame handles press and release together.
    EXPECT_EQ(EventSystem::ClickButton(button->gameObject()), "");
    EXPECT_EQ(clicks, 0);
    world.Frame(kFrame);
    EXPECT_EQ(clicks, 1);
    // A further frame shows that the queued click is used up and does not repeat.
    world.Frame(kFrame);
    EXPECT_EQ(clicks, 1);

    struct Refusal {
        const char* what;
        GameObject* target;
    };
    // This one does have a Button, so being inactive is the sole reason to refuse it.
    GameObject* hidden = MakeButton("Hidden", canvas, {0, 0, 10, 10})->gameObject();
    hidden->SetActive(false);
    GameObject* plain = MakeImage("Plain", canvas, {0, 0, 10, 10})->gameObject();
    const Refusal refusals[] = {{"no object", nullptr}, {"inactive", hidden}, {"no Button", plain}};
    for (const Refusal& r : refusals)
        EXPECT_FALSE(EventSystem::ClickButton(r.target).empty()) << r.what;
}

TEST_F(ButtonTest, IsPointerOverUIFollowsThePointer) {
    MakeImage("Panel", canvas, {0, 0, 100, 100});
    // A move with no press is enough to update what lies under the pointer.
    Input::QueuePointer(PointerAction::Move, {50, 50});
    world.Frame(kFrame);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Input::QueuePointer(PointerAction::Move, {300, 300});
    world.Frame(kFrame);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    // Back over the panel first, so that the last answer can turn false only because the event
    // system is off. No frame runs in between, so the answer must change at once.
    Input::QueuePointer(PointerAction::Move, {50, 50});
    world.Frame(kFrame);
    events->SetEnabled(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

}  // namespace
}  // namespace upshot
