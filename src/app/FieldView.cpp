/*
 * Takes a snapshot of the running world as plain numbers. LookAtField finds the ball first and
 * gives back an invalid view without it; then it reads energy and score and lets four helpers fill
 * the rest of the same FieldView. SeeCamera stores the follow zone and the death line as heights
 * above the rig, while the others append one FieldBody for each object they accept. SeeProps
 * compares heights with the ball's, so the ball must be read before it runs.
 */
#include "app/FieldView.h"

#include <algorithm>

#include "core/Tags.h"
#include "endless/EndlessScore.h"
#include "endless_pieces/BreakerProp.h"
#include "endless_pieces/CompanionProp.h"
#include "endless_pieces/DeathLineRider.h"
#include "endless_pieces/DoubleDamageProp.h"
#include "endless_pieces/EndlessObstacle.h"
#include "endless_pieces/FallingAttractor.h"
#include "endless_pieces/RocketProp.h"
#include "endless_pieces/Walker.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/World.h"
#include "player/CameraFollow.h"
#include "player/EnergyMgr.h"
#include "player/PlayerBall.h"

namespace upshot {
namespace {

constexpr float kBoundCentre = 5.775f;  // the side bounds' centres, units
constexpr float kBoundHalfWidth = 0.15f;
constexpr float kDeathLineHalfHeight = 0.15f;
constexpr float kAttractorsSeen =
    16;  // units above or below the ball: farther ones cannot matter soon

// The collider's radius is multiplied by the larger of the two axis scales: radius 0.5 at scale
// (2, -3) gives 1.5. An object without a circle counts as 0.5.
float Radius(const GameObject* go) {
    const auto* circle = go->GetComponent<CircleCollider2D>();
    if (!circle) return 0.5f;
    const Vector3 scale = go->transform()->lossyScale();
    return circle->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
}

// A Walker's own speed and direction win over its rigid body; something with neither stands still.
Vector2 Velocity(const GameObject* go) {
    if (const auto* walker = go->GetComponent<Walker>())
        return {walker->left ? -walker->speed : walker->speed, 0};
    const auto* body = go->GetComponent<Rigidbody2D>();
    return body ? body->velocity() : Vector2{};
}

/// How much the bot wants a prop, in launches it is worth: the ones that beat a boss sooner most.
float PropWorth(const GameObject* go, bool& risky) {
    risky = false;
    if (go->GetComponent<BreakerProp>() || go->GetComponent<DoubleDamageProp>()) return 2.5f;
    if (go->GetComponent<CompanionProp>()) return 3;
    if (go->GetComponent<RocketProp>()) {
        risky = true;  // half the time it stops the ball dead and costs two energy
        return -1.5f;
    }
    return 0.3f;  // the shield: shown, nothing more
}

void SeeObstacles(FieldView& view) {
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tags::kObstacle)) {
        if (!go->activeInHierarchy()) continue;
        const auto* obstacle = go->GetComponent<EndlessObstacle>();
        // Tagged objects without a circle are passed over, since Radius would only give them its
        // default.
        if (!obstacle || !go->GetComponent<CircleCollider2D>()) continue;
        FieldBody body;
        body.at = go->transform()->position().xy();
        body.velocity = Velocity(go);
        body.radius = Radius(go);
        body.hitsLeft = obstacle->RequiredCount() - obstacle->HitCount();
        body.points = std::max(obstacle->point, 1);
        // Broken already and playing its break: a touch only gives the energy again.
        if (body.hitsLeft <= 0) body.kind = FieldBody::Kind::Breaking;
        body.ridesDeathLine = go->GetComponent<DeathLineRider>() != nullptr;
        view.bodies.push_back(body);
    }
}

void SeeBosses(FieldView& view) {
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tags::kBoss)) {
        const auto* boss = go->activeInHierarchy() ? go->GetComponent<EndlessObstacle>() : nullptr;
        if (!boss) continue;
        FieldBody body;
        body.kind = FieldBody::Kind::Boss;
        body.at = go->transform()->position().xy();
        body.radius = Radius(go);
        // Held at 1 or more, so a boss that has taken all its hits but is still active never shows
        // zero left.
        body.hitsLeft = std::max(boss->RequiredCount() - boss->HitCount(), 1);
        body.points = boss->point;
        view.bodies.push_back(body);
    }
}

