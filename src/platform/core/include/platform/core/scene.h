// A scene: the set of objects that live together, with searches, cloning and destruction.
// The engine keeps two: the live scene the frame loop runs, and the template library, whose
// objects are data to clone and never run.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace rf {

class Scene {
  public:
    enum class Kind { Live, Templates };
    explicit Scene(Kind kind);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    bool isLive() const { return kind_ == Kind::Live; }
    // Name and build index of the scene data last loaded into it.
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    void setIdentity(std::string name, int buildIndex);

    // A new empty object; in the live scene it is active and its creation runs at once.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Objects for a loader: inactive until activateLoaded() runs every creation in one pass.
    SceneObject& createLoadedObject(std::string name, SceneObject* parent, bool activeSelf);
    void activateLoaded(const std::vector<SceneObject*>& roots);

    // Clones a hierarchy (components and registered fields; references into the original
    // point into the clone) with the same name. The clone keeps the original's own activation:
    // a clone of an inactive original is inactive and uncreated. The placement is set before
    // creation runs.
    SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    // At the original's own local placement, under `parent` (or at the root).
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    // A clone for loaders: like instantiate, but nothing is activated or created yet (the
    // loader runs activateLoaded once the whole document is built).
    SceneObject& cloneForLoad(const SceneObject& original, SceneObject* parent);

    // Deferred to the end of the frame (or after `delaySeconds` of scaled time); until then
    // the object keeps running and stays findable. Repeated requests are harmless.
    void destroy(SceneObject& object, float delaySeconds = 0);
    void destroy(Component& component, float delaySeconds = 0);
    // At once: references read empty, searches skip it, no further callbacks. Safe inside the
    // object's own callbacks, its creation included.
    void destroyImmediate(SceneObject& object);
    void destroyImmediate(Component& component);
    // The object (a root) and its hierarchy stay when another scene loads.
    void keepOnLoad(SceneObject& object);

    // Active objects with the tag, in creation order.
    void findWithTag(TagId tag, std::vector<SceneObject*>& out) const;
    void findWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    SceneObject* findFirstWithTag(std::string_view tag) const;
    size_t countWithTag(std::string_view tag) const;
    // The first active object with this name, or nullptr.
    SceneObject* find(std::string_view name) const;
    // The root object with this name (active or not); used by loaders and templates.
    SceneObject* findRoot(std::string_view name) const;
    // Components of type T on active objects, in creation order.
    template <typename T>
    void findComponents(std::vector<T*>& out) const;
    template <typename T>
    T* findComponent() const;

    // Every object (active or not), in creation order; destroyed ones are skipped by callers.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // The frame loop's phases (called by the engine).
    void runPendingStarts();
    void runFrameHooks();
    void runLateFrameHooks();
    void runPhysicsStepHooks();
    void runDueDestructions(double now, bool endOfFrame);
    // Destroys every object not kept on load (their destroy hooks run), ready for new data.
    void clearForLoad();
    void clearAll();

    // Calls fn(component) for every live (active, enabled, started) component overriding `hook`.
    template <typename Fn>
    void forEachLive(uint32_t hook, Fn&& fn);

  private:
    friend class SceneObject;
    friend class Component;
    SceneObject& newObject(std::string name, SceneObject* parent, bool activeSelf);
    SceneObject& cloneTree(const SceneObject& original, SceneObject* parent,
                           std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs);
    void activationChanged(SceneObject& root);
    void createAndEnable(SceneObject& object);
    void disable(SceneObject& object);
    void queueStart(Component& c);
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& c);
    void purge();
    void indexTag(SceneObject& object, TagId oldTag);

    Kind kind_;
    std::string name_;
    int buildIndex_ = -1;
    uint64_t nextSequence_ = 1;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<Component>> removedComponents_;
    std::unordered_map<TagId, std::vector<SceneObject*>> byTag_;
    std::vector<Ref<Component>> startQueue_;
    struct PendingDestroy {
        ObjectRef object;
        Ref<Component> component;
        double due;
        bool endOfFrameOnly;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    bool needsPurge_ = false;
};

template <typename T>
void Scene::findComponents(std::vector<T*>& out) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy() && !o->destroyed()) {
            o->getComponents(out);
        }
    }
}

template <typename T>
T* Scene::findComponent() const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy() && !o->destroyed()) {
            if (T* t = o->getComponent<T>()) {
                return t;
            }
        }
    }
    return nullptr;
}

template <typename Fn>
void Scene::forEachLive(uint32_t hook, Fn&& fn) {
    // Index loops: callbacks may append objects and components while we walk.
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        if (!o->activeInHierarchy_ || o->destroyed_) {
            continue;
        }
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->live_ && c->started_ && c->enabled_ && c->overridesHook(hook)) {
                fn(*c);
                if (!o->activeInHierarchy_ || o->destroyed_) {
                    break;
                }
            }
        }
    }
}

}  // namespace rf
