/*
 * Checks content JSON against the type of a field and converts it, reporting a mismatch through
 * the ReadContext and returning false. The vector and colour readers share one helper that checks
 * the length and converts the items. References are turned into game objects by the context's
 * resolvers, and the choice of a component on that object is left to the caller. The writing side
 * here covers floats and references.
 */
#include "platform/scene/FieldCodec.h"

#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "platform/base/JsonText.h"

namespace upshot {

// JSON has no infinity or NaN, so these become null. Otherwise fmt prints the shortest decimal
// that reads back as the same float, and parsing that text as a double keeps those few digits;
// widening the float directly would expose its binary rounding error.
Json FloatJson(float v) {
    if (!std::isfinite(v)) return nullptr;
    return std::stod(fmt::format("{}", v));
}

std::vector<std::string> SplitEnumNames(std::string_view list) {
    std::vector<std::string> names;
    size_t start = 0;
    // Traced on "A::X, A::Y": the comma at 4 gives "A::X" and so "X", then start is 5 and the rest
    // gives "Y", and start 11 passes the length 10 and ends the loop. Because of the <=, an empty
    // list or a trailing comma still yields an empty name.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        std::string_view item = list.substr(start, comma - start);
        if (size_t colons = item.rfind("::"); colons != std::string_view::npos)
            item = item.substr(colons + 2);
        // Trimming comes after the prefix is cut, so it also serves names without "::", which keep
        // the space that followed the comma.
        while (!item.empty() && (item.front() == ' ' || item.front() == '\n'))
            item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\n')) item.remove_suffix(1);
        names.emplace_back(item);
        start = comma + 1;
    }
    return names;
}

bool FieldCodec<bool>::Read(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) {
        ctx.Error("expects true or false, got " + j.dump());
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool FieldCodec<int>::Read(const Json& j, int& out, ReadContext& ctx) {
    // Only whole numbers that fit: 1e40 or 2.5 must not wrap or truncate silently.
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(j.get<uint64_t>());
            return true;
        }
    }
    // 2147483648 ends here, being one above the largest int, and so does 2.0, because the parser
    // stores a number with a decimal point as floating point even when its value is whole.
    ctx.Error("expects a whole number in the 32-bit range, got " + j.dump());
    return false;
}

bool FieldCodec<float>::Read(const Json& j, float& out, ReadContext& ctx) {
    if (!JsonToFloat(j, out)) {
        ctx.Error("expects a number, got " + j.dump());
        return false;
    }
    return true;
}

bool FieldCodec<double>::Read(const Json& j, double& out, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error("expects a number, got " + j.dump());
        return false;
    }
    out = j.get<double>();
    return true;
}

bool FieldCodec<std::string>::Read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) {
        ctx.Error("expects a string, got " + j.dump());
        return false;
    }
    out = j.get<std::string>();
    return true;
}

namespace {
// Needs room for maxCount floats in out. Items missing from a shorter list keep what the caller
// put there, which is how optional parts get their defaults. A bad item can leave earlier ones
// already written, so callers read into a local array and assign their result only on success.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, ReadContext& ctx,
                const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.Error(std::string("expects ") + what + ", got " + j.dump());
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!JsonToFloat(j[i], out[i])) {
            ctx.Error(std::string("expects ") + what + ", got " + j.dump());
            return false;
        }
    }
    return true;
}
}  // namespace

bool FieldCodec<Vector2>::Read(const Json& j, Vector2& out, ReadContext& ctx) {
    float v[2] = {0, 0};
    if (!ReadFloats(j, v, 2, 2, ctx, "[x, y]")) return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vector3>::Read(const Json& j, Vector3& out, ReadContext& ctx) {
    // The zero in third place is the default z: [3, 4] reads as (3, 4, 0).
    float v[3] = {0, 0, 0};
    if (!ReadFloats(j, v, 2, 3, ctx, "[x, y] or [x, y, z]")) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
    // Alpha defaults to 1, so [1, 0, 0] reads as (1, 0, 0, 1).
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, v, 3, 4, ctx, "[r, g, b] or [r, g, b, a]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// A null out has two meanings that only the return value tells apart: true means the content asked
// for no object, false means an error was reported. componentName is written only when the content
// has a "component", so the caller should pass it in empty.
bool ReadObjectReference(const Json& j, GameObject*& out, std::string& componentName,
                         ReadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return true;
    if (!j.is_object() || (!j.contains("ref") && !j.contains("template"))) {
        ctx.Error("expects {\"ref\": path} or {\"template\": path} or null, got " + j.dump());
        return false;
    }
    if (j.contains("component")) {
        if (!j["component"].is_string()) {
            ctx.Error("\"component\" must name a component type");
            return false;
        }
        componentName = j["component"].get<std::string>();
    }
    // When both keys are present, "template" wins and "ref" is not looked at.
    const bool isTemplate = j.contains("template");
    const Json& target = isTemplate ? j["template"] : j["ref"];
    if (!target.is_string()) {
        ctx.Error("a reference path must be a string, got " + target.dump());
        return false;
    }
    const std::string path = target.get<std::string>();
    const auto& resolve = isTemplate ? ctx.resolveTemplate : ctx.resolveRef;
    // A context without the needed resolver fails just like a path that leads nowhere.
    out = resolve ? resolve(path) : nullptr;
    if (!out) {
        ctx.Error(std::string(isTemplate ? "no template " : "no object at ") + path);
        return false;
    }
    return true;
}

// A component is written as the game object that carries it; its own type is not recorded.
Json WriteObjectReference(const Object* target) {
    if (!target) return nullptr;
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    if (!go) {
        if (const auto* c = dynamic_cast<const Component*>(target)) go = c->gameObject();
    }
    if (!go) return nullptr;
    return Json{{"id", go->GetInstanceID()}, {"path", go->Path()}};
}

}  // namespace upshot
