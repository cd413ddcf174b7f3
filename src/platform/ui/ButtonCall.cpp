/*
 * Resolves a click handler written in content to a reflected method and calls it, and reads,
 * writes and copies such handlers. Names are looked up at each click, not at load, so a wrong
 * component or method name shows up as an error line when the button is clicked.
 */
#include "platform/ui/ButtonCall.h"

#include "platform/base/Log.h"

namespace upshot {

namespace {
/// The component of `go` that the call names: by type, or the first with the method.
Component* CalledComponent(const GameObject& go, const ButtonCall& call) {
    if (!call.component.empty()) return go.GetComponent(call.component);
    // The first component with a method of this name is taken, whatever its argument count; Invoke
    // checks the count afterwards.
    for (const auto& c : go.components())
        if (c->GetType().FindMethod(call.method)) return c.get();
    return nullptr;
}
}  // namespace

bool ButtonCall::Invoke(std::string_view owner) const {
    GameObject* go = target.get();
    if (!go) {
        Log::Errorf("A click handler of {} calls {} on an object that is gone", owner, method);
        return false;
    }
    Component* c = CalledComponent(*go, *this);
    const MethodInfo* m = c ? c->GetType().FindMethod(method) : nullptr;
    // A missing component and a missing method both end up as a null m, so one message covers them
    // and the wrong argument count.
    if (!m || m->arity != 0) {
        const std::string where =
            component.empty() ? go->Path() : go->Path() + " (" + component + ")";
        Log::Errorf(
            "A click handler of {} calls {} on {}, which has no such method without arguments",
            owner, method, where);
        return false;
    }
    ReadContext ctx;
    ctx.file = std::string(owner);
    m->call(*c, Json::array(), ctx);
    return true;
}

// ---------------------------------------------------------------- content

bool FieldCodec<ButtonCall>::Read(const Json& j, ButtonCall& out, ReadContext& ctx) {
    // The tests run from object to key to type, so a key is indexed only once it is known to be
    // there.
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string() ||
        !j.contains("target") || j["target"].is_null()) {
        ctx.Error(
            "a click handler is {\"target\": {\"ref\": ...}, \"component\": \"Type\", \"method\": "
            "\"Name\"}, got " +
            j.dump());
        return false;
    }
    // Filled in a local first, so a failed read leaves out as it was. Without a "component" key
    // the name stays empty, which means any component with the method.
    ButtonCall call;
    call.method = j["method"].get<std::string>();
    if (j.contains("component") &&
        !FieldCodec<std::string>::Read(j["component"], call.component, ctx))
        return false;
    if (!FieldCodec<Ref<GameObject>>::Read(j["target"], call.target, ctx)) return false;
    out = std::move(call);
    return true;
}

Json FieldCodec<ButtonCall>::Write(const ButtonCall& call) {
    return {{"target", WriteObjectReference(call.target.get())},
            {"component", call.component},
            {"method", call.method}};
}

void FieldCodec<ButtonCall>::Copy(const ButtonCall& source, ButtonCall& target,
                                  const CopyContext& ctx) {
    target = source;
    // Must follow the plain assignment, which would otherwise overwrite the redirected target with
    // the source's own.
    CopyField(source.target, target.target, ctx);
}

}  // namespace upshot
