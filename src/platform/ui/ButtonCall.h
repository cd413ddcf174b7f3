#pragma once
// ButtonCall: a click handler written in content: a method (no arguments) of a component of a
// target object, called by name through the component's reflection table.
//
//   {"target": {"ref": "StartWnd/Buttons/Start"}, "component": "StartWnd", "method": "BtnStart"}
//
// "component" may be left out: then the first component of the target that has the method is
// called.
#include <string>
#include <string_view>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace upshot {

struct ButtonCall {
    Ref<GameObject> target;
    std::string component;  ///< type name, or empty for "any component with the method"
    std::string method;

    /// Calls the method; one error line naming `owner` (the button) when the target is gone or
    /// has no such component or method. False then.
    bool Invoke(std::string_view owner) const;
};

template <>
struct FieldCodec<ButtonCall> {
    static bool Read(const Json& j, ButtonCall& out, ReadContext& ctx);
    static Json Write(const ButtonCall& call);
    /// A copied button calls into the copy when its target was copied with it.
    static void Copy(const ButtonCall& source, ButtonCall& target, const CopyContext& ctx);
};

}  // namespace upshot
