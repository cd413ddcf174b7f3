#pragma once
// Makes the queued input events this frame's state, at the start of every frame.
#include "platform/scene/EngineSystem.h"

namespace upshot {

class World;

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;
    void RunStage(FrameStage stage) override;

private:
    World& world_;
};

}  // namespace upshot
