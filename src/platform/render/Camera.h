#pragma once
// Camera: the orthographic view of the world. Its object's position is the centre of the view,
// `orthographicSize` world units lie between that centre and the top edge, and the picture fills
// the screen (Screen::size). Screen points are pixels with the origin at the bottom-left and
// y up; viewport points run 0..1 across the screen. The camera's rotation is ignored.
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace upshot {

class World;

class Camera : public Component {
    UPSHOT_COMPONENT(Camera, Component)
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;                    ///< half the view height, world units
    Color backgroundColor{0.04f, 0.06f, 0.2f, 1};  ///< what the screen is cleared to: night blue

    /// The camera the game sees through: the first enabled camera on an active object tagged
    /// "MainCamera", else the first enabled camera at all, else nullptr (in the current world).
    static Camera* main();
    /// Same as main(), for the cameras of `world`.
    static Camera* MainOf(const World* world);

    int pixelWidth() const;       ///< screen width, pixels
    int pixelHeight() const;      ///< screen height, pixels
    float aspect() const;         ///< width / height
    float pixelsPerUnit() const;  ///< screen pixels per world unit
    /// The world rectangle in view (lower-left corner and size, world units).
    Rect ViewRect() const;

    /// World point → screen pixels; z becomes the distance in front of the camera (world z − camera
    /// z).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Screen pixels → world point; the screen point's z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// Viewport point (0..1 across the screen on x and y) → world point; z as for screen points.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// World point → viewport point (0..1 across the screen on x and y).
    Vector3 WorldToViewportPoint(Vector3 world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 ScreenSize() const;
    std::uint64_t creationSerial_;  ///< ties between cameras go to the one made first
};

}  // namespace upshot
