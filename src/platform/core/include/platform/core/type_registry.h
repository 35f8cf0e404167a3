// The type registry: each component type declares once, next to its class, its fields (read
// from scene data, copied by cloning, written to the state dump) and its by-name operations
// (messages, animation events, button bindings).
//
//   class Door : public rf::Component {
//   public:
//       float openTime = 1.0f;
//       rf::ObjectRef leaf;
//       void Open();
//       void SetSpeed(float speed);
//       static void describe(rf::TypeBuilder<Door>& t) {
//           t.field("openTime", &Door::openTime).field("leaf", &Door::leaf);
//           t.op("Open", &Door::Open).op("SetSpeed", &Door::SetSpeed);
//       }
//   };
//   rf::TypeRegistry::global().add<Door>("Door");   // once, in the area's registration function
//
// A subclass starts its describe with t.base<Parent>() and inherits fields and operations;
// operations dispatch virtually, so the most derived override runs.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/json_fwd.h"
#include "platform/core/message.h"

namespace rf {

// One registered field of a component type.
struct FieldInfo {
    std::string name;
    // Reads the JSON value into the field; false when the value is not what the field expects
    // (the context has recorded what was expected).
    std::function<bool(Component&, const nlohmann::json&, FieldContext&)> read;
    // Copies the field from one instance to another, remapping references into a clone.
    std::function<void(const Component&, Component&, const CloneMap&)> copy;
    // Writes plain kinds (numbers, bools, strings, vectors) to the dump; null for other kinds.
    std::function<void(const Component&, nlohmann::json&)> dump;
};

// One by-name operation of a component type.
struct Operation {
    std::string name;
    MessageId message = 0;
    ArgKind argKind = ArgKind::None;
    void (*invoke)(const Operation&, Component&, const MessageArg&) = nullptr;
    alignas(void*) unsigned char method[16] = {};
};

class TypeInfo {
  public:
    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool isA(const TypeInfo& other) const;
    std::unique_ptr<Component> create() const { return factory_(); }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* findField(std::string_view name) const;
    // The handler for a message id, or nullptr; a table lookup.
    const Operation* operation(MessageId id) const {
        return id < dispatch_.size() ? dispatch_[id] : nullptr;
    }
    const std::vector<std::unique_ptr<Operation>>& operations() const { return operations_; }

  private:
    friend class TypeRegistry;
    friend class Component;
    template <typename T>
    friend class TypeBuilder;
    void addOperation(std::unique_ptr<Operation> op);

    std::string name_;
    const TypeInfo* base_ = nullptr;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<std::unique_ptr<Operation>> operations_;
    std::vector<const Operation*> dispatch_;
    mutable uint32_t skippedHooks_ = 0;
};

template <typename T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename Parent>
    TypeBuilder& base();

    template <typename V>
    TypeBuilder& field(std::string name, V T::*member);

    template <typename R, typename... A>
    TypeBuilder& op(std::string name, R (T::*method)(A...));

  private:
    TypeInfo& info_;
};

class TypeRegistry {
  public:
    static TypeRegistry& global();

    // Registers T under a name (T::describe declares its fields and operations).
    template <typename T>
    const TypeInfo& add(std::string name);
    const TypeInfo* find(std::string_view name) const;
    template <typename T>
    static const TypeInfo* of() {
        return slot<T>();
    }
    const std::vector<const TypeInfo*>& all() const { return order_; }

  private:
    template <typename T>
    static const TypeInfo*& slot() {
        static const TypeInfo* info = nullptr;
        return info;
    }
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::vector<const TypeInfo*> order_;
};

}  // namespace rf

#include "platform/core/type_registry_inl.h"
