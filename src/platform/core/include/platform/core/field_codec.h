// How a field of a given C++ type is read from scene data, copied into a clone and dumped.
// Other areas add kinds by specialising FieldCodec<T> for their own types:
//   static bool read(const nlohmann::json& j, T& out, FieldContext& ctx);
//   static void copy(const T& from, T& to, const CloneMap& map);
//   static constexpr bool kDumpable;  and, when true,  static void dump(const T&, nlohmann::json&);
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/json_fwd.h"
#include "platform/core/math.h"

namespace rf {

class SceneObject;
class Component;
class TypeInfo;

// What a field reader can ask of the loader while it reads one document.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    // An object named by a path in the document being loaded (see the data area for the form).
    virtual SceneObject* resolveObject(const nlohmann::json& value) = 0;
    // The root of a template by name (loading it if needed).
    virtual SceneObject* resolveTemplate(std::string_view name) = 0;
    // Records an error at the current place in the document: `expected` says what should be there.
    virtual void fail(std::string_view expected) = 0;
    // Nests the place in the document while reading an element of an array or object.
    virtual void push(std::string_view key) = 0;
    virtual void push(size_t index) = 0;
    virtual void pop() = 0;
};

// Where a clone's references should point: objects inside the source hierarchy map to their
// copies; anything else maps to itself.
class CloneMap {
  public:
    virtual ~CloneMap() = default;
    virtual SceneObject* map(SceneObject* source) const = 0;
    virtual Component* map(Component* source) const = 0;
};

// Names for the values of an enumeration used as a field: specialise with a table.
template <typename E>
struct EnumNames;

namespace json_access {
// Small accessors so that templates here need only the forward declaration of json.
bool isArray(const nlohmann::json& j);
bool isString(const nlohmann::json& j);
bool isNull(const nlohmann::json& j);
size_t size(const nlohmann::json& j);
const nlohmann::json& at(const nlohmann::json& j, size_t i);
std::string_view asString(const nlohmann::json& j);
void setArray(nlohmann::json& j);
nlohmann::json& append(nlohmann::json& j);
void setString(nlohmann::json& j, std::string_view s);
bool isObject(const nlohmann::json& j);
// Calls visit(key, value) for every member of an object, in the document's order.
void forEachMember(const nlohmann::json& j,
                   const std::function<void(std::string_view, const nlohmann::json&)>& visit);
void setObject(nlohmann::json& j);
// The member `key` of an object, made null when it is not there yet.
nlohmann::json& member(nlohmann::json& j, std::string_view key);
}  // namespace json_access

template <typename T, typename = void>
struct FieldCodec;

#define RF_PLAIN_CODEC(Type)                                                         \
    template <>                                                                      \
    struct FieldCodec<Type> {                                                        \
        static bool read(const nlohmann::json& j, Type& out, FieldContext& c);       \
        static void copy(const Type& from, Type& to, const CloneMap&) { to = from; } \
        static constexpr bool kDumpable = true;                                      \
        static void dump(const Type& v, nlohmann::json& j);                          \
    };
RF_PLAIN_CODEC(int)
RF_PLAIN_CODEC(float)
RF_PLAIN_CODEC(bool)
RF_PLAIN_CODEC(std::string)
RF_PLAIN_CODEC(Vec2)
RF_PLAIN_CODEC(Vec3)
RF_PLAIN_CODEC(Vec4)
RF_PLAIN_CODEC(Quat)
RF_PLAIN_CODEC(Color)
#undef RF_PLAIN_CODEC

// Object references: a path in the document, or null.
template <>
struct FieldCodec<ObjectRef> {
    static bool read(const nlohmann::json& j, ObjectRef& out, FieldContext& c);
    static void copy(const ObjectRef& from, ObjectRef& to, const CloneMap& map);
    static constexpr bool kDumpable = false;
};

namespace detail {
bool readComponentRef(const nlohmann::json& j, Component*& out, const TypeInfo* type,
                      FieldContext& c);
}

// Component references: the path of the object that carries a component of that type, or null.
template <typename C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static bool read(const nlohmann::json& j, Ref<C>& out, FieldContext& c);
    static void copy(const Ref<C>& from, Ref<C>& to, const CloneMap& map) {
        C* p = from.get();
        to = p ? Ref<C>(static_cast<C*>(map.map(static_cast<Component*>(p)))) : Ref<C>();
    }
    static constexpr bool kDumpable = false;
};

