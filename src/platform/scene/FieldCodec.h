/*
 * Picks a codec for a field's type at compile time and gives reflection one uniform way to read,
 * write and copy it. Read checks the JSON and reports through the context, while Write builds JSON
 * from the value. Lists hand each element to the element type's codec, so they nest and work for
 * references too. Copying goes through CopyField, which uses a codec's own Copy where there is one
 * and plain assignment otherwise.
 */
#pragma once
// How each kind of reflected field is read from content JSON, written for automation and copied by
// Instantiate. Supported: bool, int, float, double, std::string, Vector2, Vector3, Color, enums
// with registered names, Ref<GameObject>, Ref<component>, and std::vector of any of these.
//
// References in content: {"ref": "Path/From/File/Root"} or {"template":
// "Res/Endless/DriftingBlock"}, with an optional "component": "TypeName" to pick a component on
// that object; null is none.
#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeInfo.h"

namespace upshot {

/// Names of an enumeration's values, for content and automation. Specialise with UPSHOT_ENUM.
template <typename E>
struct EnumNames;

// Use it inside namespace upshot, where EnumNames is declared, with at least one value. Values and
// names come from the same argument text and are paired by position, so they cannot get out of
// step. Parse takes the bare name only: "Level_1" matches, "Level::Level_1" does not. If two
// listed enumerators share a value, the first one's name stands for both. The name list is static,
// so the pointers from Name stay valid.
#define UPSHOT_ENUM(Enum, ...)                                                                    \
    template <>                                                                                   \
    struct EnumNames<Enum> {                                                                      \
        static constexpr auto values = std::array{__VA_ARGS__};                                   \
        static const char* Name(Enum v) {                                                         \
            static const std::vector<std::string> names = ::upshot::SplitEnumNames(#__VA_ARGS__); \
            for (size_t i = 0; i < values.size(); ++i)                                            \
                if (values[i] == v) return names[i].c_str();                                      \
            return nullptr;                                                                       \
        }                                                                                         \
        static bool Parse(std::string_view text, Enum& out) {                                     \
            for (auto v : values)                                                                 \
                if (const char* n = Name(v); n && text == n) {                                    \
                    out = v;                                                                      \
                    return true;                                                                  \
                }                                                                                 \
            return false;                                                                         \
        }                                                                                         \
    }

/// "Level::Level_1, Level::Level_2" → {"Level_1", "Level_2"} (the part after the last "::").
std::vector<std::string> SplitEnumNames(std::string_view list);

/// A float as JSON with its shortest exact decimal form (0.005, not 0.004999999888241291).
Json FloatJson(float v);

// Left undefined on purpose of the type check: using a field type without a specialisation fails
// to compile. The second parameter exists so that a whole family of types, such as the enums
// below, can be matched by a condition.
template <typename T, typename = void>
struct FieldCodec;

// Tells CopyField at compile time whether a type is a Ref, whose value must be remapped instead of
// assigned.
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};

/// Copies one field value for Instantiate: references into the copied tree are remapped.
template <typename T>
void CopyField(const T& source, T& target, const CopyContext& ctx);

// ---- numbers, text, vectors, colours ----

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, ReadContext& ctx);
    static Json Write(bool v) { return v; }
};
template <>
struct FieldCodec<int> {
    static bool Read(const Json& j, int& out, ReadContext& ctx);
    static Json Write(int v) { return v; }
};
template <>
struct FieldCodec<float> {
    static bool Read(const Json& j, float& out, ReadContext& ctx);
    // Infinity and NaN are written as null.
    static Json Write(float v) { return FloatJson(v); }
};
template <>
struct FieldCodec<double> {
    static bool Read(const Json& j, double& out, ReadContext& ctx);
    static Json Write(double v) { return v; }
};
template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, ReadContext& ctx);
    static Json Write(const std::string& v) { return v; }
};
template <>
struct FieldCodec<Vector2> {
    static bool Read(const Json& j, Vector2& out, ReadContext& ctx);
    static Json Write(Vector2 v) { return Json::array({FloatJson(v.x), FloatJson(v.y)}); }
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const Json& j, Vector3& out, ReadContext& ctx);
    static Json Write(Vector3 v) {
        return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
    }
};
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, ReadContext& ctx);
    static Json Write(Color c) {
        return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
    }
};
template <>
struct FieldCodec<Json> {
    // Accepts whatever JSON is there, so checking its shape is left to the code that uses the
    // field.
    static bool Read(const Json& j, Json& out, ReadContext&) {
        out = j;
        return true;
    }
    static Json Write(const Json& v) { return v; }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    // The enum needs an UPSHOT_ENUM before this is instantiated. Text is matched against the
    // registered names; a number is taken as the underlying value without being looked up among
    // them.
    static bool Read(const Json& j, E& out, ReadContext& ctx) {
        if (j.is_string() && EnumNames<E>::Parse(j.get<std::string>(), out)) return true;
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return true;
        }
        ctx.Error("expects one of the enumeration's names, got " + j.dump());
        return false;
    }
    // A value with no registered name is written as its number, which Read accepts, so it is not
    // lost on the way through JSON.
    static Json Write(E v) {
        const char* n = EnumNames<E>::Name(v);
        return n ? Json(n) : Json(static_cast<int>(v));
    }
};

