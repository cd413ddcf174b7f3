/*
 * Runs the pointer stage of each frame for the UI: canvases are laid out, then pointer events,
 * keys and queued clicks are handled in that order. Pointer events and queued clicks share one
 * path, Deliver to Press or Release, which finds its button through Raycast and ButtonAt and keeps
 * the press in progress in pressed_. Keys bypass that path and click the focused button of the
 * current menu directly. Click handlers can change the UI in the middle of a stage, so current()
 * is asked again between steps and buttons kept across frames are held as Ref.
 */
#include "platform/ui/UIDispatcher.h"

#include <algorithm>
#include <optional>

#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyboardMenu.h"
#include "platform/ui/MenuFocus.h"
#include "platform/ui/RectTransform.h"

namespace upshot {

UIDispatcher::UIDispatcher(World& world) : world_(world) {
    world.Service<InputSystem>();  // it turns the queued pointer events into this frame's
    world.AddSystem(FrameStage::Pointer, this);
    canvases_.reserve(16);
    byOrder_.reserve(16);
    eventSystems_.reserve(4);
    queuedClicks_.reserve(4);
    clicking_.reserve(4);
}

// The world holds this pointer from AddSystem on, so it has to be withdrawn here, and the world
// must outlive the dispatcher.
UIDispatcher::~UIDispatcher() { world_.RemoveSystem(this); }

// ---------------------------------------------------------------- members

void UIDispatcher::AddCanvas(Canvas* canvas) {
    // A canvas added twice keeps its first place, which matters because Raycast breaks ties by
    // this order.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
}

void UIDispatcher::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UIDispatcher::AddEventSystem(EventSystem* eventSystem) {
    // Unlike a canvas, an event system added again moves to the back and so becomes the current
    // one.
    std::erase(eventSystems_, eventSystem);
    eventSystems_.push_back(eventSystem);
}

void UIDispatcher::RemoveEventSystem(EventSystem* eventSystem) {
    std::erase(eventSystems_, eventSystem);
    // With the last event system gone, a held button is let go at once, without a click.
    if (eventSystems_.empty()) CancelPress();
}

EventSystem* UIDispatcher::current() const {
    return eventSystems_.empty() ? nullptr : eventSystems_.back();
}

// ---------------------------------------------------------------- the frame

void UIDispatcher::RunStage(FrameStage stage) {
    if (stage != FrameStage::Pointer) return;
    LayoutCanvases();
    // Clicks still queued when input is off are dropped, not kept until it comes back.
    if (!current()) {
        CancelPress();
        queuedClicks_.clear();
        return;
    }
    // Handlers may switch the UI input off, so it is checked again before every event.
    for (const Input::PointerEvent& event : Input::FramePointerEvents())
        if (current()) Deliver(event.action, event.position);
    // Only the ring is hidden; focused_ stays, and a navigation key in this same frame can show it
    // again below.
    if (!Input::FramePointerEvents().empty())
        showFocus_ = false;  // the pointer's player needs no ring
    if (current()) NavigateByKeys();
    if (queuedClicks_.empty()) return;
    // clicking_ was left empty by the last dispatch, so the swap also empties the queue while both
    // vectors keep their storage.
    clicking_.swap(queuedClicks_);  // clicks queued by these handlers wait for the next frame
    // The handlers run so far may have moved or shown things, and the centres below must match the
    // new layout.
    LayoutCanvases();
    for (size_t i = 0; i < clicking_.size(); ++i) {
        Button* button = clicking_[i].get();
        // An earlier handler may have destroyed this button or switched input off; such clicks are
        // discarded by the clear at the end.
        if (!button || !current()) continue;
        const auto* rect = dynamic_cast<const RectTransform*>(button->transform());
        const Vector2 centre =
            rect ? rect->worldCenter().xy() : button->transform()->position().xy();
        Deliver(PointerAction::Down, centre);
        Deliver(PointerAction::Up, centre);
    }
    clicking_.clear();
}

void UIDispatcher::LayoutCanvases() {
    // Indexing stays valid if a Layout adds a canvas and the vector reallocates.
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (canvases_[i]->isRootCanvas()) canvases_[i]->Layout();
}

void UIDispatcher::Deliver(PointerAction action, Vector2 screenPoint) {
    if (action == PointerAction::Down) Press(screenPoint);
    if (action == PointerAction::Up) Release(screenPoint);
    if (action == PointerAction::Cancel)
        CancelPress();  // a button let go of by no one is not clicked
}

// ---------------------------------------------------------------- presses

void UIDispatcher::Press(Vector2 screenPoint) {
    // A second Down without an Up between them releases the first button unclicked.
    CancelPress();
    Button* button = ButtonAt(screenPoint);
    if (!button || !button->IsInteractable()) return;
    pressed_ = button;
    button->SetPressed(true);
}

void UIDispatcher::Release(Vector2 screenPoint) {
    Button* button = pressed_.get();
    // The press is forgotten before Click runs, so a handler that ends up in CancelPress finds
    // nothing to undo.
    pressed_.Reset();
    if (!button) return;
    button->SetPressed(false);
    if (ButtonAt(screenPoint) == button) button->Click();
}

void UIDispatcher::CancelPress() {
    if (Button* button = pressed_.get()) button->SetPressed(false);
    pressed_.Reset();
}

Graphic* UIDispatcher::Raycast(Vector2 screenPoint) {
    // Topmost first: higher sorting order, and among equals the canvas enabled later.
    byOrder_.clear();
    // Walking backwards puts later canvases first, and the stable sort keeps that among equals:
    // A(0), B(5), C(0) enabled in that order become C, B, A and then B, C, A.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
        if ((*it)->isRootCanvas()) byOrder_.push_back(*it);
    std::stable_sort(byOrder_.begin(), byOrder_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder > b->sortingOrder;
    });
    for (const Canvas* canvas : byOrder_)
        if (Graphic* hit = canvas->Raycast(screenPoint)) return hit;
    return nullptr;
}

