/*
 * Reaches a colour by one of two routes: a component's reflected "color" field, or a getter and
 * setter pair. Whether field_ is set decides the route, and Get and Set both ask valid() before
 * they follow it. The reflected route carries the colour as a JSON array of four numbers.
 */
#include "platform/tween/ColorAccess.h"

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace upshot {
namespace {

const FieldInfo* FindColorField(const Component& component) {
    const FieldInfo* field = component.GetType().FindField("color");
    if (!field) return nullptr;
    // Reflection does not name field types; a Color is the one kind written as four numbers.
    const Json value = field->write(component);
    // Get and Set index 0 to 3 without checking again, so a text or an array of three numbers has
    // to be turned down here.
    if (!value.is_array() || value.size() != 4) return nullptr;
    for (const Json& channel : value)
        if (!channel.is_number()) return nullptr;
    return field;
}

}  // namespace

bool ColorAccess::HasColorField(const Component& component) {
    return FindColorField(component) != nullptr;
}

ColorAccess ColorAccess::Of(Component* component) {
    ColorAccess access;
    if (!component) return access;
    access.field_ = FindColorField(*component);
    if (!access.field_) {
        Log::Errorf("{} on {} has no colour to change (no \"color\" field)",
                    component->GetType().name, component->name());
        return access;
    }
    access.component_.Reset(component);
    // Creates the four slots that Set later overwrites by index.
    access.buffer_ = Json::array({1.0f, 1.0f, 1.0f, 1.0f});
    return access;
}

ColorAccess ColorAccess::OfObject(const GameObject* object) {
    if (!object) return {};
    const auto& components = object->components();
    for (size_t i = 0; i < components.size(); ++i)
        if (HasColorField(*components[i])) return Of(components[i].get());
    return {};
}

ColorAccess ColorAccess::Through(std::function<Color()> getter, std::function<void(Color)> setter) {
    ColorAccess access;
    access.getter_ = std::move(getter);
    access.setter_ = std::move(setter);
    return access;
}

bool ColorAccess::valid() const {
    if (field_) return component_.get() != nullptr;
    // Both halves are needed: a getter without a setter counts as no route.
    return getter_ && setter_;
}

Color ColorAccess::Get() const {
    if (!valid()) return Color::White();
    if (!field_) return getter_();
    const Json value = field_->write(*component_.get());
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value[3].get<float>()};
}

void ColorAccess::Set(Color color) {
    if (!valid()) return;
    if (!field_) {
        setter_(color);
        return;
    }
    buffer_[0] = color.r;
    buffer_[1] = color.g;
    buffer_[2] = color.b;
    buffer_[3] = color.a;
    ReadContext context;
    field_->read(*component_.get(), buffer_, context);
}

}  // namespace upshot
