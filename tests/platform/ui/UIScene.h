#pragma once
// A small UI built in code for the tests: a world on a screen of a chosen size, canvases, rects
// placed by their screen-pixel corners, images, buttons, and pointer taps.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace upshot {

class UIScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    explicit UIScene(Vector2 screen = {540, 960}) {
        Input::Reset();
        Input::SetScreenSize(screen);
    }

    /// A screen-covering canvas without a scaler (one canvas unit = one pixel).
    Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name, RectTransform::StaticType());
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    /// A rect anchored at its parent's lower-left corner, covering `box` (lower-left corner and
    /// size, in the parent's units).
    static RectTransform* MakeRect(const char* name, Component* parent, Rect box) {
        GameObject* go = GameObject::Create(name, RectTransform::StaticType(), parent->transform());
        auto* rect = static_cast<RectTransform*>(go->transform());
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({box.width, box.height});
        rect->SetAnchoredPosition({box.x, box.y});
        return rect;
    }

    static Image* MakeImage(const char* name, Component* parent, Rect box,
                            Color color = Color::White()) {
        auto* image = MakeRect(name, parent, box)->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }

    /// An image with a button that counts its clicks in `clicks`.
    static Button* MakeButton(const char* name, Component* parent, Rect box,
                              int* clicks = nullptr) {
        auto* button = MakeImage(name, parent, box)->gameObject()->AddComponent<Button>();
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    EventSystem* MakeEventSystem() {
        return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    /// Press at `down`, one frame, release at `up`, one frame.
    void Tap(Vector2 down, Vector2 up) {
        Input::QueuePointer(PointerAction::Down, down);
        world.Frame(kFrame);
        Input::QueuePointer(PointerAction::Up, up);
        world.Frame(kFrame);
    }
    void Tap(Vector2 at) { Tap(at, at); }

    World world;
};

}  // namespace upshot