// ---- references ----

/// Resolves a reference object ({"ref"} / {"template"} / null) to a game object.
bool ReadObjectReference(const Json& j, GameObject*& out, std::string& componentName,
                         ReadContext& ctx);
/// {"id": I, "path": P}, or null.
Json WriteObjectReference(const Object* target);

template <typename T>
struct FieldCodec<Ref<T>> {
    // The object is resolved first, then the component on it. A null reference clears the field
    // and succeeds; any failure returns before out is touched.
    static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
        GameObject* go = nullptr;
        std::string componentName;
        if (!ReadObjectReference(j, go, componentName, ctx)) return false;
        if (!go) {
            out.Reset();
            return true;
        }
        // A Ref<GameObject> is done once the object is known, and a "component" name has no effect
        // on it. The branch must be constexpr because the other one calls T::StaticType(), which
        // GameObject does not have.
        if constexpr (std::is_same_v<T, GameObject>) {
            out.Reset(go);
            return true;
        } else {
            T* found = nullptr;
            for (const auto& c : go->components()) {
                auto* typed = dynamic_cast<T*>(c.get());
                // The first match in component order wins. Without a name any T will do; with one,
                // the component must be a T and also be of the named type or derived from it.
                if (typed && (componentName.empty() || c->GetType().IsA(componentName))) {
                    found = typed;
                    break;
                }
            }
            if (!found) {
                ctx.Error("object " + go->Path() + " has no " +
                          (componentName.empty() ? T::StaticType().name : componentName));
                return false;
            }
            out.Reset(found);
            return true;
        }
    }
    // The output identifies the object by id and path. Read does not take this form back, since it
    // looks for "ref" or "template".
    static Json Write(const Ref<T>& v) { return WriteObjectReference(v.get()); }
    static void Copy(const Ref<T>& source, Ref<T>& target, const CopyContext& ctx) {
        // The original's target is passed through Map so that a reference inside the copied tree
        // leads to the copy. An empty source gives an empty target, and Map is not asked.
        T* original = source.get();
        target.Reset(original ? ctx.Map(original) : nullptr);
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expects a list, got " + j.dump());
            return false;
        }
        // Elements are read into a separate list that replaces out only when all succeed: reading
        // [1, 2, "x"] into a list of ints leaves the old list whole.
        std::vector<T> items(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::Read(j[i], items[i], ctx)) return false;
        out = std::move(items);
        return true;
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& item : v) a.push_back(FieldCodec<T>::Write(item));
        return a;
    }
    static void Copy(const std::vector<T>& source, std::vector<T>& target, const CopyContext& ctx) {
        // The target takes the source's length first, dropping extra elements or adding default
        // ones. Each element then goes through CopyField; assigning the whole vector would leave
        // references in it pointing into the original tree.
        target.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i) CopyField(source[i], target[i], ctx);
    }
};

// This and the list codec call each other, which is why it is declared ahead of them. For a
// std::vector<Ref<T>>, the requires check finds the vector's Copy, which calls back here per
// element, and each element then takes the Ref branch. An int has no Copy in its codec and is
// simply assigned.
template <typename T>
void CopyField(const T& source, T& target, const CopyContext& ctx) {
    if constexpr (IsRef<T>::value)
        FieldCodec<T>::Copy(source, target, ctx);
    else if constexpr (requires { FieldCodec<T>::Copy(source, target, ctx); })
        FieldCodec<T>::Copy(source, target, ctx);
    else
        target = source;
}

}  // namespace upshot
