#include "app/LaunchPlanner.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Random.h"

namespace upshot {
namespace {

constexpr float kHorizon = 2.5f;          // s of flight a launch is judged on
constexpr float kPressLead = 0.16f;       // s: a press takes 0.1 s to become an aim, and a margin
constexpr float kAboveDeathLine = 3.2f;   // units: the lowest the bot lets the ball's centre sink
constexpr float kAboveZone = 0.45f;       // units over the zone's top the ball is caught at
constexpr float kRecoverySeconds = 1.5f;  // s per unit of energy recovered
constexpr float kPointWorth = 0.15f;      // energy units per point
constexpr float kBossHitWorth = 3;
constexpr float kClimbWorth = 0.08f;   // energy units per unit the camera climbs
constexpr float kSetUpWorth = 6;       // a gentle entry into the zone under a boss
constexpr float kShortFlight = 0.45f;  // s: a flight back on the floor this soon is a risk
constexpr float kShortFlightCost = 4;
constexpr float kBetterBy = 0.6f;  // how much better than coasting an unforced launch must be
constexpr float kGentleEntry[] = {0.6f, 1.2f, 1.8f};  // units/s into the zone for a climb
constexpr float kClimbAimSeconds =
    3.5f;  // real s an aim waits for the zone (the game cancels at 5)

bool IsGentleEntry(const Flight& f) {
    return f.entersZone && !f.contactBeforeZone && f.entryVy > 0.3f && f.entryVy < 2.3f &&
           std::abs(f.entryX) < 1.6f && f.entryTime > 0.22f;
}

}  // namespace

float LaunchPlanner::Floor(const FieldView& field) const {
    if (field.AboveZone() && field.Boss())
        return field.zoneTop + FieldView::kBallRadius + kAboveZone;
    return field.deathLine + FieldView::kBallRadius + kAboveDeathLine;
}

float LaunchPlanner::Value(const FieldView& field, const Flight& flight, bool& setsUpClimb) const {
    float value = flight.worth + kPointWorth * static_cast<float>(flight.points) +
                  kBossHitWorth * static_cast<float>(flight.bossHits) +
                  flight.safeTime / kRecoverySeconds + kClimbWorth * flight.rise;
    // A flight that needs saving again at once may come too late to save.
    if (flight.safeTime < kShortFlight) value -= kShortFlightCost;
    setsUpClimb = field.Boss() && !field.AboveZone() && field.energy >= 2 && IsGentleEntry(flight);
    if (setsUpClimb) value += kSetUpWorth;
    return value;
}

void LaunchPlanner::Consider(const FieldView& field, Vector2 launch, float floor,
                             Choice& best) const {
    const Flight flight = PredictFlight(field, LaunchedVelocity(launch), floor, kHorizon);
    bool setsUpClimb = false;
    const float value = Value(field, flight, setsUpClimb);
    if (value > best.value) best = {launch, value, setsUpClimb};
}

LaunchPlanner::Choice LaunchPlanner::Best(const FieldView& field) const {
    Choice best;
    const float floor = Floor(field);
    for (float vy : {-6.f, -3.f, 0.f, 3.f, 5.f, 7.f, 8.f, 9.f, 10.f, 11.f, 12.f, 13.f, 14.f, 15.f})
        for (float vx = -15; vx <= 15.01f; vx += 1.5f)
            if (vx * vx + vy * vy >= 16) Consider(field, {vx, vy}, floor, best);
    if (field.Boss() && !field.AboveZone()) {
        // Launches that reach the zone just as they stop climbing, near the middle, for the climb.
        const float rise = field.zoneBottom - FieldView::kBallRadius - field.BallAboveRig();
        for (float entry : kGentleEntry) {
            if (rise <= 0) break;
            const float vy = std::sqrt(entry * entry + 2 * FieldView::kGravity * rise);
            const float time = (vy - entry) / FieldView::kGravity;
            if (vy > FieldView::kTopSpeed || time <= 0) continue;
            for (float x : {0.f, -0.8f, 0.8f})
                Consider(field, {(x - field.ball.x) / time, vy}, floor, best);
        }
    }
    return best;
}

LaunchPlanner::Choice LaunchPlanner::BestClimb(const FieldView& field) const {
    // Out of the zone faster than the camera glides, towards the boss, as gently as still reaches
    // it.
    Choice best;
    const FieldBody* boss = field.Boss();
    const float floor = field.zoneTop + FieldView::kBallRadius + kAboveZone;
    const float dx = boss ? boss->at.x - field.ball.x : -field.ball.x;
    for (float vy = std::max(field.glideRate + 2, 6.f); vy <= 15.01f; vy += 0.5f)
        for (float lean : {-1.f, -0.5f, 0.f, 0.5f, 1.f})
            Consider(field, {dx * 0.6f + lean, vy}, floor, best);
    return best;
}

bool LaunchPlanner::ShouldPress(const FieldView& field) {
    if (!field.valid || field.energy <= 0) return false;
    if (climb_.pending) return true;
    const float floor = Floor(field);
    const Flight coast = PredictFlight(field, field.ballVelocity, floor, kHorizon);
    if (coast.safeTime < kPressLead) return true;
    // Unforced launches only with energy to spare, near the top of a flight, every few frames.
    if (field.energy < 3 || std::abs(field.ballVelocity.y) > 1.5f || ++framesSinceLook_ < 4)
        return false;
    framesSinceLook_ = 0;
    bool ignored = false;
    const float coastValue = Value(field, coast, ignored);
    const float cost = field.energy >= field.maxEnergy ? 0.5f : 1;
    return Best(field).value - cost > coastValue + kBetterBy;
}

LaunchPlanner::Release LaunchPlanner::Launch(Choice choice) {
    // A hand is never exact: a little jitter from the bot's own generator (the game's belongs to
    // the game, so a replay without the bot sees the same draws).
    choice.launch.x += Random::Uniform(jitter_, -0.08f, 0.08f);
    choice.launch.y += Random::Uniform(jitter_, -0.08f, 0.08f);
    Release release;
    release.what = Release::What::Launch;
    release.launch = choice.launch;
    return release;
}

LaunchPlanner::Release LaunchPlanner::WhileAiming(const FieldView& field, float secondsAiming) {
    if (!field.valid) return {Release::What::Cancel, {}};
    if (climb_.pending) {
        const float above = field.BallAboveRig();
        const bool inZone = above + FieldView::kBallRadius > field.zoneBottom &&
                            above - FieldView::kBallRadius < field.zoneTop;
        const bool entered = field.lastZoneContact.x != climb_.contactBefore.x ||
                             field.lastZoneContact.y != climb_.contactBefore.y;
        if (entered && inZone) {
            climb_ = {};
            Choice climb = BestClimb(field);
            if (climb.value > -1e8f) return Launch(climb);
        }
        const bool missed =
            entered || field.ballVelocity.y < -0.5f || secondsAiming > kClimbAimSeconds;
        if (!missed) return {};
        climb_ = {};
    }
    Choice best = Best(field);
    if (best.value < -1e8f) return {Release::What::Cancel, {}};
    if (best.setsUpClimb) climb_ = {true, field.lastZoneContact};
    return Launch(best);
}

}  // namespace upshot
