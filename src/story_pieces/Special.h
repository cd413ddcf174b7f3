#pragma once
// Special: the base of the story levels' specials, which act on the ball entering their
// trigger. In its plain form a special applies its Skill once and removes itself; the portals and
// the attractor built on it stay in place. The base also holds what the portal sets share:
// gathering a set, the death line's height and switching a portal's collider.
#include <limits>
#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Collider2D;
class PlayerBall;
class CameraFollow;

class Special : public Component {
    UPSHOT_COMPONENT(Special, Component)
public:
    Ref<GameObject> playerBall;  ///< the object that last touched the special

    /// Stores the toucher, runs Skill, then removes the special (the plain form).
    void OnTriggerEnter2D(Collider2D* other) override;
    /// Runs before the first frame; empty in every kind.
    virtual void Init();
    /// The special's effect on `playerBall`; none in the base.
    virtual void Skill();

protected:
    /// Before the first frame: Init.
    void Start() override;

    /// The PlayerBall of `playerBall`; nullptr when something other than the ball touched.
    PlayerBall* TouchingBall() const;
    /// The collider of `playerBall` (the one the camera follow is told about), or nullptr.
    Collider2D* TouchingCollider() const;

    /// Every active `T` on this special's parent and below it, this one included, in scene-tree
    /// order: the set of portals this one belongs to.
    template <typename T>
    std::vector<Ref<T>> CollectSet(T* self) const;
    /// The camera follow on the object tagged "CameraController", or nullptr with an error line.
    CameraFollow* FindCameraFollow() const;
    /// World y of the death line riding on the camera rig (units); lowest float without one.
    static float DeathLineHeight();
    /// Switches the collider of `special`'s object on or off (a gone special is ignored).
    static void SetColliderEnabled(Special* special, bool on);
};

template <typename T>
std::vector<Ref<T>> Special::CollectSet(T* self) const {
    std::vector<Ref<T>> set;
    Transform* parent = transform()->parent();
    if (!parent) {
        Log::Warningf("{} has no parent, so no other portal shares its set", name());
        set.emplace_back(self);
        return set;
    }
    for (T* member : parent->gameObject()->GetComponentsInChildren<T>()) set.emplace_back(member);
    return set;
}

}  // namespace upshot
