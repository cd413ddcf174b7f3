#pragma once
// ColorAccess: reads and writes the colour of something that has one, without knowing its class.
// Sprites, images and text labels all expose a reflected field "color" ([r, g, b, a]); tweens and
// animation tracks reach it through that field, found once per target. A caller that knows the
// class better can hand over a getter and a setter instead.
//
// Cost: Set never allocates (the JSON value written through the field is kept and refilled);
// Get on the reflected route builds a small JSON value, so read once (at a tween's start, on
// entering an animation state), not every frame.
#include <functional>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeInfo.h"

namespace upshot {

class ColorAccess {
public:
    ColorAccess() = default;

    /// The colour of `component` through its "color" field; an empty access (and one error line)
    /// when it has no such field of type Color.
    static ColorAccess Of(Component* component);
    /// The first component of `object` with a "color" field of type Color; empty when none has one.
    static ColorAccess OfObject(const GameObject* object);
    /// A colour reached through the caller's own getter and setter.
    static ColorAccess Through(std::function<Color()> getter, std::function<void(Color)> setter);
    /// Whether `component`'s type has a "color" field holding a Color.
    static bool HasColorField(const Component& component);

    /// Has a route, and the component behind it (if any) still exists.
    bool valid() const;
    Color Get() const;      ///< white when not valid
    void Set(Color color);  ///< does nothing when not valid
    Component* component() const { return component_.get(); }

private:
    Ref<Component> component_;
    const FieldInfo* field_ = nullptr;
    Json buffer_;  ///< [r, g, b, a], refilled on every Set
    std::function<Color()> getter_;
    std::function<void(Color)> setter_;
};

}  // namespace upshot
