/*
 * Resolves a track's target to a live transform and, for colour tracks, its colours, then writes
 * values over the resting state and can undo them. Bind stores transform_ only once everything
 * needed was found, so a failed binding makes Apply and Restore return at once. The first Apply
 * calls TakeOver for a snapshot. Later ones work from that snapshot, or swap the last offset for
 * the new one, so values do not pile up from call to call.
 */
#include "platform/anim/TrackBinding.h"

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace upshot {
namespace {

const char* PropertyName(TrackProperty p) {
    switch (p) {
        case TrackProperty::Color: return "color";
        case TrackProperty::Alpha: return "alpha";
        case TrackProperty::GroupAlpha: return "groupAlpha";
        case TrackProperty::Scale: return "scale";
        case TrackProperty::Position: return "position";
        case TrackProperty::Rotation: return "rotation";
    }
    return "?";
}

// Walks depth first and adds one entry per component with a colour field, so an object with two
// such components gives two entries.
void CollectColors(const GameObject* object, std::vector<ColorAccess>& out) {
    const auto& components = object->components();
    for (size_t i = 0; i < components.size(); ++i)
        if (ColorAccess::HasColorField(*components[i]))
            out.push_back(ColorAccess::Of(components[i].get()));
    for (Transform* child : object->transform()->children())
        CollectColors(child->gameObject(), out);
}

}  // namespace

TrackBinding TrackBinding::Bind(GameObject* root, const TrackTarget& target,
                                const std::string& controllerName) {
    TrackBinding binding;
    binding.property_ = target.property;
    Transform* transform =
        target.path.empty() ? root->transform() : root->transform()->Find(target.path);
    if (!transform) {
        Log::Errorf("Animation controller {} on {}: no child \"{}\" to animate", controllerName,
                    root->Path(), target.path);
        return binding;
    }
    if (target.property == TrackProperty::GroupAlpha) {
        CollectColors(transform->gameObject(), binding.colors_);
    } else if (target.property == TrackProperty::Color || target.property == TrackProperty::Alpha) {
        ColorAccess access = ColorAccess::OfObject(transform->gameObject());
        if (access.valid()) binding.colors_.push_back(std::move(access));
    }
    const bool needsColor = target.property == TrackProperty::Color ||
                            target.property == TrackProperty::Alpha ||
                            target.property == TrackProperty::GroupAlpha;
    // Returning before transform_ is set is what keeps the binding unusable; scale, position and
    // rotation tracks skip this test because they need no colour.
    if (needsColor && binding.colors_.empty()) {
        Log::Errorf("Animation controller {} on {}: {} has no colour for its {} track",
                    controllerName, root->Path(), transform->gameObject()->Path(),
                    PropertyName(target.property));
        return binding;
    }
    // Sized to match colors_, since TakeOver, SetColors and Restore index both with the same i.
    binding.restColors_.resize(binding.colors_.size());
    binding.transform_.Reset(transform);
    return binding;
}

void TrackBinding::TakeOver() {
    applied_ = true;
    Transform* t = transform_.get();
    restScale_ = t->localScale();
    // With no offset recorded yet, the Apply that follows subtracts nothing.
    appliedOffset_ = {};
    appliedRotation_ = 0;
    for (size_t i = 0; i < colors_.size(); ++i) restColors_[i] = colors_[i].Get();
}

void TrackBinding::Apply(const TrackValue& v) {
    Transform* t = transform_.get();
    if (!t) return;
    if (!applied_) TakeOver();
    switch (property_) {
        case TrackProperty::Color:
        case TrackProperty::Alpha:
        case TrackProperty::GroupAlpha: SetColors(v); break;
        case TrackProperty::Scale:
            // Starts from the resting scale, not the current one, so a repeated value does not
            // compound; a scale set by other code in between is overwritten.
            t->SetLocalScale(Vector3::Scale(restScale_, {v[0], v[1], v[2]}));
            break;
        case TrackProperty::Position: {
            const Vector3 offset{v[0], v[1], v[2]};
            // Swaps the old offset for the new one. With x at 5, an offset of 2 gives 7; if other
            // code then moves it to 10, an offset of 3 gives 10 + 3 - 2 = 11, and Restore leaves
            // 8.
            t->SetLocalPosition(t->localPosition() + offset - appliedOffset_);
            appliedOffset_ = offset;
            break;
        }
        case TrackProperty::Rotation:
            t->SetLocalRotation(t->localRotation() + v[0] - appliedRotation_);
            appliedRotation_ = v[0];
            break;
    }
}

void TrackBinding::SetColors(const TrackValue& v) {
    for (size_t i = 0; i < colors_.size(); ++i) {
        // For a resting alpha of 0.8 and a value of 0.5, an alpha track writes 0.5 and a group
        // alpha track 0.4, which keeps the members' relative opacity.
        Color c = restColors_[i];  // alpha tracks keep the colour the object had
        if (property_ == TrackProperty::Color)
            c = {v[0], v[1], v[2], v[3]};
        else if (property_ == TrackProperty::Alpha)
            c.a = v[0];
        else
            c.a *= v[0];
        colors_[i].Set(c);
    }
}

void TrackBinding::Restore() {
    Transform* t = transform_.get();
    if (!applied_ || !t) return;
    // Clearing the flag makes a second Restore do nothing and the next Apply take a fresh
    // snapshot.
    applied_ = false;
    switch (property_) {
        case TrackProperty::Color:
        case TrackProperty::Alpha:
        case TrackProperty::GroupAlpha:
            for (size_t i = 0; i < colors_.size(); ++i) colors_[i].Set(restColors_[i]);
            break;
        case TrackProperty::Scale: t->SetLocalScale(restScale_); break;
        case TrackProperty::Position:
            t->SetLocalPosition(t->localPosition() - appliedOffset_);
            break;
        case TrackProperty::Rotation:
            t->SetLocalRotation(t->localRotation() - appliedRotation_);
            break;
    }
    appliedOffset_ = {};
    appliedRotation_ = 0;
}

}  // namespace upshot
