#pragma once
// ParticleSimulation: the world's particle service. Every active ParticleSystem is listed here
// and moved once per frame at FrameStage::Particles; the renderer visits them with ForEach.
#include <random>
#include <vector>

#include "platform/scene/EngineSystem.h"

namespace upshot {

class ParticleSystem;
class World;

class ParticleSimulation : public EngineSystem {
public:
    explicit ParticleSimulation(World& world);

    void Add(ParticleSystem* system);     ///< from ParticleSystem::OnEnable
    void Remove(ParticleSystem* system);  ///< from ParticleSystem::OnDisable

    /// Calls `visit(ParticleSystem&)` for every active system, in the order they became active.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (ParticleSystem* s : systems_)
            if (s) visit(*s);
    }

    /// Generator for particle randomness, apart from the game's, so effects never shift the
    /// game's own random draws.
    std::minstd_rand& random() { return random_; }

    void RunStage(FrameStage stage) override;

private:
    std::vector<ParticleSystem*> systems_;  ///< nullptr where one left during a stage
    bool inStage_ = false;
    std::minstd_rand random_{20260601u};
};

}  // namespace upshot
