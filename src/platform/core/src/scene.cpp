/*
 * Owns scene objects and drives the lifecycle of their components: creation, activation, frame
 * hooks, cloning and destruction. A change of active state first updates the flags of a whole
 * subtree, then runs onCreate, onEnable or onDisable on what changed, while onStart waits in a
 * queue for runPendingStarts. Destruction runs the hooks and drops the handles at once but only
 * marks the memory, which purge frees later, so callers further up the stack can still hold
 * references while a hook destroys things. In a scene that is not live, activationChanged does
 * nothing.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <string>

#include "platform/core/coroutine_scheduler.h"
#include "platform/core/fault.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace rf {
namespace {

// Where a hook runs, for fault reports: "Type.hook on 'object'".
std::string hookPlace(const Component& c, const char* hook) {
    return c.type().name() + "." + hook + " on \"" + c.object().name() + "\"";
}

class PairCloneMap final : public CloneMap {
  public:
    explicit PairCloneMap(const std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs)
        : pairs_(pairs) {}
    SceneObject* map(SceneObject* source) const override {
        for (const auto& [from, to] : pairs_) {
            if (from == source) {
                return to;
            }
        }
        // Objects outside the cloned tree map to themselves, so the copy still shares a reference
        // to something elsewhere in the scene. Null matches no pair and comes back as null.
        return source;
    }
    Component* map(Component* source) const override {
        SceneObject* owner = &source->object();
        SceneObject* mapped = map(owner);
        if (mapped == owner) {
            return source;
        }
        for (size_t i = 0; i < owner->componentCount(); ++i) {
            if (owner->componentAt(i) == source) {
                return mapped->componentAt(i);
            }
        }
        return source;
    }

  private:
    // Held by reference, so the vector must outlive this map, as the local one in cloneForLoad
    // does.
    const std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs_;
};

}  // namespace

Scene::Scene(Kind kind) : kind_(kind) {}

Scene::~Scene() {
    clearAll();
}

void Scene::setIdentity(std::string name, int buildIndex) {
    name_ = std::move(name);
    buildIndex_ = buildIndex;
}

SceneObject& Scene::newObject(std::string name, SceneObject* parent, bool activeSelf) {
    auto object = std::unique_ptr<SceneObject>(
        new SceneObject(*this, std::move(name), kind_ == Kind::Templates));
    SceneObject& o = *object;
    o.sequence_ = nextSequence_++;
    o.activeSelf_ = activeSelf;
    objects_.push_back(std::move(object));
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    return o;
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    SceneObject& o = newObject(std::move(name), parent, true);
    activationChanged(o);
    return o;
}

// Does not run activation, so a loader can add components and fill in fields before activateLoaded
// lets onCreate run.
SceneObject& Scene::createLoadedObject(std::string name, SceneObject* parent, bool activeSelf) {
    return newObject(std::move(name), parent, activeSelf);
}

void Scene::activateLoaded(const std::vector<SceneObject*>& roots) {
    for (SceneObject* root : roots) {
        activationChanged(*root);
    }
}

// Expects object.tag_ to hold the new tag already; oldTag says which list to leave. A destroyed
// object is taken out but not put back.
void Scene::indexTag(SceneObject& object, TagId oldTag) {
    // Untagged objects are not indexed: nothing searches for them.
    if (oldTag != kUntagged) {
        auto& from = byTag_[oldTag];
        from.erase(std::remove(from.begin(), from.end(), &object), from.end());
    }
    if (object.destroyed_ || object.tag_ == kUntagged) {
        return;
    }
    auto& to = byTag_[object.tag_];
    // Keep creation order so that searches are deterministic.
    auto at = std::upper_bound(
        to.begin(), to.end(), &object,
        [](const SceneObject* a, const SceneObject* b) { return a->sequence_ < b->sequence_; });
    // With sequences 2, 7 and 9 in the list, an object with sequence 5 goes in between 2 and 7.
    to.insert(at, &object);
}

void Scene::activationChanged(SceneObject& root) {
    if (kind_ != Kind::Live) {
        return;
    }
    std::vector<SceneObject*> changed;
    const bool parentActive = !root.parent_ || root.parent_->activeInHierarchy_;
    root.collectActivationChanges(parentActive, changed);
    // The flags of the whole subtree are settled before any hook runs. A hook may change them
    // again, so the loop reads each object's present state rather than the one at collection time.
    for (SceneObject* o : changed) {
        if (o->destroyed_) {
            continue;
        }
        if (o->activeInHierarchy_) {
            createAndEnable(*o);
        } else {
            disable(*o);
        }
    }
}

// Parents enter the list before their children, so their hooks run first. A child that is active
// itself but sits under an inactive parent computes false && true and stays inactive.
void SceneObject::collectActivationChanges(bool parentActive, std::vector<SceneObject*>& changed) {
    const bool now = parentActive && activeSelf_ && !destroyed_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (SceneObject* child : children_) {
        child->collectActivationChanges(now, changed);
    }
}

void Scene::createAndEnable(SceneObject& object) {
    // The loop goes by index and checks the object again on each pass, because hooks may add
    // components to this vector, deactivate the object or destroy it.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_ || object.destroyed_) {
            return;
        }
        Component& c = *object.components_[i];
        if (c.removed_) {
            continue;
        }
        if (!c.created_) {
            // Set before the hook, so that a nested pass over this object, such as one started by
            // addComponent, does not run onCreate twice.
            c.created_ = true;
            runGuarded([&] { return hookPlace(c, "onCreate"); }, [&] { c.onCreate(); });
            if (c.removed_ || !object.activeInHierarchy_) {
                continue;
            }
        }
        if (c.enabled_ && !c.live_) {
            c.live_ = true;
            runGuarded([&] { return hookPlace(c, "onEnable"); }, [&] { c.onEnable(); });
            // queueStart skips a component that has already started, so disabling and enabling it
            // again repeats onEnable but not onStart.
            queueStart(c);
        }
    }
}

void Scene::disable(SceneObject& object) {
    CoroutineScheduler::get().stopAllOn(object);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.live_) {
            c.live_ = false;
            runGuarded([&] { return hookPlace(c, "onDisable"); }, [&] { c.onDisable(); });
        }
    }
}

void Scene::queueStart(Component& c) {
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
}

void Scene::runPendingStarts() {
    while (!startQueue_.empty()) {
        // The queue is swapped out because an onStart may enable further components and so append
        // to it. Those run in the next round of the while loop, within the same call.
        std::vector<Ref<Component>> batch;
        batch.swap(startQueue_);
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.get();
            if (!c) {
                continue;
            }
            c->startQueued_ = false;
            // A component disabled since it was queued is dropped here. With startQueued_ cleared,
            // its next onEnable queues it again.
            if (c->started_ || !c->live_ || !c->enabled_) {
                continue;
            }
            c->started_ = true;
            runGuarded([&] { return hookPlace(*c, "onStart"); }, [&] { c->onStart(); });
        }
    }
}

void Scene::runFrameHooks() {
    forEachLive(Component::kHookFrame, [](Component& c) {
        runGuarded([&] { return hookPlace(c, "onFrame"); }, [&] { c.onFrame(); });
    });
}

void Scene::runLateFrameHooks() {
    forEachLive(Component::kHookLateFrame, [](Component& c) {
        runGuarded([&] { return hookPlace(c, "onLateFrame"); }, [&] { c.onLateFrame(); });
    });
}

void Scene::runPhysicsStepHooks() {
    forEachLive(Component::kHookPhysicsStep, [](Component& c) {
        runGuarded([&] { return hookPlace(c, "onPhysicsStep"); }, [&] { c.onPhysicsStep(); });
    });
}

// Builds the bare tree and the list of pairs. Field values follow in cloneForLoad, since a field
// may refer to an object of the tree that has no copy yet.
SceneObject& Scene::cloneTree(const SceneObject& original, SceneObject* parent,
                              std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs) {
    SceneObject& copy = newObject(original.name_, parent, original.activeSelf_);
    pairs.emplace_back(&original, &copy);
    copy.layer_ = original.layer_;
    // Not inherited: a copy that is a root needs its own keepOnLoad call to survive clearForLoad.
    copy.survivesLoad_ = false;
    if (original.tag_ != kUntagged) {
        copy.tag_ = original.tag_;
        indexTag(copy, kUntagged);
    }
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    for (const auto& c : original.components_) {
        if (c->removed_) {
            continue;
        }
        std::unique_ptr<Component> nc = c->type_->create();
        nc->object_ = &copy;
        nc->type_ = c->type_;
        nc->enabled_ = c->enabled_;
        nc->id_ = HandleTable::components().add(nc.get());
        copy.components_.push_back(std::move(nc));
    }
    for (const SceneObject* child : original.children_) {
        if (!child->destroyed_) {
            cloneTree(*child, &copy, pairs);
        }
    }
    return copy;
}

SceneObject& Scene::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    SceneObject& root = cloneForLoad(original, parent);
    // The placement is set before activation, so onCreate and onEnable already see it, along with
    // the copied fields.
    root.transform().setPositionAndRotation(position, rotation);
    activationChanged(root);
    return root;
}

SceneObject& Scene::cloneForLoad(const SceneObject& original, SceneObject* parent) {
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    SceneObject& root = cloneTree(original, parent, pairs);
    const PairCloneMap map(pairs);
    for (const auto& [from, to] : pairs) {
        // k counts copied components only, as cloneTree left the removed ones out. For [A,
        // removed, C] the copy holds [A, C], and C is found at k = 1.
        size_t k = 0;
        for (const auto& c : from->components_) {
            if (c->removed_) {
                continue;
            }
            Component& target = *to->components_[k++];
            for (const FieldInfo& f : c->type_->fields()) {
                f.copy(*c, target, map);
            }
        }
    }
    root.transform_.markDirty();
    return root;
}

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    // The overload called below gets world values, so the original's local placement is read as
    // relative to the new parent. Local (1, 0, 0) under an unrotated, unscaled parent at (10, 0,
    // 0) becomes (11, 0, 0).
    const Transform* p = parent ? &parent->transform() : nullptr;
    const Vec3 local = original.transform().localPosition();
    const Quat localRot = original.transform().localRotation();
    return instantiate(original, p ? p->transformPoint(local) : local,
                       p ? p->rotation() * localRot : localRot, parent);
}

// Only queues the request. At time 5 a delay of 2 gives due = 7, and the first pass from then on
// takes it; a delay of 0 or less gives due = 5 but waits for an end-of-frame pass.
void Scene::destroy(SceneObject& object, float delaySeconds) {
    if (object.destroyed_) {
        return;
    }
    object.destroyRequested_ = true;
    pendingDestroy_.push_back(
        {object.ref(), {}, Time::timeAsDouble() + std::max(0.0f, delaySeconds), delaySeconds <= 0});
}

void Scene::destroy(Component& component, float delaySeconds) {
    if (component.removed_) {
        return;
    }
    pendingDestroy_.push_back({{},
                               Ref<Component>(&component),
                               Time::timeAsDouble() + std::max(0.0f, delaySeconds),
                               delaySeconds <= 0});
}

void Scene::destroyImmediate(SceneObject& object) {
    destroyNow(object);
}

void Scene::destroyImmediate(Component& component) {
    destroyComponentNow(component);
}

void Scene::keepOnLoad(SceneObject& object) {
    // clearForLoad checks the mark on roots only, so marking the root keeps the whole tree.
    object.root().survivesLoad_ = true;
}

void Scene::destroyNow(SceneObject& object) {
    if (object.destroyed_) {
        return;
    }
    // Children first, so that every destroy hook still sees its parent.
    std::vector<SceneObject*> kids = object.children_;
    for (SceneObject* child : kids) {
        destroyNow(*child);
    }
    const bool wasActive = object.activeInHierarchy_;
    // Cleared before the hooks, so onDisable and onDestroy find the object inactive and a
    // createAndEnable loop further up the stack stops.
    object.activeInHierarchy_ = false;
    if (wasActive) {
        disable(object);
    }
    CoroutineScheduler::get().stopAllOn(object);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.removed_) {
            c.removed_ = true;
            // A component that never ran onCreate gets no onDestroy either.
            if (c.created_) {
                runGuarded([&] { return hookPlace(c, "onDestroy"); }, [&] { c.onDestroy(); });
            }
            HandleTable::components().remove(c.id_);
        }
    }
    object.destroyed_ = true;
    object.destroyRequested_ = true;
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    }
    if (object.tag_ != kUntagged) {
        auto& tagged = byTag_[object.tag_];
        tagged.erase(std::remove(tagged.begin(), tagged.end(), &object), tagged.end());
    }
    // The handle goes last, so references to the object still resolve while its hooks run.
    HandleTable::objects().remove(object.id_);
    needsPurge_ = true;
}

void Scene::destroyComponentNow(Component& c) {
    if (c.removed_) {
        return;
    }
    // Set first, so that a second destroy of this component from within its hooks returns at once.
    c.removed_ = true;
    CoroutineScheduler::get().stopAllOf(c);
    if (c.live_) {
        c.live_ = false;
        runGuarded([&] { return hookPlace(c, "onDisable"); }, [&] { c.onDisable(); });
    }
    if (c.created_) {
        runGuarded([&] { return hookPlace(c, "onDestroy"); }, [&] { c.onDestroy(); });
    }
    HandleTable::components().remove(c.id_);
    needsPurge_ = true;
}

void Scene::runDueDestructions(double now, bool endOfFrame) {
    if (!pendingDestroy_.empty()) {
        std::vector<PendingDestroy> due;
        // Entries not yet due stay in front in their order. The due ones leave the queue before
        // any hook runs, since a hook may call destroy and append to pendingDestroy_.
        auto split = std::stable_partition(
            pendingDestroy_.begin(), pendingDestroy_.end(), [&](const PendingDestroy& p) {
                return !(p.due <= now && (endOfFrame || !p.endOfFrameOnly));
            });
        due.assign(split, pendingDestroy_.end());
        pendingDestroy_.erase(split, pendingDestroy_.end());
        for (const PendingDestroy& p : due) {
            if (SceneObject* o = p.object.get()) {
                destroyNow(*o);
            } else if (Component* c = p.component.get()) {
                destroyComponentNow(*c);
            }
        }
    }
    if (endOfFrame) {
        purge();
    }
}

void Scene::purge() {
    if (!needsPurge_) {
        return;
    }
    needsPurge_ = false;
    for (auto& o : objects_) {
        auto& comps = o->components_;
        for (auto& c : comps) {
            if (c->removed_) {
                // Moved aside rather than freed here, so component destructors run only after the
                // lists of all objects have been compacted.
                removedComponents_.push_back(std::move(c));
            }
        }
        comps.erase(std::remove(comps.begin(), comps.end(), nullptr), comps.end());
    }
    removedComponents_.clear();
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(),
                       [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; }),
        objects_.end());
}

void Scene::clearForLoad() {
    // Roots are collected first because destroy hooks may create objects and so grow objects_.
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_) {
        if (!o->destroyed_ && !o->parent_ && !o->survivesLoad_) {
            roots.push_back(o.get());
        }
    }
    for (SceneObject* r : roots) {
        destroyNow(*r);
    }
    // Delayed requests for objects that survive the load are kept; only those whose target is gone
    // are dropped.
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [](const PendingDestroy& p) {
                                             return !p.object.get() && !p.component.get();
                                         }),
                          pendingDestroy_.end());
    purge();
}

void Scene::clearAll() {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_) {
        if (!o->destroyed_ && !o->parent_) {
            roots.push_back(o.get());
        }
    }
    for (SceneObject* r : roots) {
        destroyNow(*r);
    }
    pendingDestroy_.clear();
    startQueue_.clear();
    purge();
}

// Appends to out without clearing it, in creation order.
void Scene::findWithTag(TagId tag, std::vector<SceneObject*>& out) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) {
        return;
    }
    for (SceneObject* o : it->second) {
        if (o->activeInHierarchy_ && !o->destroyed_) {
            out.push_back(o);
        }
    }
}

void Scene::findWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    const TagId id = tagId(tag);
    if (id == kUnknownTag) {
        logWarningOnce("tag \"" + std::string(tag) + "\" is not in the project's tag list");
        return;
    }
    findWithTag(id, out);
}

SceneObject* Scene::findFirstWithTag(std::string_view tag) const {
    auto it = byTag_.find(tagId(tag));
    if (it != byTag_.end()) {
        for (SceneObject* o : it->second) {
            if (o->activeInHierarchy_ && !o->destroyed_) {
                return o;
            }
        }
    }
    return nullptr;
}

size_t Scene::countWithTag(std::string_view tag) const {
    size_t n = 0;
    auto it = byTag_.find(tagId(tag));
    if (it != byTag_.end()) {
        for (const SceneObject* o : it->second) {
            n += o->activeInHierarchy_ && !o->destroyed_;
        }
    }
    return n;
}

// Scans in creation order, so the oldest active match wins; inactive objects are not found.
SceneObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && !o->destroyed_ && o->name_ == name) {
            return o.get();
        }
    }
    return nullptr;
}

// Unlike find, this also returns inactive objects.
SceneObject* Scene::findRoot(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->parent_ && !o->destroyed_ && o->name_ == name) {
            return o.get();
        }
    }
    return nullptr;
}

}  // namespace rf
