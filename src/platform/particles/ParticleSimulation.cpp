/*
 * Keeps the list of registered particle systems and simulates them in list order, sharing one
 * random generator.
 */
#include "platform/particles/ParticleSimulation.h"

#include <algorithm>

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/World.h"

namespace upshot {

ParticleSimulation::ParticleSimulation(World& world) {
    systems_.reserve(128);
    world.AddSystem(FrameStage::Particles, this);
}

void ParticleSimulation::Add(ParticleSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void ParticleSimulation::Remove(ParticleSystem* system) {
    auto it = std::find(systems_.begin(), systems_.end(), system);
    if (it == systems_.end()) return;
    // Erasing during the loop would shift the next system onto an index already passed and skip
    // it, so the slot is only emptied.
    if (inStage_)
        *it = nullptr;
    else
        systems_.erase(it);
}

void ParticleSimulation::RunStage(FrameStage) {
    inStage_ = true;
    // Indexed because a system added during Simulate() may reallocate the vector.
    for (size_t i = 0; i < systems_.size(); ++i)
        if (ParticleSystem* s = systems_[i]) s->Simulate(s->FrameSeconds(), random_);
    inStage_ = false;
    systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
}

}  // namespace upshot
