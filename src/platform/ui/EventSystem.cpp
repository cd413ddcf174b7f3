/*
 * Forwards questions about UI input to the current world's UIDispatcher and enters each enabled
 * EventSystem there. The static calls treat a missing dispatcher as UI input being off, while
 * instances use the dispatcher of their own world.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "platform/ui/UIDispatcher.h"

namespace upshot {

UPSHOT_REFLECT(EventSystem) {}

namespace {
UIDispatcher* RunningDispatcher() {
    World* world = World::Current();
    return world ? world->FindService<UIDispatcher>() : nullptr;
}
}  // namespace

EventSystem* EventSystem::current() {
    const UIDispatcher* dispatcher = RunningDispatcher();
    return dispatcher ? dispatcher->current() : nullptr;
}

bool EventSystem::IsPointerOverUI() {
    UIDispatcher* dispatcher = RunningDispatcher();
    // Canvases use the dispatcher too, so its existence does not prove that an EventSystem is
    // active; current() has to be checked as well.
    return dispatcher && dispatcher->current() &&
           dispatcher->Raycast(Input::mousePosition().xy()) != nullptr;
}

bool EventSystem::IsButtonAt(Vector2 screenPoint) {
    UIDispatcher* dispatcher = RunningDispatcher();
    return dispatcher && dispatcher->current() && dispatcher->ButtonAt(screenPoint) != nullptr;
}

bool EventSystem::MenuHasFocus() {
    const UIDispatcher* dispatcher = RunningDispatcher();
    return dispatcher && dispatcher->current() && dispatcher->currentMenu() != nullptr;
}

std::string EventSystem::ClickButton(GameObject* buttonObject) {
    UIDispatcher* dispatcher = RunningDispatcher();
    // Only a missing dispatcher is answered here; every other outcome is the text QueueClick
    // returns.
    if (!dispatcher) return "UI input is off: no EventSystem is active";
    return dispatcher->QueueClick(buttonObject);
}

void EventSystem::OnEnable() {
    gameObject()->world()->Service<UIDispatcher>().AddEventSystem(this);
}

void EventSystem::OnDisable() {
    // Looks the dispatcher up without requiring one, since there may be none left to unregister
    // from.
    if (auto* dispatcher = gameObject()->world()->FindService<UIDispatcher>())
        dispatcher->RemoveEventSystem(this);
}

}  // namespace upshot
