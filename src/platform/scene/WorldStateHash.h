#pragma once
// A fingerprint of everything a running world holds: the clock, the random generator, and every
// object with its name, tag, active flag and each component's reflected fields (positions,
// velocities, counters, timers...). Two runs that agree on it are in the same state; replays
// compare it at each death and at the end to prove they played the recorded run exactly.
//
// References are hashed by the referenced object's place in the world rather than by its
// instance number, so the same state gives the same hash in a fresh process and in one that has
// run other worlds before.
#include <cstdint>
#include <string>

namespace upshot {

class World;

uint64_t WorldStateHash(const World& world);
/// 16 lowercase hex digits.
std::string HashText(uint64_t hash);

}  // namespace upshot
