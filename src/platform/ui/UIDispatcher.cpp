#include "platform/ui/UIDispatcher.h"

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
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

UIDispatcher::~UIDispatcher() { world_.RemoveSystem(this); }

// ---------------------------------------------------------------- members

void UIDispatcher::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UIDispatcher::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UIDispatcher::AddEventSystem(EventSystem* eventSystem) {
    std::erase(eventSystems_, eventSystem);
    eventSystems_.push_back(eventSystem);
}

void UIDispatcher::RemoveEventSystem(EventSystem* eventSystem) {
    std::erase(eventSystems_, eventSystem);
    if (eventSystems_.empty()) CancelPress();
}

EventSystem* UIDispatcher::current() const { return eventSystems_.empty() ? nullptr : eventSystems_.back(); }

// ---------------------------------------------------------------- the frame

void UIDispatcher::RunStage(FrameStage stage) {
    if (stage != FrameStage::Pointer) return;
    LayoutCanvases();
    if (!current()) {
        CancelPress();
        queuedClicks_.clear();
        return;
    }
    // Handlers may switch the UI input off, so it is checked again before every event.
    for (const Input::PointerEvent& event : Input::FramePointerEvents())
        if (current()) Deliver(event.action, event.position);
    if (queuedClicks_.empty()) return;
    clicking_.swap(queuedClicks_);  // clicks queued by these handlers wait for the next frame
    LayoutCanvases();
    for (size_t i = 0; i < clicking_.size(); ++i) {
        Button* button = clicking_[i].get();
        if (!button || !current()) continue;
        const auto* rect = dynamic_cast<const RectTransform*>(button->transform());
        const Vector2 centre = rect ? rect->worldCenter().xy() : button->transform()->position().xy();
        Deliver(PointerAction::Down, centre);
        Deliver(PointerAction::Up, centre);
    }
    clicking_.clear();
}

void UIDispatcher::LayoutCanvases() {
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (canvases_[i]->isRootCanvas()) canvases_[i]->Layout();
}

void UIDispatcher::Deliver(PointerAction action, Vector2 screenPoint) {
    if (action == PointerAction::Down) Press(screenPoint);
    if (action == PointerAction::Up) Release(screenPoint);
    if (action == PointerAction::Cancel) CancelPress();  // a button let go of by no one is not clicked
}

// ---------------------------------------------------------------- presses

void UIDispatcher::Press(Vector2 screenPoint) {
    CancelPress();
    Button* button = ButtonAt(screenPoint);
    if (!button || !button->IsInteractable()) return;
    pressed_ = button;
    button->SetPressed(true);
}

void UIDispatcher::Release(Vector2 screenPoint) {
    Button* button = pressed_.get();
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
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
        if ((*it)->isRootCanvas()) byOrder_.push_back(*it);
    std::stable_sort(byOrder_.begin(), byOrder_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (const Canvas* canvas : byOrder_)
        if (Graphic* hit = canvas->Raycast(screenPoint)) return hit;
    return nullptr;
}

Button* UIDispatcher::ButtonAt(Vector2 screenPoint) {
    // The nearest enabled button at or above the hit answers, even when it is not interactable
    // (a greyed-out button does not pass the press on to one behind it).
    Graphic* hit = Raycast(screenPoint);
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (auto* button = t->gameObject()->GetComponent<Button>(); button && button->isActiveAndEnabled()) return button;
    return nullptr;
}

// ---------------------------------------------------------------- automation

std::string UIDispatcher::QueueClick(GameObject* buttonObject) {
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
