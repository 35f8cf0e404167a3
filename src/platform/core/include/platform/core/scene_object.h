// A scene object: name, tag, layer, activation, a place in the hierarchy, a transform and the
// components that give it behaviour. The scene owns objects; an object owns its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/tags.h"
#include "platform/core/transform.h"

namespace rf {

class Component;
class Scene;
class TypeInfo;

class SceneObject {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    ObjectRef ref() { return ObjectRef(this); }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    TagId tag() const { return tag_; }
    const std::string& tagName() const { return tagNameOf(tag_); }
    bool compareTag(std::string_view tag) const { return tagNameOf(tag_) == tag; }
    bool compareTag(TagId tag) const { return tag_ == tag; }
    // Unknown tag names are a scene-data fault: tags are a fixed project list.
    void setTag(std::string_view tag);
    void setTag(TagId tag);
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Active only when the object and all its ancestors are.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Takes effect at once: components are created or enabled, or disabled with their timed
    // sequences stopped, before this returns.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    const std::vector<SceneObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    // Direct child with that name, or nullptr.
    SceneObject* findChild(std::string_view name) const;
    // Path of names separated by '/', each a direct child of the one before.
    SceneObject* findPath(std::string_view path) const;
    bool isDescendantOf(const SceneObject& ancestor) const;
    // Re-parents; nullptr makes it a root. worldPositionStays keeps the world placement.
    void setParent(SceneObject* parent, bool worldPositionStays = true);

    Scene& scene() const { return *scene_; }
    // True for objects of the template library: they are data to clone, never live.
    bool isTemplate() const { return isTemplate_; }
    // True once destruction is requested or done; the object still answers until the frame ends.
    bool destroyRequested() const { return destroyRequested_; }
    bool destroyed() const { return destroyed_; }
    // Creation order in the scene, used to keep searches deterministic.
    uint64_t sequence() const { return sequence_; }

    template <typename T>
    T* addComponent();
    Component* addComponent(const TypeInfo& type);
    // First live component of type T (or a subclass) on this object.
    template <typename T>
    T* getComponent() const;
    template <typename T>
    void getComponents(std::vector<T*>& out) const;
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object first, then each ancestor.
    template <typename T>
    T* getComponentInParent() const;
    // Live components in order (removed ones are skipped).
    size_t componentCount() const { return components_.size(); }
    Component* componentAt(size_t i) const;  // defined in scene_object_inl.h

  private:
    friend class Scene;
    friend class Component;
    friend HandleTable::Id detail::idOf(const SceneObject*);
    SceneObject(Scene& scene, std::string name, bool isTemplate);
    void refreshActivation(bool parentActive);
    void collectActivationChanges(bool parentActive, std::vector<SceneObject*>& changed);
    template <typename T, typename Visit>
    bool visitTree(Visit&& visit, bool includeInactive) const;

    Scene* scene_;
    HandleTable::Id id_;
    std::string name_;
    TagId tag_ = kUntagged;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool survivesLoad_ = false;
    uint64_t sequence_ = 0;
    Transform transform_{*this};
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace rf

#include "platform/core/scene_object_inl.h"
