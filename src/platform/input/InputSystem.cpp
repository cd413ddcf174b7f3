#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace upshot {

InputSystem::InputSystem(World& world) : world_(world) {
    world_.AddSystem(FrameStage::Input, this);
    world_.AddSystem(FrameStage::Pointer, this);
}

InputSystem::~InputSystem() = default;

void InputSystem::RunStage(FrameStage stage) {
    if (stage == FrameStage::Input) Input::BeginFrame();
}

}  // namespace upshot