Button* UIDispatcher::ButtonAt(Vector2 screenPoint) {
    // The nearest enabled button at or above the hit answers, even when it is not interactable
    // (a greyed-out button does not pass the press on to one behind it).
    Graphic* hit = Raycast(screenPoint);
    // A hit with no enabled button on its parent chain gives nullptr, so a plain graphic in front
    // blocks the buttons behind it.
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (auto* button = t->gameObject()->GetComponent<Button>();
            button && button->isActiveAndEnabled())
            return button;
    return nullptr;
}

// ---------------------------------------------------------------- keys

void UIDispatcher::AddMenu(KeyboardMenu* menu) {
    std::erase(menus_, menu);
    menus_.push_back(menu);
}

void UIDispatcher::RemoveMenu(KeyboardMenu* menu) { std::erase(menus_, menu); }

KeyboardMenu* UIDispatcher::currentMenu() const {
    for (auto it = menus_.rbegin(); it != menus_.rend(); ++it)
        if ((*it)->Shows()) return *it;
    return nullptr;
}

namespace {
void CollectButtons(const Transform& node, std::vector<Button*>& out) {
    // An inactive node ends the walk for its whole subtree, while a button that fails the next
    // test still has its children visited.
    if (!node.gameObject()->activeInHierarchy()) return;
    if (auto* button = node.gameObject()->GetComponent<Button>();
        button && button->IsInteractable() && button->navigable)
        out.push_back(button);
    for (const Transform* child : node.children()) CollectButtons(*child, out);
}

Rect ScreenRectOf(const Button& button) {
    const auto* rect = dynamic_cast<const RectTransform*>(button.transform());
    if (rect) return rect->worldRect();
    const Vector3 p = button.transform()->position();
    return {p.x, p.y, 0, 0};
}

// The direction keys of the keyboard and the d-pad; Tab goes on in reading order.
std::optional<FocusMove> MoveOfKeys() {
    if (Input::GetKeyDown(KeyCode::Up) || Input::GetKeyDown(KeyCode::PadUp)) return FocusMove::Up;
    if (Input::GetKeyDown(KeyCode::Down) || Input::GetKeyDown(KeyCode::PadDown))
        return FocusMove::Down;
    if (Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::PadLeft))
        return FocusMove::Left;
    if (Input::GetKeyDown(KeyCode::Right) || Input::GetKeyDown(KeyCode::PadRight))
        return FocusMove::Right;
    if (Input::GetKeyDown(KeyCode::Tab)) return FocusMove::Next;
    return std::nullopt;
}

