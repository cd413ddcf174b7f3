#pragma once
// Input each frame: at the start the queued events become this frame's state; after the fixed
// steps, presses and releases go to the object under the pointer. A press on a collider (found
// through the main camera) calls OnPointerDown on that object's components; the release calls
// OnPointerUp on the object that got the press, wherever the pointer is by then; a cancelled
// press calls OnPointerCancel there instead.
#include "platform/scene/EngineSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace upshot {

class World;

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;
    void RunStage(FrameStage stage) override;

    /// The object whose collider got the press that is still held, or nullptr.
    GameObject* pressedObject() const { return pressed_.get(); }

private:
    void DispatchPointer();
    static GameObject* ObjectUnder(Vector2 screenPosition);

    World& world_;
    Ref<GameObject> pressed_;
};

}  // namespace upshot
