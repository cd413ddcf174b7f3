#pragma once
// The bot's judgement: when a press is worth its unit of energy and which launch to let go with.
// It plays candidate launches forward (FlightPredictor) and weighs what each wins: obstacles
// broken (energy back, points), props, hits on the boss, the time the ball stays up (energy
// recovers meanwhile) and the camera's climb. A press comes in time to save a ball about to fall
// onto the death line, or near the top of a flight when a launch from there is clearly better.
//
// The boss rides 200 pixels above the view, out of reach of any flight from below the follow
// zone (the camera glides away faster than the ball climbs). So the bot lifts the ball into the
// zone gently, holds a second aim in slow motion until the zone has taken the ball, and launches
// again while the ball is still inside it: the camera then glides slowly and the ball climbs past
// the zone to the boss, where it stays, launching again each time it falls back to the zone.
#include <random>

#include "app/FieldView.h"
#include "app/FlightPredictor.h"

namespace upshot {

class LaunchPlanner {
public:
    struct Release {
        enum class What { Wait, Launch, Cancel } what = What::Wait;
        Vector2 launch;  ///< the launch vector, units/s (0.05 per pixel of drag)
    };

    explicit LaunchPlanner(std::minstd_rand& jitter) : jitter_(jitter) {}

    /// Whether to press now: the launch follows about 0.1 s later, once the aim has begun.
    bool ShouldPress(const FieldView& field);
    /// While aiming (slow motion): let go now with a launch, cancel, or hold on a little longer.
    Release WhileAiming(const FieldView& field, float secondsAiming);
    /// The run ended or a new one began: forget the climb under way.
    void Reset() { climb_ = {}; }

private:
    struct Choice {
        Vector2 launch;
        float value = -1e9f;
        bool setsUpClimb = false;
    };
    struct Climb {
        bool pending = false;   ///< a gentle launch is on its way into the zone
        Vector2 contactBefore;  ///< the zone's last contact when it left
    };

    float Floor(const FieldView& field) const;
    float Value(const FieldView& field, const Flight& flight, bool& setsUpClimb) const;
    Choice Best(const FieldView& field) const;
    Choice BestClimb(const FieldView& field) const;
    void Consider(const FieldView& field, Vector2 launch, float floor, Choice& best) const;
    Release Launch(Choice choice);

    std::minstd_rand& jitter_;
    Climb climb_;
    int framesSinceLook_ = 0;
};

}  // namespace upshot