// Enumerations: by name from EnumNames<E>::names (or by number).
template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool read(const nlohmann::json& j, E& out, FieldContext& c) {
        const auto& names = EnumNames<E>::names;
        if (json_access::isString(j)) {
            const std::string_view s = json_access::asString(j);
            for (size_t i = 0; i < std::size(names); ++i) {
                if (s == names[i]) {
                    out = static_cast<E>(i);
                    return true;
                }
            }
            c.fail("one of the names of the enumeration");
            return false;
        }
        int v = 0;
        if (!FieldCodec<int>::read(j, v, c)) {
            return false;
        }
        out = static_cast<E>(v);
        return true;
    }
    static void copy(const E& from, E& to, const CloneMap&) { to = from; }
    static constexpr bool kDumpable = true;
    static void dump(const E& v, nlohmann::json& j) {
        const auto& names = EnumNames<E>::names;
        const auto i = static_cast<size_t>(v);
        if (i < std::size(names)) {
            json_access::setString(j, names[i]);
        } else {
            FieldCodec<int>::dump(static_cast<int>(v), j);
        }
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static bool read(const nlohmann::json& j, std::vector<T>& out, FieldContext& c) {
        if (!json_access::isArray(j)) {
            c.fail("an array");
            return false;
        }
        out.clear();
        out.resize(json_access::size(j));
        bool ok = true;
        for (size_t i = 0; i < out.size(); ++i) {
            c.push(i);
            T value{};
            ok = FieldCodec<T>::read(json_access::at(j, i), value, c) && ok;
            out[i] = std::move(value);
            c.pop();
        }
        return ok;
    }
    static void copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) {
            FieldCodec<T>::copy(from[i], to[i], map);
        }
    }
    static constexpr bool kDumpable = FieldCodec<T>::kDumpable;
    static void dump(const std::vector<T>& v, nlohmann::json& j) {
        if constexpr (FieldCodec<T>::kDumpable) {
            json_access::setArray(j);
            for (const T& e : v) {
                FieldCodec<T>::dump(e, json_access::append(j));
            }
        }
    }
};

// Records: a small struct of named values that scene data writes as one JSON object, such as a
// gun's "Prefabs" ({"bulletPrefab": ..., "casingPrefab": ...}). A struct becomes a record by
// listing its members once:
//
//   struct Prefabs {
//       rf::ObjectRef bulletPrefab;
//       rf::ObjectRef casingPrefab;
//       static constexpr auto members() {
//           return std::tuple{rf::member("bulletPrefab", &Prefabs::bulletPrefab),
//                             rf::member("casingPrefab", &Prefabs::casingPrefab)};
//       }
//   };
//
// Every member keeps the codec of its own kind (references, numbers, arrays...). Keys missing
// from the data keep their defaults; an unknown key is a data error naming the keys there are.
// The state dump shows the members of plain kinds.

// One named member of a record.
template <typename S, typename V>
struct RecordMember {
    std::string_view name;
    V S::*pointer;
    using Value = V;
};

template <typename S, typename V>
constexpr RecordMember<S, V> member(std::string_view name, V S::*pointer) {
    return {name, pointer};
}

template <typename S>
concept Record = requires {
    S::members();
};

template <Record S>
struct FieldCodec<S> {
    static bool read(const nlohmann::json& j, S& out, FieldContext& c) {
        if (!json_access::isObject(j)) {
            c.fail("an object of " + keyList());
            return false;
        }
        bool ok = true;
        json_access::forEachMember(j, [&](std::string_view key, const nlohmann::json& value) {
            c.push(key);
            bool known = false;
            std::apply(
                [&](const auto&... m) {
                    ((m.name == key
                          ? (known = true,
                             ok = FieldCodec<typename std::decay_t<decltype(m)>::Value>::read(
                                      value, out.*(m.pointer), c) &&
                                  ok)
                          : false),
                     ...);
                },
                S::members());
            if (!known) {
                c.fail("one of the keys " + keyList());
                ok = false;
            }
            c.pop();
        });
        return ok;
    }

    static void copy(const S& from, S& to, const CloneMap& map) {
        std::apply(
            [&](const auto&... m) {
                (FieldCodec<typename std::decay_t<decltype(m)>::Value>::copy(from.*(m.pointer),
                                                                             to.*(m.pointer), map),
                 ...);
            },
            S::members());
    }

    static constexpr bool kDumpable = true;
    static void dump(const S& v, nlohmann::json& j) {
        json_access::setObject(j);
        std::apply(
            [&](const auto&... m) {
                (dumpMember<typename std::decay_t<decltype(m)>::Value>(v.*(m.pointer), m.name, j),
                 ...);
            },
            S::members());
    }

  private:
    template <typename V>
    static void dumpMember(const V& value, std::string_view name, nlohmann::json& j) {
        if constexpr (FieldCodec<V>::kDumpable) {
            FieldCodec<V>::dump(value, json_access::member(j, name));
        }
    }
    static std::string keyList() {
        std::string keys;
        std::apply(
            [&](const auto&... m) {
                ((keys += (keys.empty() ? "\"" : ", \"") + std::string(m.name) + "\""), ...);
            },
            S::members());
        return keys;
    }
};

}  // namespace rf
