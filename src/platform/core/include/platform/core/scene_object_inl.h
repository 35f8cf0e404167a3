// Template definitions for scene_object.h.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace rf {

// Looks up components by C++ type, on one object, down its subtree or up its ancestors, and adds
// them through the type registry. Matching is by dynamic_cast, so a subclass of T also matches,
// and removed components are skipped. The two subtree searches share one depth-first walk, whose
// callback returns false to stop it. Results are borrowed pointers; the objects keep ownership.
template <typename T>
T* SceneObject::addComponent() {
    const TypeInfo* type = TypeRegistry::of<T>();
    if (!type) {
        std::fprintf(stderr, "addComponent: a component type is not registered\n");
        std::abort();
    }
    // Unchecked cast: it relies on the registry entry for T creating a T.
    return static_cast<T*>(addComponent(*type));
}

template <typename T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_) {
        if (!c->removed()) {
            if (T* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
    }
    return nullptr;
}

// Appends to out without clearing it, which lets Scene::findComponents gather from many objects
// into one list.
template <typename T>
void SceneObject::getComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (!c->removed()) {
            if (T* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
    }
}

template <typename T, typename Visit>
bool SceneObject::visitTree(Visit&& visit, bool includeInactive) const {
    // Skips the whole subtree, since nothing below an inactive object is active. Returns true so
    // the walk goes on with siblings. Template objects are searched regardless.
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) {
        return true;
    }
    for (const auto& c : components_) {
        if (!c->removed()) {
            if (T* t = dynamic_cast<T*>(c.get())) {
                if (!visit(t)) {
                    return false;
                }
            }
        }
    }
    for (const SceneObject* child : children_) {
        // A false from any depth unwinds every level, so no later sibling is visited.
        if (!child->visitTree<T>(visit, includeInactive)) {
            return false;
        }
    }
    return true;
}

template <typename T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    visitTree<T>(
        [&](T* t) {
            found = t;
            return false;
        },
        includeInactive);
    return found;
}

template <typename T>
void SceneObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    visitTree<T>(
        [&](T* t) {
            out.push_back(t);
            return true;
        },
        includeInactive);
}

// Ignores activation, so an inactive ancestor can supply the result.
template <typename T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (T* t = o->getComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

// Removed components still count in the index: with three components and the second removed, index
// 1 gives nullptr and index 2 the third, so nullptr does not mark the end.
inline Component* SceneObject::componentAt(size_t i) const {
    if (i >= components_.size() || components_[i]->removed()) {
        return nullptr;
    }
    return components_[i].get();
}

template <typename T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace rf
