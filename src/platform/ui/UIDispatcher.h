#pragma once
// UIDispatcher: the engine service behind EventSystem. Once a frame, after the physics steps,
// it lays out every canvas and, while an EventSystem component is active and enabled, delivers
// this frame's pointer presses and releases to the UI:
//
//   - a press finds the topmost raycast target under the pointer (canvases by sortingOrder, the
//     highest first; within a canvas the last in hierarchy order) and, if that object or the
//     nearest ancestor with a Button has an interactable one, presses that button;
//   - the release clicks it if it lands on the same button, and cancels the press otherwise.
//
// With no active EventSystem the UI gets no input at all. Programmatic clicks (automation) are
// queued and delivered the same way at the next dispatch.
//
// The keys move the focus through the buttons of the keyboard menu shown last (KeyboardMenu.h)
// and press the focused one.
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Button;
class Canvas;
class EventSystem;
class GameObject;
class Graphic;
class KeyboardMenu;
class World;

class UIDispatcher : public EngineSystem {
public:
    explicit UIDispatcher(World& world);
    ~UIDispatcher() override;
    void RunStage(FrameStage stage) override;

    // Canvases and event systems join while enabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddEventSystem(EventSystem* eventSystem);
    void RemoveEventSystem(EventSystem* eventSystem);

    /// The most recently enabled active EventSystem, or nullptr when UI input is off.
    EventSystem* current() const;
    /// The topmost raycast target under `screenPoint` (pixels) across the active canvases.
    Graphic* Raycast(Vector2 screenPoint);
    /// The nearest enabled button at or above the topmost raycast target under `screenPoint`
    /// (pixels), or nullptr.
    Button* ButtonAt(Vector2 screenPoint);
    /// The button whose press is in progress, or nullptr.
    Button* pressedButton() const { return pressed_.get(); }

    void AddMenu(KeyboardMenu* menu);
    void RemoveMenu(KeyboardMenu* menu);
    /// The keyboard menu that has the keys (the one shown last), or nullptr.
    KeyboardMenu* currentMenu() const;
    /// The button the keys point at, and whether its ring shows (from a key on, until the pointer).
    Button* focused() const { return focused_.get(); }
    bool showsFocus() const { return showFocus_ && focused_; }

    /// Queues a press and release on the centre of the object's button for the next dispatch;
    /// an error text (and nothing queued) when that cannot work, else empty.
    std::string QueueClick(GameObject* buttonObject);

private:
    void LayoutCanvases();
    void Deliver(PointerAction action, Vector2 screenPoint);
    void Press(Vector2 screenPoint);
    void Release(Vector2 screenPoint);
    void CancelPress();
    /// The focus moves or presses by this frame's keys.
    void NavigateByKeys();
    /// The interactable buttons under `menu`, in hierarchy order.
    std::vector<Button*> MenuButtons(const KeyboardMenu& menu) const;

    World& world_;
    std::vector<Canvas*> canvases_;           ///< in the order they were enabled
    std::vector<Canvas*> byOrder_;            ///< scratch: topmost first
    std::vector<EventSystem*> eventSystems_;  ///< in the order they were enabled
    std::vector<Ref<Button>> queuedClicks_;
    std::vector<Ref<Button>> clicking_;  ///< scratch: the clicks being delivered
    Ref<Button> pressed_;
    std::vector<KeyboardMenu*> menus_;  ///< in the order they were shown
    Ref<Button> focused_;
    bool showFocus_ = false;
};

}  // namespace upshot
