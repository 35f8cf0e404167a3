// Template definitions for type_registry.h.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace rf {

namespace detail {

// Ties each parameter type an operation may take to its ArgKind and to the MessageArg member that
// holds the value. The general template is only declared, so registering a method with another
// parameter type fails to compile.
template <typename A>
struct ArgTraits;
template <>
struct ArgTraits<void> {
    static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int get(const MessageArg& a) { return a.i; }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const MessageArg& a) { return a.f; }
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool get(const MessageArg& a) { return a.b; }
};
template <>
struct ArgTraits<Vec3> {
    static constexpr ArgKind kind = ArgKind::Vector;
    static Vec3 get(const MessageArg& a) { return a.v; }
};
template <>
struct ArgTraits<std::string_view> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string_view get(const MessageArg& a) { return a.s; }
};
// The string is built for the call and dies when the call ends, so a method must copy it to keep
// it.
template <>
struct ArgTraits<const std::string&> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string get(const MessageArg& a) { return std::string(a.s); }
};
template <>
struct ArgTraits<ObjectRef> {
    static constexpr ArgKind kind = ArgKind::Object;
    static ObjectRef get(const MessageArg& a) { return a.o; }
};

}  // namespace detail

// Takes over the parent's registration. Parent must already be registered, since its fields and
// operations are copied here and later changes to it are not seen.
template <typename T>
template <typename Parent>
TypeBuilder<T>& TypeBuilder<T>::base() {
    static_assert(std::is_base_of_v<Parent, T>);
    const TypeInfo* parent = TypeRegistry::of<Parent>();
    if (!parent) {
        std::fprintf(stderr, "type %s: its base type must be registered first\n",
                     info_.name_.c_str());
        std::abort();
    }
    info_.base_ = parent;
    // This replaces the whole list, so a field declared before base() would be lost; base() has to
    // come first in describe.
    info_.fields_ = parent->fields_;
    for (const auto& op : parent->operations_) {
        // Each type owns its own copies. The copied invoke still casts to the parent class, which
        // holds because T derives from it.
        info_.addOperation(std::make_unique<Operation>(*op));
    }
    return *this;
}

// The closures remember only the member pointer and cast the component to T without a check, so
// they may be called only with a T or a class derived from it.
template <typename T>
template <typename V>
TypeBuilder<T>& TypeBuilder<T>::field(std::string name, V T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
        return FieldCodec<V>::read(j, static_cast<T&>(c).*member, ctx);
    };
    f.copy = [member](const Component& from, Component& to, const CloneMap& map) {
        FieldCodec<V>::copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
    };
    // For other kinds dump stays empty, and calling an empty std::function throws, so callers must
    // test it first.
    if constexpr (FieldCodec<V>::kDumpable) {
        f.dump = [member](const Component& c, nlohmann::json& j) {
            FieldCodec<V>::dump(static_cast<const T&>(c).*member, j);
        };
    }
    // A name already in the list, such as an inherited one, is replaced in place: names stay
    // unique and the field keeps its position.
    for (FieldInfo& existing : info_.fields_) {
        if (existing.name == f.name) {
            existing = std::move(f);
            return *this;
        }
    }
    info_.fields_.push_back(std::move(f));
    return *this;
}

template <typename T>
template <typename R, typename... A>
TypeBuilder<T>& TypeBuilder<T>::op(std::string name, R (T::*method)(A...)) {
    static_assert(sizeof...(A) <= 1, "operations take at most one argument");
    using Method = R (T::*)(A...);
    static_assert(sizeof(Method) <= sizeof(Operation::method));
    auto op = std::make_unique<Operation>();
    op->name = std::move(name);
    op->message = messageId(op->name);
    // The method pointer is stored as raw bytes so that Operation need not be a template. The
    // lambda below knows the exact type and copies the bytes back before calling; it captures
    // nothing, which lets it become a plain function pointer.
    std::memcpy(op->method, &method, sizeof(Method));
    if constexpr (sizeof...(A) == 0) {
        op->argKind = ArgKind::None;
        op->invoke = [](const Operation& self, Component& c, const MessageArg&) {
            Method m;
            std::memcpy(&m, self.method, sizeof(Method));
            (static_cast<T&>(c).*m)();
        };
    } else {
        using Arg = std::tuple_element_t<0, std::tuple<A...>>;
        op->argKind = detail::ArgTraits<Arg>::kind;
        op->invoke = [](const Operation& self, Component& c, const MessageArg& arg) {
            Method m;
            std::memcpy(&m, self.method, sizeof(Method));
            (static_cast<T&>(c).*m)(detail::ArgTraits<Arg>::get(arg));
        };
    }
    info_.addOperation(std::move(op));
    return *this;
}

template <typename T>
const TypeInfo& TypeRegistry::add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    // Registering the same type again returns the first entry and ignores the new name.
    if (const TypeInfo* existing = slot<T>()) {
        return *existing;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name_ = name;
    info->factory_ = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(*info);
    if constexpr (requires(TypeBuilder<T> & b) { T::describe(b); }) {
        T::describe(builder);
    }
    const TypeInfo* raw = info.get();
    // The slot is filled only after describe has run, so TypeRegistry::of<T>() is still null
    // inside T::describe.
    slot<T>() = raw;
    byName_.emplace(std::move(name), std::move(info));
    order_.push_back(raw);
    return *raw;
}

// On failure out keeps its old value. The cast is unchecked and relies on readComponentRef to
// respect the type it is given.
template <typename C>
bool FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>::read(
    const nlohmann::json& j, Ref<C>& out, FieldContext& c) {
    Component* found = nullptr;
    if (!detail::readComponentRef(j, found, TypeRegistry::of<C>(), c)) {
        return false;
    }
    out = Ref<C>(static_cast<C*>(found));
    return true;
}

}  // namespace rf
