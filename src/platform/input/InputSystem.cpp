/*
 * Registers one system for two stages of the world's frame: the Input stage turns queued events
 * into the frame's state, and the Pointer stage hands that frame's events to scene objects.
 * pressed_ carries a press from its Down to the Up or Cancel, which may come frames later.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace upshot {

InputSystem::InputSystem(World& world) : world_(world) {
    world_.AddSystem(FrameStage::Input, this);
    world_.AddSystem(FrameStage::Pointer, this);
}

InputSystem::~InputSystem() { world_.RemoveSystem(this); }

void InputSystem::RunStage(FrameStage stage) {
    if (stage == FrameStage::Input)
        Input::BeginFrame();
    else if (stage == FrameStage::Pointer)
        DispatchPointer();
}

GameObject* InputSystem::ObjectUnder(Vector2 screenPosition) {
    Camera* camera = Camera::main();
    // Without a main camera a press has no target.
    if (!camera) return nullptr;
    const Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
    Collider2D* collider = Physics2D::OverlapPoint({world.x, world.y});
    return collider ? collider->gameObject() : nullptr;
}

namespace {
template <typename Hook>
void SendToComponents(GameObject* target, Hook hook) {
    const auto& components = target->components();
    for (size_t i = 0; i < components.size(); ++i)  // a hook may add components: index again
        if (Component* c = components[i].get(); c->isActiveAndEnabled()) hook(c);
}
}  // namespace

void InputSystem::DispatchPointer() {
    for (const Input::PointerEvent& e : Input::FramePointerEvents()) {
        if (e.action == PointerAction::Down) {
            GameObject* target = ObjectUnder(e.position);
            // Set before the hooks run, so pressedObject() already names the target inside them; a
            // press on empty space stores null, and its release then reaches nobody.
            pressed_ = target;
            if (target && target->activeInHierarchy())
                SendToComponents(target, [](Component* c) { c->RunPointerDown(); });
        } else if (e.action == PointerAction::Up) {
            GameObject* target = pressed_.get();
            // Cleared before the hooks, so pressedObject() is already null while they run; the
            // local pointer still names the receiver.
            pressed_.Reset();
            if (target && target->activeInHierarchy())
                SendToComponents(target, [](Component* c) { c->RunPointerUp(); });
        } else if (e.action == PointerAction::Cancel) {
            GameObject* target = pressed_.get();
            pressed_.Reset();
            if (target && target->activeInHierarchy())
                SendToComponents(target, [](Component* c) { c->RunPointerCancel(); });
        }
    }
}

}  // namespace upshot
