#pragma once
// Plays a launch forward on a copy of the field: the ball's arc under gravity and its speed
// limit, the bounces off the side bounds, the camera's glide when the ball enters the follow
// zone (the boss rides the camera), and the game's own contact rule on every obstacle
// (pieces/ContactRule.h: a hit below its count throws the ball straight back, the last one breaks
// it and pays). It is the bot's idea of the game, close to the rules but not the game itself.
#include "app/FieldView.h"

namespace upshot {

struct Flight {
    float worth = 0;  ///< energy units won on the way: breaks, props (attractors cost)
    int points = 0;   ///< points of the obstacles it breaks
    int breaks = 0;
    int bossHits = 0;  ///< hits counted on a boss
    bool meetsAttractor = false;
    bool escapes = false;     ///< the ball leaves the field over the end of a side bound
    bool entersZone = false;  ///< the ball enters the follow zone (the camera glides up)
    bool contactBeforeZone = false;
    float entryTime = -1;  ///< s after the launch
    float entryVy = 0;     ///< units/s at the entry
    float entryX = 0;      ///< units
    float safeTime = 0;    ///< s before the ball falls below the floor (or the whole horizon)
    float rise = 0;        ///< units the rig climbs
};

/// The flight of a ball that leaves now with `velocity` (the field's own velocity to coast),
/// followed until it sinks below `floor` (units above the rig) or for `horizon` seconds.
Flight PredictFlight(const FieldView& field, Vector2 velocity, float floor, float horizon);

/// The velocity a launch vector gives the ball: the minimum-speed rule of a short launch.
Vector2 LaunchedVelocity(Vector2 launch);

}  // namespace upshot
