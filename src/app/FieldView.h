#pragma once
// What the bot sees of endless mode in one frame: the ball, the camera rig with its follow zone
// and death line, energy and power-ups, and every obstacle, prop and boss out, as plain numbers
// the flight predictor can play forward. It reads the world as a player reads the screen; it
// changes nothing.
#include <vector>

#include "platform/base/Math.h"

namespace upshot {

struct FieldBody {
    enum class Kind { Obstacle, Breaking, Boss, WantedProp, RiskyProp, Attractor };
    Kind kind = Kind::Obstacle;
    Vector2 at;                   ///< units
    Vector2 velocity;             ///< units/s
    float radius = 0.5f;          ///< units
    float gravity = 0;            ///< units/s² downward (the falling attractors)
    int hitsLeft = 1;             ///< contacts still needed without double damage
    int points = 0;               ///< points its break awards
    float worth = 0;              ///< how much the bot wants it (props), energy units
    bool ridesDeathLine = false;  ///< carried up by each glide's rise while below the death line
};

struct FieldView {
    bool valid = false;
    Vector2 ball;          ///< units
    Vector2 ballVelocity;  ///< units/s
    float rig = 0;         ///< camera rig height, units
    float zoneBottom = 0;  ///< follow zone's lower and upper edge, above the rig, units
    float zoneTop = 0;
    float deathLine = 0;    ///< death line's upper edge above the rig, units
    float wall = 5.2f;      ///< the ball's centre bounces at ±wall, units
    float wallTop = 30;     ///< the side bounds end this far above the rig, units
    bool gliding = false;   ///< the rig is rising to `glideTarget` at `glideRate`
    float glideRate = 0;    ///< units/s
    float glideTarget = 0;  ///< world height, units
    float glideFrom = 0;    ///< rig height where the glide began, units
    Vector2
        lastZoneContact;  ///< where the ball last entered the follow zone (changes at each entry)
    int energy = 0;
    int maxEnergy = 5;
    bool doubleDamage = false;
    bool companion = false;
    bool invincible = false;
    int score = 0;
    std::vector<FieldBody> bodies;

    /// The ball's height above the rig, units.
    float BallAboveRig() const { return ball.y - rig; }
    /// The ball is above the follow zone, where a launch no longer moves the camera.
    bool AboveZone() const { return BallAboveRig() - kBallRadius > zoneTop; }
    const FieldBody* Boss() const;

    static constexpr float kBallRadius = 0.4f;
    static constexpr float kGravity = 9.81f;  ///< units/s²
    static constexpr float kTopSpeed = 15;    ///< units/s per axis
};

/// The field as it stands in the current world (valid false outside a run of endless mode).
FieldView LookAtField();

}  // namespace upshot
