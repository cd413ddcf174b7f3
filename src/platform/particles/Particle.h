#pragma once
// Particle: one live particle of a ParticleSystem. The first four fields are what the renderer
// draws (a quad of `size` at `position`, turned by `rotation`, tinted by `color`); the rest is
// the simulation's own state.
#include "platform/base/Math.h"

namespace upshot {

struct Particle {
    Vector3 position;  ///< world position, units
    float size = 0;    ///< side of the quad, world units
    Color color;
    float rotation = 0;  ///< degrees, counter-clockwise

    Vector3
        simulated;     ///< position in the system's simulation space (world or the emitter's local)
    Vector3 velocity;  ///< units per second, in the simulation space
    float age = 0;     ///< seconds since it was emitted
    float lifetime = 1;  ///< seconds it lives
    float spin = 0;      ///< degrees per second
};

}  // namespace upshot
