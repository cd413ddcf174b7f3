/*
 * Converts between world units, screen pixels and viewport fractions, and picks the camera a world
 * is seen through. The conversions read the screen size, the object's position and
 * orthographicSize at each call, so a change to any of them shows at once. OnEnable and OnDisable
 * keep a process-wide list in order of creation, and MainOf scans it.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"

namespace upshot {

UPSHOT_REFLECT(Camera) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
}

namespace {
constexpr float kSmallestSize = 1e-4f;  // world units: keeps the mapping invertible

std::uint64_t gNextSerial = 1;

/// Enabled cameras of every world, oldest first. Few cameras exist and main() is asked often,
/// so a short list kept up to date on enable and disable beats searching the scene.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

// Serials rise across all worlds, so comparing two of them tells which camera was made first.
Camera::Camera() : creationSerial_(gNextSerial++) {}

Camera::~Camera() { OnDisable(); }  // a camera never outlives its place in the list

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    // Goes in before the first younger camera, so one that is switched off and on again regains
    // its old rank: serial 2 returns between 1 and 3 instead of going to the end.
    const auto place = std::find_if(cameras.begin(), cameras.end(), [&](const Camera* c) {
        return c->creationSerial_ > creationSerial_;
    });
    cameras.insert(place, this);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() { return MainOf(World::Current()); }

Camera* Camera::MainOf(const World* world) {
    if (!world) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : EnabledCameras()) {
        // The list mixes the cameras of all worlds, so the others are passed over here.
        if (camera->gameObject()->world() != world) continue;
        // A tagged camera wins even when an older untagged one was already met; that one is kept
        // only as the fallback.
        if (camera->CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

// ---------------------------------------------------------------- the view

Vector2 Camera::ScreenSize() const { return Screen::size(); }

int Camera::pixelWidth() const { return static_cast<int>(std::lround(ScreenSize().x)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(ScreenSize().y)); }

float Camera::aspect() const {
    const Vector2 screen = ScreenSize();
    return screen.y > 0 ? screen.x / screen.y : 1;
}

float Camera::pixelsPerUnit() const {
    const float height = std::max(ScreenSize().y, 1.0f);
    // A screen 720 pixels high with orthographicSize 5 gives 720 / 10 = 72. Both floors keep the
    // result above zero, even for a zero or negative size, because ScreenToWorldPoint divides by
    // it.
    return height / (2 * std::max(orthographicSize, kSmallestSize));
}

Rect Camera::ViewRect() const {
    // Derived from the two corners, so it agrees with the conversions: 1280 by 720 at size 5 is
    // about 17.78 by 10 units.
    const Vector3 lowerLeft = ViewportToWorldPoint({0, 0, 0});
    const Vector3 upperRight = ViewportToWorldPoint({1, 1, 0});
    return {lowerLeft.x, lowerLeft.y, upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

// ---------------------------------------------------------------- conversions

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 centre = transform()->position();
    const Vector2 screen = ScreenSize();
    const float ppu = pixelsPerUnit();
    // At 72 pixels per unit on a screen 1280 wide, a point 2 units right of the centre lands at 2
    // * 72 + 640 = 784.
    return {(world.x - centre.x) * ppu + screen.x * 0.5f,
            (world.y - centre.y) * ppu + screen.y * 0.5f, world.z - centre.z};
}

// The exact reverse of WorldToScreenPoint; the two must change together.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 centre = transform()->position();
    const Vector2 size = ScreenSize();
    const float ppu = pixelsPerUnit();
    return {centre.x + (screen.x - size.x * 0.5f) / ppu,
            centre.y + (screen.y - size.y * 0.5f) / ppu, centre.z + screen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 size = ScreenSize();
    return ScreenToWorldPoint({viewport.x * size.x, viewport.y * size.y, viewport.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 screen = WorldToScreenPoint(world);
    const Vector2 size = ScreenSize();
    return {size.x > 0 ? screen.x / size.x : 0, size.y > 0 ? screen.y / size.y : 0, screen.z};
}

}  // namespace upshot
