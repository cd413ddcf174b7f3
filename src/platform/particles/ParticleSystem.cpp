/*
 * Runs one emitter's particles from birth to death. Simulate first ages and moves the live ones,
 * then emits what the burst and the stream owe for the step, then places them all against the
 * emitter's transform, so a newborn is not aged in the step that made it. emitting_ gates new
 * particles, while playing_ outlasts it at the end of a one-shot cycle until no particle is left.
 * The generator is handed in by the caller or fetched from the simulation service, so the order of
 * draws is part of the result.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/base/PortableMath.h"
#include "platform/base/Random.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace upshot {

UPSHOT_REFLECT(ParticleSystem) {
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("duration", &ParticleSystem::duration);
    t.Field("loop", &ParticleSystem::loop);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("burstCount", &ParticleSystem::burstCount);
    t.Field("emissionRate", &ParticleSystem::emissionRate);
    t.Field("lifetime", &ParticleSystem::lifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("speedVariation", &ParticleSystem::speedVariation);
    t.Field("direction", &ParticleSystem::direction);
    t.Field("spreadAngle", &ParticleSystem::spreadAngle);
    t.Field("shapeRadius", &ParticleSystem::shapeRadius);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("endSize", &ParticleSystem::endSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("endColor", &ParticleSystem::endColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("randomRotation", &ParticleSystem::randomRotation);
    t.Field("angularVelocity", &ParticleSystem::angularVelocity);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    t.Field("sprite", &ParticleSystem::sprite);
    t.Field("sortingOrder", &ParticleSystem::sortingOrder);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Stop", &ParticleSystem::Stop);
    t.Method("Clear", &ParticleSystem::Clear);
    t.Method("Emit", &ParticleSystem::Emit);
}

namespace {

constexpr float kGravity = 9.81f;        // units per second², downwards
constexpr float kShortestCycle = 0.01f;  // seconds: a zero-length cycle must not spin forever
// Keeps the division by lifetime in Style away from zero.
constexpr float kShortestLifetime = 0.001f;

// An empty or reversed range returns low without drawing, so setting a spread to zero also shifts
// which numbers the later draws get.
float Uniform(std::minstd_rand& random, float low, float high) {
    return low < high ? Random::Uniform(random, low, high) : low;
}

Vector3 Rotated(Vector3 v, float degrees) {
    const float c = PortableMath::Cos(degrees * kDegToRad);
    const float s = PortableMath::Sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void ParticleSystem::Awake() { EnsureCapacity(); }

void ParticleSystem::OnEnable() {
    if (World* w = gameObject()->world()) w->Service<ParticleSimulation>().Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // The particles go with the object; playOnAwake starts afresh when it comes back.
    Stop();
    Clear();
    // FindService can come back null; then there is no list to leave.
    if (World* w = gameObject()->world())
        if (ParticleSimulation* simulation = w->FindService<ParticleSimulation>())
            simulation->Remove(this);
}

// A negative maxParticles counts as 0. Shrinking keeps the front of the buffer, the oldest: going
// to 50 with 80 alive drops the newest 30.
void ParticleSystem::EnsureCapacity() {
    const size_t wanted = static_cast<size_t>(std::max(maxParticles, 0));
    // Compared with capacity_, not the vector's own capacity, which reserve may make larger than
    // asked.
    if (capacity_ == wanted) return;
    capacity_ = wanted;
    std::vector<Particle> resized;
    resized.reserve(wanted);
    for (size_t i = 0; i < particles_.size() && i < wanted; ++i) resized.push_back(particles_[i]);
    particles_ = std::move(resized);
}

// ---------------------------------------------------------------- control

void ParticleSystem::Play() {
    EnsureCapacity();
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    // Only marked here: EmitDue makes the burst in the next step that has time in it, and a Stop
    // before then cancels it.
    burstDue_ = true;
    cycleTime_ = 0;
    streamDebt_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
    burstDue_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

// Leaves the flags and the cycle clock alone. A count of zero or less emits nothing.
void ParticleSystem::Emit(int count) {
    World* w = gameObject()->world();
    if (!w) return;
    EnsureCapacity();
    for (int i = 0; i < count; ++i) EmitOne(w->Service<ParticleSimulation>().random());
}

// ---------------------------------------------------------------- simulation

float ParticleSystem::FrameSeconds() const {
    return useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

void ParticleSystem::Simulate(float seconds, std::minstd_rand& random) {
    EnsureCapacity();  // allocates only when maxParticles was changed
    if (seconds > 0) {
        Age(seconds);
        EmitDue(seconds, random);
    }
    for (Particle& p : particles_) Place(p);  // local-space particles follow the emitter
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Age(float seconds) {
    const Vector3 gravity{0, -kGravity * gravityModifier, 0};
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += seconds;
        // Dropped by not being copied down: if B of A, B, C dies, C moves to slot 1 and the resize
        // cuts the list to two. kept never passes i, so no unread particle is overwritten.
        if (p.age >= p.lifetime) continue;
        // Velocity before position, so this step's gravity already counts in the move: from rest,
        // 0.1 s at modifier 1 gives -0.981 units/s and a fall of 0.0981.
        p.velocity += gravity * seconds;
        p.simulated += p.velocity * seconds;
        p.rotation += p.spin * seconds;
        Style(p);
        particles_[kept++] = p;  // in place, oldest first
    }
    particles_.resize(kept);
}

void ParticleSystem::EmitDue(float seconds, std::minstd_rand& random) {
    if (!emitting_) return;
    if (burstDue_) {
        burstDue_ = false;
        EmitBurst(random);
    }
    cycleTime_ += seconds;
    // Fractions carry over: 10 per second over 0.25 s owes 2.5, so two are emitted and 0.5 waits.
    streamDebt_ += std::max(emissionRate, 0.0f) * seconds;
    // A hair of slack, so that 50 per second over a second of frames makes 50, not 49.
    for (; streamDebt_ >= 1 - 1e-4f; streamDebt_ -= 1) EmitOne(random);
    // The slack can leave the debt just below zero.
    streamDebt_ = std::max(streamDebt_, 0.0f);
    const float cycle = std::max(duration, kShortestCycle);
    if (cycleTime_ < cycle) return;
    if (loop) {
        // Keeps the time past the cycle's end: with a 1 s cycle, 3.2 becomes 0.2. A step spanning
        // several cycles still gives one burst.
        cycleTime_ = std::fmod(cycleTime_, cycle);
        EmitBurst(random);
    } else {
        emitting_ = false;
    }
}

void ParticleSystem::EmitBurst(std::minstd_rand& random) {
    for (int i = 0; i < burstCount; ++i) EmitOne(random);
}

void ParticleSystem::EmitOne(std::minstd_rand& random) {
    // Returns before any draw, so a dropped particle uses no random numbers.
    if (particles_.size() >= capacity_) return;  // full: never grow while playing
    const float baseAngle = PortableMath::Atan2(direction.y, direction.x) * kRadToDeg;
    // Half to each side: direction (0, 1) is 90 degrees, so a spread of 30 gives 75 to 105.
    const float halfSpread = Clamp(spreadAngle, 0.0f, 360.0f) / 2;
    const float angle = baseAngle + Uniform(random, -halfSpread, halfSpread);
    const float speed = startSpeed * (1 + Uniform(random, -speedVariation, speedVariation));
    // The square root spreads starts evenly over the disc: a quarter of the draws fall within half
    // the radius, which holds a quarter of the area.
    const float reach = shapeRadius * std::sqrt(Uniform(random, 0, 1));
    const float around = Uniform(random, 0, 360);

    Particle p;
    const Vector3 offset = Rotated({reach, 0, 0}, around);
    const Vector3 velocity = Rotated({speed, 0, 0}, angle);
    if (simulationSpace == ParticleSpace::World) {
        p.simulated = transform()->TransformPoint(offset);
        // Takes the rotation only, so the emitter's scale does not change a world-space speed.
        p.velocity = Rotated(velocity, transform()->rotation());
    } else {
        p.simulated = offset;
        p.velocity = velocity;
    }
    p.lifetime = std::max(lifetime, kShortestLifetime);
    p.rotation = randomRotation ? Uniform(random, 0, 360) : 0.0f;
    p.spin = angularVelocity * (Uniform(random, 0, 1) < 0.5f ? -1.0f : 1.0f);
    // Styled and placed at once, because Emit can run outside a step.
    Style(p);
    Place(p);
    particles_.push_back(p);
}

void ParticleSystem::Style(Particle& p) const {
    const float t = Clamp01(p.age / p.lifetime);
    p.size = Lerp(startSize, endSize, t);
    p.color = Color::Lerp(startColor, endColor, t);
}

// Derives position afresh from simulated, which stays in its own space, so repeated calls do not
// add up.
void ParticleSystem::Place(Particle& p) const {
    p.position = simulationSpace == ParticleSpace::World ? p.simulated
                                                         : transform()->TransformPoint(p.simulated);
}

}  // namespace upshot
