/*
 * Holds the list of switched-on animators and advances them by index once a frame. Animators may
 * come and go while the stage runs: a leaver's slot becomes null until the pass ends, and a
 * newcomer is appended and still reached in the same pass.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/scene/World.h"

namespace upshot {

AnimationSystem::AnimationSystem(World& world) {
    animators_.reserve(256);
    world.AddSystem(FrameStage::Animation, this);
}

void AnimationSystem::Add(Animator* animator) {
    // Listing an animator twice would advance it twice a frame.
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    if (inStage_)
        *it = nullptr;  // the stage loop is indexing this list
    else
        animators_.erase(it);
}

int AnimationSystem::count() const {
    return static_cast<int>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::RunStage(FrameStage) {
    inStage_ = true;
    // Index, don't iterate: events and behaviours may switch animators on and off.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->Advance(a->FrameSeconds());
    inStage_ = false;
    // The order of those left does not change. The null slots go only now, when no index into the
    // list is in use.
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

}  // namespace upshot