void SeeProps(FieldView& view) {
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tags::kProp)) {
        if (!go->activeInHierarchy()) continue;
        FieldBody body;
        body.at = go->transform()->position().xy();
        if (go->GetComponent<FallingAttractor>()) {
            // Only height is compared: with the ball at y 100, an attractor at 117 is left out and
            // one at 116 stays.
            if (std::abs(body.at.y - view.ball.y) > kAttractorsSeen) continue;
            body.kind = FieldBody::Kind::Attractor;
            body.gravity = FieldView::kGravity;
        } else {
            bool risky = false;
            body.worth = PropWorth(go, risky);
            body.kind = risky ? FieldBody::Kind::RiskyProp : FieldBody::Kind::WantedProp;
        }
        body.velocity = Velocity(go);
        body.radius = Radius(go);
        view.bodies.push_back(body);
    }
}

/// Where the side bounds end above the rig: a ball higher than that is no longer held by them.
float BoundsTop(const CameraFollow& follow) {
    // The first bound with a box decides for both sides, so the bounds are taken to end at the
    // same height. A box centred 5 units above the rig and 40 tall ends at 25.
    for (GameObject* bound : GameObject::FindGameObjectsWithTag(tags::kBound))
        if (const auto* box = bound->GetComponent<BoxCollider2D>())
            return bound->transform()->position().y - follow.parentTransform->position().y +
                   box->size().y * 0.5f;
    return 30;
}

void SeeCamera(FieldView& view) {
    CameraFollow* follow = FindObjectOfType<CameraFollow>();
    // Without a rig the camera fields keep their defaults from FieldView.
    if (!follow || !follow->parentTransform) return;
    view.rig = follow->parentTransform->position().y;
    const auto* zone = follow->GetComponent<BoxCollider2D>();
    // The zone's centre relative to the rig; with no box, the zone reaches 0.6 units above and
    // below the follow object.
    const float zoneAt =
        follow->transform()->position().y + (zone ? zone->offset().y : 0) - view.rig;
    const float half = zone ? zone->size().y * 0.5f : 0.6f;
    view.zoneBottom = zoneAt - half;
    view.zoneTop = zoneAt + half;
    // The line's position is taken as its centre, so half its height is added to get the upper
    // edge.
    if (follow->deathLineTrans)
        view.deathLine = follow->deathLineTrans->position().y - view.rig + kDeathLineHalfHeight;
    view.gliding = follow->trigger;
    // The floor of 0.01 s keeps a zero requiredTime from dividing by zero. A Difference of 2 over
    // 0.5 s with velocityY 3 gives 7 units/s.
    view.glideRate = follow->Difference / std::max(follow->requiredTime, 0.01f) + follow->velocityY;
    view.glideTarget = follow->ballPosition.y + follow->velocityY;
    view.glideFrom = follow->lastY;
    view.wallTop = BoundsTop(*follow);
    view.lastZoneContact = follow->ballPosition.xy();
    // The ball's centre turns back where its edge meets the bound's inner face: 5.775 - 0.15 - 0.4
    // = 5.225.
    view.wall = kBoundCentre - kBoundHalfWidth - FieldView::kBallRadius;
}

}  // namespace

// Points into bodies, so the result holds only while the view lives and its list is unchanged;
// null when no boss is out.
const FieldBody* FieldView::Boss() const {
    for (const FieldBody& body : bodies)
        if (body.kind == FieldBody::Kind::Boss) return &body;
    return nullptr;
}

FieldView LookAtField() {
    FieldView view;
    GameObject* player = GameObject::FindWithTag(tags::kBall);
    const PlayerBall* ball = player ? player->GetComponent<PlayerBall>() : nullptr;
    const auto* body = player ? player->GetComponent<Rigidbody2D>() : nullptr;
    if (!ball || !body) return view;
    view.ball = player->transform()->position().xy();
    view.ballVelocity = body->velocity();
    view.doubleDamage = ball->doubleDamage;
    view.companion = ball->companionOut;
    view.invincible = ball->invincible;
    if (const EnergyMgr* energy = EnergyMgr::IfPresent()) {
        view.energy = energy->energyCount;
        view.maxEnergy = energy->maxEnergyCount;
    }
    if (const EndlessScore* score = FindObjectOfType<EndlessScore>())
        view.score = score->currentPoint;
    SeeCamera(view);
    SeeObstacles(view);
    SeeBosses(view);
    SeeProps(view);
    view.valid = true;
    return view;
}

}  // namespace upshot
