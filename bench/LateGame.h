#pragma once
// The late game the endless and render benchmarks measure: the real game started from its first
// scene, endless mode with the boss out at a given score (the attractor rain grows with it), the
// ball parked out of play so the run never ends, well over 150 obstacles out and the rain
// falling steadily.
namespace upshot {

class World;

namespace bench {

/// Sets the game up in `world` (drawing off); false when the endless level did not load.
bool StartLateGame(World& world, int score);
/// Pooled obstacles and props out now.
int PooledObjectsOut();

}  // namespace bench
}  // namespace upshot
