/*
 * Turns the aim held in the range window into a predicted flight each frame and draws it with the
 * child dots. LateUpdate asks PredictLaunch for a start, a velocity and a gravity scale, then
 * either PlaceDots spreads the dots along the arc or HideDots switches them off. The launch
 * threshold, the pixel scale and the speed rules come from PlayerControlMgr and PlayerBall, so the
 * preview follows changes made there. OnEnable looks up the band and the ball that the later steps
 * rely on.
 */
#include "player/LaunchPathPreview.h"

#include <algorithm>

#include "core/Tags.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "platform/ui/Graphic.h"
#include "player/ControlRangeWnd.h"
#include "player/PlayerBall.h"
#include "player/PlayerControlMgr.h"

namespace upshot {

UPSHOT_REFLECT(LaunchPathPreview) {
    t.Field("secondsBetweenDots", &LaunchPathPreview::secondsBetweenDots);
    t.Field("hudBand", &LaunchPathPreview::hudBand);
    t.Field("firstAlpha", &LaunchPathPreview::firstAlpha);
    t.Field("lastAlpha", &LaunchPathPreview::lastAlpha);
    t.Field("shortestPath", &LaunchPathPreview::shortestPath);
    t.Field("longestPath", &LaunchPathPreview::longestPath);
}

void LaunchPathPreview::LateUpdate() {
    Vector2 position, velocity;
    float gravityScale = 1;
    if (PredictLaunch(position, velocity, gravityScale))
        PlaceDots(position, velocity, gravityScale);
    else
        HideDots();
}

bool LaunchPathPreview::PredictLaunch(Vector2& position, Vector2& velocity, float& gravityScale) {
    const auto* range = GetComponentInParent<ControlRangeWnd>();
    const PlayerControlMgr* control =
        PlayerControlMgr::IfPresent();  // the window outlives a level's controls
    const PlayerBall* ball = Ball();
    // The same threshold test as the real release, so the dots go out at the aim length where
    // letting go would cancel.
    if (!range || !control || !ball || !control->Launches(range->offset)) return false;
    const Vector3 aim = range->offset;
    velocity =
        ball->LaunchedVelocity({control->launchPerPixel * aim.x, control->launchPerPixel * aim.y});
    position = ball->transform()->position().xy();
    // Without a body the caller's scale of 1 stays in force.
    if (const auto* body = ball->GetComponent<Rigidbody2D>()) gravityScale = body->gravityScale;
    return velocity.x != 0 || velocity.y != 0;
}

void LaunchPathPreview::PlaceDots(Vector2 position, Vector2 velocity, float gravityScale) {
    const Camera* camera = Camera::main();
    if (!camera) return HideDots();
    const Vector2 gravity = Physics2D::gravity() * gravityScale;
    const auto& dots = transform()->children();
    const float count = static_cast<float>(dots.size());
    const float top = PathTop();
    // The last dot at the top of the arc, when the launch rises against gravity.
    const float toTheTop = gravity.y < 0 && velocity.y > 0 ? velocity.y / -gravity.y : 0;
    // Rise time over the dot count: rising at 9 against gravity of 10 takes 0.9 s, so ten dots
    // stand 0.09 s apart. A launch that doesn't rise has 0 here and gets shortestPath. The clamp
    // needs shortestPath <= longestPath, and the count test avoids dividing by zero.
    if (count > 0) secondsBetweenDots = std::clamp(toTheTop, shortestPath, longestPath) / count;
    bool underTheBand = false;
    float index = 0;
    for (Transform* dot : dots) {
        ++index;
        const float t = secondsBetweenDots * index;
        // Plain constant acceleration from the ball's position; bounces off walls or obstacles are
        // not predicted.
        const Vector2 at = position + velocity * t + gravity * (0.5f * t * t);
        const Vector3 screen = camera->WorldToScreenPoint({at.x, at.y, 0});
        // Stays true once set, so the dots after the first hidden one are hidden too, even if the
        // arc comes back down below the band.
        underTheBand = underTheBand || screen.y > top;
        dot->gameObject()->SetActive(!underTheBand);
        if (underTheBand) continue;
        // Screen pixels go in directly as the dot's position, and PathTop's band edge is compared
        // with them as well, so both need a canvas whose world units are pixels.
        dot->SetPosition(screen);
        if (auto* image = dot->GetComponent<Graphic>()) {
            // The third of five dots has along = 2 / 4 = 0.5, an alpha of 0.775 with the default
            // ends. A single dot takes firstAlpha instead of dividing by zero.
            const float along = count > 1 ? (index - 1) / (count - 1) : 0;
            image->color.a = firstAlpha + (lastAlpha - firstAlpha) * along;
        }
    }
}

const PlayerBall* LaunchPathPreview::Ball() {
    if (!ball_) {
        GameObject* found = GameObject::FindWithTag(tags::kBall);
        ball_ = found ? found->GetComponent<PlayerBall>() : nullptr;
    }
    // A switched-off ball stays remembered, so it counts again without a new search when it is
    // switched back on.
    return ball_ && ball_->gameObject()->activeInHierarchy() ? ball_.get() : nullptr;
}

void LaunchPathPreview::OnEnable() {
    World* world = World::Current();
    GameObject* band = world ? world->FindByPath(hudBand) : nullptr;
    // A missing band, or one whose transform is not a RectTransform, leaves this null, and PathTop
    // then falls back to the full screen height.
    band_ = band ? dynamic_cast<RectTransform*>(band->transform()) : nullptr;
    ball_ = nullptr;  // the ball of the scene it comes out in
    Ball();
}

float LaunchPathPreview::PathTop() const {
    return band_ ? band_->worldRect().y : Input::screenSize().y;
}

void LaunchPathPreview::HideDots() {
    for (Transform* dot : transform()->children()) dot->gameObject()->SetActive(false);
}

}  // namespace upshot
