// Generation-checked references to scene objects and components.
//
// The scene owns its objects and an object owns its components; everyone else holds a Ref,
// a small value (slot index + generation) that reads as empty once its target is destroyed.
// A Ref never dangles: destruction bumps the slot's generation, so every old Ref fails the check.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/core/fault.h"
#include "platform/core/slot_table.h"

namespace rf {

// The slot tables behind Ref, one per kind of target (objects, components).
class HandleTable : public SlotTable<void*, SlotId<struct HandleTag>> {
  public:
    using Id = SlotId<struct HandleTag>;

    // The target behind `id`; nullptr once it has been removed.
    void* target(Id id) const {
        void* const* slot = get(id);
        return slot != nullptr ? *slot : nullptr;
    }

    static HandleTable& objects();
    static HandleTable& components();
};

class SceneObject;
class Component;

namespace detail {
template <typename T>
HandleTable& tableFor() {
    if constexpr (std::is_base_of_v<SceneObject, T> || std::is_same_v<T, SceneObject>) {
        return HandleTable::objects();
    } else {
        return HandleTable::components();
    }
}
HandleTable::Id idOf(const SceneObject* object);
HandleTable::Id idOf(const Component* component);
}  // namespace detail

// A reference to a scene object or a component of type T (or a subclass of T).
// Empty when default-built, set to nullptr, or once the target has been destroyed.
// Using an empty Ref through -> raises a scene-data fault that ends the current callback.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? detail::idOf(target) : HandleTable::Id{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(detail::tableFor<T>().target(id_)); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { id_ = {}; }

  private:
    T& checked() const {
        T* p = get();
        if (!p) {
            raiseSceneDataFault("an empty or destroyed reference was used");
        }
        return *p;
    }
    HandleTable::Id id_;
};

using ObjectRef = Ref<SceneObject>;

}  // namespace rf
