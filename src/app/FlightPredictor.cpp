#include "app/FlightPredictor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pieces/ContactRule.h"

namespace upshot {
namespace {

constexpr float kStep = 0.008f;      // s per simulated step: the ball moves at most 0.17 units
constexpr float kMinimumLaunch = 4;  // units/s: shorter launches are stretched to 8
constexpr float kMinimumSpeed = 8;

// `touching` holds the previous step's overlap, so a contact counts once when it begins and not
// again on each step it lasts.
struct Moving {
    FieldBody body;
    bool touching = false;
    bool gone = false;
};

/// The ball and the rig as the flight goes.
struct State {
    Vector2 at, velocity;
    float rig = 0;
    bool gliding = false;
    float glideRate = 0, glideTarget = 0, glideFrom = 0;
    float ridersRise = 0;  ///< a glide just ended: the riders below the death line climb this much
    bool inZone = false;
    int energy = 0;
    bool invincible = false;
};

// ridersRise is nonzero only in the step that ends a glide: a rig that went from 10 to 18 lifts
// the riders by 8 at once, and the next call resets it.
void Glide(State& s) {
    s.ridersRise = 0;
    if (!s.gliding) return;
    s.rig += s.glideRate * kStep;
    if (s.rig < s.glideTarget) return;
    s.gliding = false;
    s.ridersRise = s.rig - s.glideFrom;
}

void WatchZone(const FieldView& field, State& s, float t, Flight& flight) {
    const float above = s.at.y - s.rig;
    const bool inside = above + FieldView::kBallRadius > field.zoneBottom &&
                        above - FieldView::kBallRadius < field.zoneTop;
    if (inside && !s.inZone) {
        const float vy = s.velocity.y;
        s.gliding = above + vy > 0.01f;
        s.glideRate = above + vy;
        s.glideTarget = s.at.y + vy;
        s.glideFrom = s.rig;
        if (!flight.entersZone) {
            flight.entersZone = true;
            flight.entryTime = t;
            flight.entryVy = vy;
            flight.entryX = s.at.x;
        }
    }
    s.inZone = inside;
}

/// The game's contact rule on the ball's touch of `body`, the companion beside the ball touching
/// it first. Its count is taken as 0 of the hits it has left.
ContactOutcome JudgeBallContact(const FieldView& field, const State& s, const FieldBody& body) {
    int counted = 0;
    if (field.companion)
        counted =
            JudgeContact(kEndlessCounting, {Toucher::Companion, false, false, 0, body.hitsLeft})
                .hitCount;
    return JudgeContact(kEndlessCounting,
                        {Toucher::Ball, field.doubleDamage, s.invincible, counted, body.hitsLeft});
}

/// The energy a break pays, as EnergyMgr adds it: only below the maximum.
void TakeBreakEnergy(const FieldView& field, const ContactOutcome& outcome, State& s,
                     Flight& flight) {
    if (s.energy >= field.maxEnergy) return;
    flight.worth += static_cast<float>(outcome.energy);
    s.energy += outcome.energy;
}

/// One contact of the ball with `m`: false when the flight can no longer be foreseen.
bool TouchBody(const FieldView& field, Moving& m, State& s, Flight& flight) {
    FieldBody& body = m.body;
    switch (body.kind) {
        case FieldBody::Kind::Attractor: flight.meetsAttractor = true; return false;
        case FieldBody::Kind::WantedProp:
        case FieldBody::Kind::RiskyProp:
            flight.worth += body.worth;
            m.gone = true;
            return body.kind == FieldBody::Kind::WantedProp;
        case FieldBody::Kind::Breaking:
            // Each touch of a breaking obstacle, with no hits left, runs its break effects again.
            TakeBreakEnergy(field,
                            JudgeContact(kEndlessCounting, {Toucher::Ball, false, false, 0, 0}), s,
                            flight);
            return true;
        case FieldBody::Kind::Obstacle:
        case FieldBody::Kind::Boss: break;
    }
    if (!flight.entersZone) flight.contactBeforeZone = true;
    const ContactOutcome outcome = JudgeBallContact(field, s, body);
    const int hits = outcome.hitCount;
    if (body.kind == FieldBody::Kind::Boss)
        flight.bossHits += s.invincible ? body.hitsLeft : std::min(hits, body.hitsLeft);
    if (outcome.result == ContactResult::Breaks) {
        if (outcome.usesInvincibleBreak) s.invincible = false;
        m.gone = true;
        ++flight.breaks;
        if (outcome.paysPoints) flight.points += body.points;
        TakeBreakEnergy(field, outcome, s, flight);
        return true;
    }
    body.hitsLeft -= hits;
    s.velocity = s.velocity * -1.0f;  // Bounced: thrown straight back
    return true;
}

}  // namespace

Vector2 LaunchedVelocity(Vector2 launch) {
    const float x = std::abs(launch.x), y = std::abs(launch.y);
    if (launch.x * launch.x + launch.y * launch.y < kMinimumLaunch * kMinimumLaunch &&
        x < kMinimumSpeed && y < kMinimumSpeed)
        return launch * (kMinimumSpeed / std::max(x, y));
    return launch;
}

Flight PredictFlight(const FieldView& field, Vector2 velocity, float floor, float horizon) {
    Flight flight;
    State s;
    s.at = field.ball;
    s.velocity = {Clamp(velocity.x, -FieldView::kTopSpeed, FieldView::kTopSpeed),
                  Clamp(velocity.y, -FieldView::kTopSpeed, FieldView::kTopSpeed)};
    s.rig = field.rig;
    s.gliding = field.gliding;
    s.glideRate = field.glideRate;
    s.glideTarget = field.glideTarget;
    s.glideFrom = field.glideFrom;
    s.energy = field.energy;
    s.invincible = field.invincible;
    const float above = s.at.y - s.rig;
    s.inZone = above + FieldView::kBallRadius > field.zoneBottom &&
               above - FieldView::kBallRadius < field.zoneTop;
    std::vector<Moving> bodies;
    bodies.reserve(field.bodies.size());
    for (const FieldBody& body : field.bodies) {
        Moving m{body};
        // An obstacle the ball touches now was just hit and shakes: it will count the ball again
        // the moment the shake lets go of it and brings it back, so it counts as a new contact.
        const Vector2 d = body.at - s.at;
        const bool shakes = body.kind == FieldBody::Kind::Obstacle;
        m.touching = !shakes && d.x * d.x + d.y * d.y < (body.radius + FieldView::kBallRadius) *
                                                            (body.radius + FieldView::kBallRadius);
        bodies.push_back(m);
    }
    const float startRig = s.rig;
    float t = 0;
    for (; t < horizon; t += kStep) {
        s.velocity.y = std::max(s.velocity.y - FieldView::kGravity * kStep, -FieldView::kTopSpeed);
        s.at = s.at + s.velocity * kStep;
        if (std::abs(s.at.x) > field.wall) {
            if (s.at.y - s.rig > field.wallTop) {
                flight.escapes = true;
                break;
            }
            s.at.x = std::copysign(2 * field.wall - std::abs(s.at.x), s.at.x);
            s.velocity.x = -s.velocity.x;
        }
        const float rigBefore = s.rig;
        Glide(s);
        WatchZone(field, s, t, flight);
        bool foreseen = true;
        for (Moving& m : bodies) {
            if (m.gone) continue;
            FieldBody& body = m.body;
            if (body.kind == FieldBody::Kind::Boss)
                body.at.y += s.rig - rigBefore;  // it rides the camera
            if (body.ridesDeathLine && body.at.y < s.rig + field.deathLine)
                body.at.y += s.ridersRise;
            body.velocity.y -= body.gravity * kStep;
            body.at = body.at + body.velocity * kStep;
            const Vector2 d = body.at - s.at;
            const float reach = body.radius + FieldView::kBallRadius;
            const bool touching = d.x * d.x + d.y * d.y < reach * reach;
            if (touching && !m.touching && !TouchBody(field, m, s, flight)) foreseen = false;
            m.touching = touching;
        }
        if (!foreseen || (s.at.y - s.rig < floor && s.velocity.y < 0)) break;
    }
    flight.safeTime = flight.meetsAttractor ? t * 0.5f : t;
    flight.rise = s.rig - startRig;
    if (flight.meetsAttractor) flight.worth -= 2;
    if (flight.escapes) flight.worth -= 20;
    return flight;
}

}  // namespace upshot
