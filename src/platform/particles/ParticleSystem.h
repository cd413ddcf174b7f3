#pragma once
// ParticleSystem: emits, moves and fades particles: a burst at the start of each emission cycle
// and a steady stream while it plays. The particle simulation service moves every playing system
// once per frame, after the animators; the renderer draws `particles()`.
//
// Particles live in a buffer of `maxParticles` made once, so playing never allocates. In world
// space they stay where they were emitted (a trail behind a moving emitter); in local space they
// move with the emitter.
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/particles/Particle.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace upshot {

/// Where particles are simulated.
enum class ParticleSpace {
    Local,  ///< in the emitter's space: they follow it
    World,  ///< in the world: they stay behind when it moves
};
UPSHOT_ENUM(ParticleSpace, ParticleSpace::Local, ParticleSpace::World);

class ParticleSystem : public Component {
    UPSHOT_COMPONENT(ParticleSystem, Component)
public:
    int maxParticles = 200;    ///< live particles at most; more emissions are dropped
    float duration = 1;        ///< seconds of one emission cycle
    bool loop = true;          ///< cycles repeat; otherwise emission ends after one
    bool playOnAwake = true;   ///< plays whenever the object becomes active
    int burstCount = 0;        ///< particles emitted at once at each cycle's start
    float emissionRate = 10;   ///< particles per second while emitting
    float lifetime = 1;        ///< seconds
    float startSpeed = 2;      ///< units per second
    float speedVariation = 0;  ///< share of startSpeed by which a particle may differ (0..1)
    Vector2 direction{0, 1};   ///< centre of the emission cone, in the emitter's space
    float spreadAngle = 30;    ///< full width of the cone, degrees (360: every way)
    float shapeRadius = 0;     ///< particles start anywhere within this distance, units
    float startSize = 0.2f;    ///< units
    float endSize = 0;         ///< units, at the end of a particle's life
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float gravityModifier = 0;    ///< times the world's gravity (9.81 units/s² down)
    bool randomRotation = false;  ///< particles start at a random angle
    float angularVelocity = 0;    ///< degrees per second (either way at random)
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool useUnscaledTime = false;  ///< real time: keeps going while the game is paused
    std::string sprite;    ///< what each particle is drawn with (a sprite name; empty: a soft dot)
    int sortingOrder = 0;  ///< draw order among sprites

    /// Starts emitting (a burst first); a system already emitting goes on.
    void Play();
    /// Stops emitting; the particles alive live out their lifetime.
    void Stop();
    /// Removes every live particle at once.
    void Clear();
    /// Emits `count` particles now, besides the bursts and the stream.
    void Emit(int count);

    bool isPlaying() const {
        return playing_;
    }  ///< emitting, or particles of this play still alive
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// The live particles, oldest first.
    std::span<const Particle> particles() const { return particles_; }

    /// This frame's seconds for this system (game or real time).
    float FrameSeconds() const;
    /// Moves the system on by `seconds`; the particle simulation calls it once per frame.
    void Simulate(float seconds, std::minstd_rand& random);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureCapacity();
    void Age(float seconds);
    void EmitDue(float seconds, std::minstd_rand& random);
    void EmitBurst(std::minstd_rand& random);
    void EmitOne(std::minstd_rand& random);
    void Style(Particle& p) const;
    void Place(Particle& p) const;

    std::vector<Particle> particles_;  ///< reserved to capacity_ once
    size_t capacity_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    float cycleTime_ = 0;   ///< seconds into the current emission cycle
    float streamDebt_ = 0;  ///< particles owed to the stream, fractions included
};

}  // namespace upshot
