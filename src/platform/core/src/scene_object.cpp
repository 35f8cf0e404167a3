/*
 * Implements the object tree of a scene: tags, layers, the active flag, lookup by name or path,
 * re-parenting and adding components. An object changes its own fields here and then tells its
 * scene, which updates the tag index in indexTag or runs lifecycle hooks from activationChanged
 * and createAndEnable. Each object also registers itself in the handle table for as long as it can
 * be referred to.
 */
#include "platform/core/scene_object.h"

#include <algorithm>
#include <string>

#include "platform/core/fault.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace rf {

namespace detail {
HandleTable::Id idOf(const SceneObject* object) {
    return object->id_;
}
HandleTable::Id idOf(const Component* component) {
    return component->id_;
}
}  // namespace detail

SceneObject::SceneObject(Scene& scene, std::string name, bool isTemplate)
    : scene_(&scene), name_(std::move(name)), isTemplate_(isTemplate) {
    id_ = HandleTable::objects().add(this);
}

SceneObject::~SceneObject() {
    HandleTable::objects().remove(id_);
}

void SceneObject::setTag(std::string_view tag) {
    const TagId id = tagId(tag);
    if (id == kUnknownTag) {
        raiseSceneDataFault("tag \"" + std::string(tag) + "\" is not in the project's tag list");
    }
    setTag(id);
}

void SceneObject::setTag(TagId tag) {
    if (tag == tag_) {
        return;
    }
    // indexTag reads the new tag from the object, so tag_ is set first and the old value is passed
    // along.
    const TagId old = tag_;
    tag_ = tag;
    scene_->indexTag(*this, old);
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        raiseSceneDataFault("layer " + std::to_string(layer) + " is outside 0..31");
    }
    layer_ = layer;
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_ || destroyed_) {
        activeSelf_ = destroyed_ ? activeSelf_ : active;
        return;
    }
    activeSelf_ = active;
    // activeSelf_ is only this object's own setting; under an inactive parent the hierarchy state
    // stays false and no hook runs.
    scene_->activationChanged(*this);
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) {
        o = o->parent_;
    }
    return *o;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* c : children_) {
        if (!c->destroyed_ && c->name_ == name) {
            return c;
        }
    }
    return nullptr;
}

// "a/b" looks for a child a, then for b below it. An empty path returns this object, and a missing
// part ends the walk with null.
SceneObject* SceneObject::findPath(std::string_view path) const {
    const SceneObject* o = this;
    while (!path.empty() && o) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        o = o->findChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(o);
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    // The walk starts at the object itself, so it counts as its own descendant; setParent relies
    // on this to refuse an object as its own parent.
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || destroyed_) {
        return;
    }
    if (parent && (parent->isDescendantOf(*this) || parent->scene_ != scene_)) {
        raiseSceneDataFault("cannot make \"" + name_ + "\" a child of \"" + parent->name_ +
                            "\": it is its own ancestor or in another scene");
    }
    // World values are read before the links change, since they depend on the old parent.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        const Transform* p = transform_.parent();
        const Quat parentRot = p ? p->rotation() : Quat::identity();
        const Vec3 parentScale = p ? p->lossyScale() : Vec3::one();
        transform_.localPosition_ = p ? p->inverseTransformPoint(worldPos) : worldPos;
        transform_.localRotation_ = (parentRot.inverse() * worldRot).normalized();
        // World scale 6 under parent scale 2 gives local 3; a parent scale of 0 keeps 6 instead of
        // dividing by zero.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.localScale_ = {safeDiv(worldScale.x, parentScale.x),
                                  safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)};
    }
    ++transform_.localChangeCount_;  // a new parent is a new local placement
    transform_.markDirty();
    // Comes last because hooks may run here and must see the new parent and placement.
    scene_->activationChanged(*this);
}

Component* SceneObject::addComponent(const TypeInfo& type) {
    if (destroyed_) {
        raiseSceneDataFault("a component was added to a destroyed object");
    }
    std::unique_ptr<Component> c = type.create();
    c->object_ = this;
    c->type_ = &type;
    c->id_ = HandleTable::components().add(c.get());
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // On an active object, onCreate and, if enabled, onEnable run before this returns, so object_,
    // type_ and id_ must be set by now. Components that are already live are skipped.
    if (scene_->isLive() && activeInHierarchy_) {
        scene_->createAndEnable(*this);
    }
    return raw;
}

}  // namespace rf
