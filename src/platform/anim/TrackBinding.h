#pragma once
// TrackBinding: the live end of a track target for one animator: the object (and its colours) a
// property belongs to, and what that property was before the animator took it over.
//
// An animator takes a property over at the first Apply and gives it back with Restore: colours
// and scale return to what they were, position and rotation lose exactly the offset the
// animation added (so an object that is moved by other code while it animates stays where that
// code put it).
#include <string>
#include <vector>

#include "platform/anim/AnimationTrack.h"
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/ColorAccess.h"

namespace upshot {

class GameObject;

class TrackBinding {
public:
    /// Finds `target` below `root`; an unusable binding (and one error line naming
    /// `controllerName`) when the object, or the colour a colour track needs, is missing.
    static TrackBinding Bind(GameObject* root, const TrackTarget& target,
                             const std::string& controllerName);

    bool usable() const { return transform_.get() != nullptr; }
    /// Writes `value`; the first call after a Restore (or ever) remembers the resting value.
    void Apply(const TrackValue& value);
    /// Gives the property back as it was before the first Apply; nothing when not applied.
    void Restore();

private:
    void TakeOver();
    void SetColors(const TrackValue& value);

    TrackProperty property_ = TrackProperty::Alpha;
    Ref<Transform> transform_;
    std::vector<ColorAccess>
        colors_;  ///< one for color and alpha; the whole subtree for groupAlpha
    std::vector<Color> restColors_;
    Vector3 restScale_{1, 1, 1};
    Vector3 appliedOffset_;
    float appliedRotation_ = 0;
    bool applied_ = false;
};

}  // namespace upshot
