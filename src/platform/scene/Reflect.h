/*
 * Turns member pointers into type-erased functions kept in a TypeInfo, so that other code can
 * read, write, copy and call a component's members by name without knowing its class.
 * UPSHOT_REFLECT defines the type's StaticType, whose first call runs BuildType. That makes the
 * TypeInfo, passes a TypeBuilder to the block written after the macro, and adds the filled table
 * to the TypeRegistry. Each stored function casts the Component it gets to T without a check, so a
 * table may only be used on objects of its type or a derived one.
 */
#pragma once
// Writing a component's reflection table, once, in its .cpp file:
//
//     UPSHOT_REFLECT(PlayerBall) {
//         t.Field("speed", &PlayerBall::speed);          // content, Instantiate, automation
//         t.Method("Dead", &PlayerBall::Dead);           // delayed calls by name, automation
//     }
//
// `t` is a TypeBuilder<PlayerBall>. The type registers itself by name at start-up.
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/scene/FieldCodec.h"

namespace upshot {

// Lives only while BuildType runs. The lambdas it stores capture member pointers and callables by
// value, never the builder itself, so they stay valid afterwards.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A plain data member.
    template <typename V, typename U>
    requires std::is_base_of_v<U, T> TypeBuilder& Field(const char* name, V U::*member) {
        FieldInfo f;
        f.name = name;
        // The codec writes straight into the member, while Property reads into a local value and
        // then goes through the setter.
        f.read = [member](Component& c, const Json& j, ReadContext& ctx) {
            return FieldCodec<V>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        f.write = [member](const Component& c) {
            return FieldCodec<V>::Write(static_cast<const T&>(c).*member);
        };
        // CopyField gets the context along with both members, which the copy made by Property
        // ignores.
        f.copy = [member](const Component& s, Component& d, const CopyContext& ctx) {
            CopyField(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A value reached through a getter and a setter (copied by value, never remapped).
    template <typename G, typename S>
    TypeBuilder& Property(const char* name, G getter, S setter) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        FieldInfo f;
        f.name = name;
        f.read = [getter, setter](Component& c, const Json& j, ReadContext& ctx) {
            // V is decayed, so a getter returning a const reference still gives a local copy here.
            // The codec reads over the current value, and the setter is not called when the read
            // fails.
            V value = std::invoke(getter, static_cast<const T&>(c));
            if (!FieldCodec<V>::Read(j, value, ctx)) return false;
            std::invoke(setter, static_cast<T&>(c), value);
            return true;
        };
        f.write = [getter](const Component& c) {
            return FieldCodec<V>::Write(std::invoke(getter, static_cast<const T&>(c)));
        };
        f.copy = [getter, setter](const Component& s, Component& d, const CopyContext&) {
            std::invoke(setter, static_cast<T&>(d), std::invoke(getter, static_cast<const T&>(s)));
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A callable method: by name for delayed calls (no arguments) and for automation.
    template <typename R, typename U, typename... Args>
    requires std::is_base_of_v<U, T> TypeBuilder& Method(const char* name,
                                                         R (U::*method)(Args...)) {
        return AddMethod<R, Args...>(
            name, [method](T& self, Args... args) -> R { return (self.*method)(args...); });
    }
    // A pointer to a const method is a different type from a pointer to a non-const one, so const
    // methods need this second overload.
    template <typename R, typename U, typename... Args>
    requires std::is_base_of_v<U, T> TypeBuilder& Method(const char* name,
                                                         R (U::*method)(Args...) const) {
        return AddMethod<R, Args...>(
            name, [method](T& self, Args... args) -> R { return (self.*method)(args...); });
    }

private:
    // R and Args are given explicitly by Method and only F is deduced. The JSON array must match
    // the parameter list exactly: a method with two parameters called with [3] reports "expects 2
    // argument(s)", and one without parameters still needs an empty array.
    template <typename R, typename... Args, typename F>
    TypeBuilder& AddMethod(const char* name, F invoke) {
        MethodInfo m;
        m.name = name;
        m.arity = sizeof...(Args);
        m.call = [invoke](Component& c, const Json& args, ReadContext& ctx) -> Json {
            if (!args.is_array() || args.size() != sizeof...(Args)) {
                ctx.Error("expects " + std::to_string(sizeof...(Args)) + " argument(s)");
                return nullptr;
            }
            // Decayed types let a const std::string& parameter be stored as a std::string that
            // lives until the call returns. Every parameter type must therefore be default
            // constructible and have a FieldCodec.
            std::tuple<std::decay_t<Args>...> values;
            bool ok = ReadArgs(args, values, ctx, std::index_sequence_for<Args...>{});
            // A void method also returns null, so the result alone does not tell a failed call
            // from a finished one.
            if (!ok) return nullptr;
            if constexpr (std::is_void_v<R>) {
                std::apply([&](auto&... a) { invoke(static_cast<T&>(c), a...); }, values);
                return nullptr;
            } else {
                R result = std::apply([&](auto&... a) { return invoke(static_cast<T&>(c), a...); },
                                      values);
                return FieldCodec<std::decay_t<R>>::Write(result);
            }
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    // Reads from left to right and stops at the first argument that fails. With no arguments the
    // fold gives true. The caller has already checked the array's size, so args[I] exists.
    template <typename Tuple, size_t... I>
    static bool ReadArgs(const Json& args, Tuple& values, ReadContext& ctx,
                         std::index_sequence<I...>) {
        return (
            FieldCodec<std::tuple_element_t<I, Tuple>>::Read(args[I], std::get<I>(values), ctx) &&
            ...);
    }

    TypeInfo& info_;
};

namespace detail {
template <typename T>
const TypeInfo* BuildType(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    auto* info = new TypeInfo();  // lives for the whole run, like the type itself
    info->name = name;
    // Asking for the base's StaticType builds and registers the base first if that has not
    // happened yet, whatever order the .cpp files initialise in.
    info->base = &T::Super::StaticType();
    info->hasUpdate = HookDeclarations<T>::update;
    info->hasFixedUpdate = HookDeclarations<T>::fixedUpdate;
    info->hasLateUpdate = HookDeclarations<T>::lateUpdate;
    info->hasTriggerEnter = HookDeclarations<T>::triggerEnter;
    info->hasTriggerExit = HookDeclarations<T>::triggerExit;
    // Abstract types and types without a default constructor are still registered, but their
    // create is not set here.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = []() -> Component* { return new T(); };
    TypeBuilder<T> builder(*info);
    reflect(builder);
    TypeRegistry::Add(info);
    return info;
}
}  // namespace detail

// The function-local static makes BuildType run once per type, whether the start-up variable or a
// derived type asks first. The macro ends in an open function header, so the braces after it
// become the reflect body. Type is pasted into identifiers and must be a plain, unqualified name.
#define UPSHOT_REFLECT(Type)                                                     \
    static void upshot_reflect_##Type(::upshot::TypeBuilder<Type>& t);           \
    const ::upshot::TypeInfo& Type::StaticType() {                               \
        static const ::upshot::TypeInfo* info =                                  \
            ::upshot::detail::BuildType<Type>(#Type, &upshot_reflect_##Type);    \
        return *info;                                                            \
    }                                                                            \
    [[maybe_unused]] static const ::upshot::TypeInfo& upshot_registered_##Type = \
        Type::StaticType();                                                      \
    static void upshot_reflect_##Type([[maybe_unused]] ::upshot::TypeBuilder<Type>& t)

}  // namespace upshot
