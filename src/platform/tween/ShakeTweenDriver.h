#pragma once
// ShakeTweenDriver: shakes a transform's local position along a ShakePath. It moves the object
// by the change of the offset at each step rather than pinning it to its start, so an object that
// is moving on its own keeps moving while it shakes, and two shakes at once add up; when the
// shake ends the offset it added is back to zero.
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/tween/ShakePath.h"
#include "platform/tween/TweenDriver.h"

namespace upshot {

class ShakeTweenDriver : public TweenDriver {
public:
    ShakeTweenDriver(Transform* transform, ShakePath path, bool snapping)
        : transform_(transform), path_(std::move(path)), snapping_(snapping) {}

    void Begin() override { applied_ = {}; }
    void Apply(float eased) override {
        Vector2 offset = path_.Sample(eased);
        if (snapping_) offset = {std::round(offset.x), std::round(offset.y)};
        transform_->SetLocalPosition(transform_->localPosition() + Vector3(offset - applied_));
        applied_ = offset;
    }

private:
    Transform* transform_;  ///< the tween's target: the system stops the tween when it goes
    ShakePath path_;
    bool snapping_;
    Vector2 applied_;  ///< offset added so far
};

}  // namespace upshot
