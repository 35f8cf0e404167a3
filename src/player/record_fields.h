// Record fields: a small struct of named values that scene data writes as one JSON object, such
// as a gun's "Prefabs" ({"bulletPrefab": ..., "casingPrefab": ...}). A struct becomes a record by
// listing its members once:
//
//   struct prefabs {
//       rf::ObjectRef bulletPrefab;
//       rf::ObjectRef casingPrefab;
//       static constexpr auto members() {
//           return std::tuple{player::member("bulletPrefab", &prefabs::bulletPrefab),
//                             player::member("casingPrefab", &prefabs::casingPrefab)};
//       }
//   };
//
// Every member keeps the codec of its own kind (references, numbers, arrays...). Keys missing
// from the data keep their defaults; an unknown key is a data error naming the keys there are.
// The state dump shows the members of plain kinds.
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/core/field_codec.h"
#include "platform/core/json.h"

namespace player {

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

}  // namespace player

namespace rf {

template <player::Record S>
struct FieldCodec<S> {
    static bool read(const nlohmann::json& j, S& out, FieldContext& c) {
        if (!j.is_object()) {
            c.fail("an object of " + keyList());
            return false;
        }
        bool ok = true;
        for (const auto& item : j.items()) {
            // Plain names, not a structured binding: clang 14 cannot capture one in a lambda.
            const std::string& key = item.key();
            const nlohmann::json& value = item.value();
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
        }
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
        j = nlohmann::json::object();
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
            FieldCodec<V>::dump(value, j[std::string(name)]);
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
