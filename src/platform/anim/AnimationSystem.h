#pragma once
// AnimationSystem: the world's animation service. Every active Animator is listed here and
// advanced once per frame at FrameStage::Animation, in the order they became active.
#include <vector>

#include "platform/scene/EngineSystem.h"

namespace upshot {

class Animator;
class World;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(World& world);

    void Add(Animator* animator);     ///< from Animator::OnEnable
    void Remove(Animator* animator);  ///< from Animator::OnDisable
    int count() const;                ///< animators listed now

    void RunStage(FrameStage stage) override;

private:
    std::vector<Animator*> animators_;  ///< nullptr where one left during a stage
    bool inStage_ = false;
};

}  // namespace upshot