// Enter and the pad's A; Space is the launch's, and a menu left showing behind the field (the
// start window under a level entered another way) must not take it.
bool PressKeyDown() {
    return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::PadA);
}

// Does not touch pressed_ or raycast, so a graphic covering the button does not stop it. Click
// comes last because its handler may destroy the button.
void PressAndClick(Button& button) {
    button.SetPressed(true);
    button.SetPressed(false);
    button.Click();
}
}  // namespace

std::vector<Button*> UIDispatcher::MenuButtons(const KeyboardMenu& menu) const {
    std::vector<Button*> buttons;
    CollectButtons(*menu.transform(), buttons);
    return buttons;
}

void UIDispatcher::NavigateByKeys() {
    KeyboardMenu* menu = currentMenu();
    if (!menu) {
        focused_.Reset();
        return;
    }
    // These raw pointers are good only until a handler runs, which is why each PressAndClick below
    // is followed by leaving the function.
    const std::vector<Button*> buttons = MenuButtons(*menu);
    const auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
    int index = at == buttons.end() ? -1 : static_cast<int>(at - buttons.begin());
    // A focused button that was hidden, disabled or destroyed, or belongs to another menu, loses
    // the focus.
    if (index < 0) focused_.Reset();

    const std::optional<FocusMove> move = MoveOfKeys();
    const bool press = PressKeyDown();
    // Back comes before the checks on buttons and ring, so it works at the first key and in a menu
    // with nothing to focus.
    if (Input::GetKeyDown(KeyCode::PadB) && menu->back && menu->back->IsInteractable()) {
        PressAndClick(*menu->back);
        return;
    }
    if (!move && !press) return;
    if (buttons.empty()) return;
    std::vector<Rect> rects;
    rects.reserve(buttons.size());
    for (const Button* b : buttons) rects.push_back(ScreenRectOf(*b));
    // The first key shows where the focus is (the first button when none was); only then do
    // the keys move it and press.
    if (!showFocus_ || index < 0) {
        // With the ring hidden on the third button, the first Down only shows it there and the
        // second moves on; Enter is likewise used up by showing it.
        showFocus_ = true;
        if (index < 0) {
            // menu->first counts only if it is among the collected buttons; when null or not
            // interactable it is not found.
            const auto first = std::find(buttons.begin(), buttons.end(), menu->first.get());
            index = first != buttons.end() ? static_cast<int>(first - buttons.begin())
                                           : MoveFocus(rects, -1, FocusMove::Next);
        }
        focused_ = buttons[static_cast<size_t>(index)];
        return;
    }
    // When a direction and a press arrive in the same frame, the move wins and the press is
    // dropped.
    if (move) {
        focused_ = buttons[static_cast<size_t>(MoveFocus(rects, index, *move))];
        return;
    }
    PressAndClick(*buttons[static_cast<size_t>(index)]);
}

// ---------------------------------------------------------------- automation

std::string UIDispatcher::QueueClick(GameObject* buttonObject) {
    // The checks describe the moment of queuing; delivery looks again, so an empty answer means
    // queued, not clicked. The same button queued twice gets two presses.
    if (!buttonObject) return "no object to click";
    auto* button = buttonObject->GetComponent<Button>();
    const std::string path = buttonObject->Path();
    if (!button) return path + " has no Button";
    if (!buttonObject->activeInHierarchy()) return path + " is inactive";
    if (!button->enabled()) return path + ": its Button is disabled";
    if (!button->interactable) return path + ": its Button is not interactable";
    if (!current()) return "UI input is off: no EventSystem is active";
    queuedClicks_.emplace_back(button);
    return {};
}

}  // namespace upshot
