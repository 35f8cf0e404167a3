// The engine: the live scene, the template library, the engine systems (physics, animation,
// rendering...) and the frame loop. One engine exists while the game runs (Engine::get()).
//
// Frame order:
//   1. input sampled, UI pointer events dispatched         (systems: beginFrame)
//   2. pending starts
//   3. physics steps, 0..n from an accumulator of scaled time (fixed step, at most 1/3 s of
//      steps per frame), each: physics-step hooks, then the systems' step (simulation and
//      contact callbacks)
//   4. per-frame hooks
//   5. due timed sequences (seconds, next frame, conditions)
//   6. animation pass and tweens                            (systems: animate)
//   7. late per-frame hooks
//   8. deferred destructions
//   9. rendering                                            (systems: render)
//  10. end-of-frame timed sequences
//  11. a requested scene load (the last request of the frame wins)
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"

namespace rf {

// A part of the engine that takes part in the frame loop. Every hook is optional.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}
    virtual void physicsStep(float /*stepSeconds*/) {}
    virtual void animate(float /*dtSeconds*/) {}
    virtual void render() {}
    // Before the live scene's objects are destroyed for a load, and after new ones exist.
    virtual void sceneUnloading() {}
    virtual void sceneLoaded() {}
};

// Builds scenes from data: provided by the data area.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    // Fills the (cleared) live scene with the named scene; false on failure (already logged).
    virtual bool loadInto(Scene& scene, std::string_view name) = 0;
    // The scene list in build order.
    virtual const std::vector<std::string>& sceneNames() const = 0;
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // The running engine; there is exactly one while the game runs.
    static Engine& get();
    static bool exists();

    Scene& scene() { return live_; }
    Scene& templates() { return templates_; }
    void addSystem(EngineSystem& system);
    void removeSystem(EngineSystem& system);
    void setSceneSource(SceneSource* source) { source_ = source; }
    SceneSource* sceneSource() const { return source_; }

    // Requests a scene load at the end of the frame; an unknown name is logged and ignored. A
    // scene that fails to build is replaced by the first scene of the list, never left empty.
    void requestLoad(std::string_view name);
    void requestLoad(int buildIndex);
    // Loads at once (start-up and tests). False when the scene could not be built.
    bool loadNow(std::string_view name);
    // Every scene load that took effect, in order.
    const std::vector<std::string>& loadHistory() const { return loadHistory_; }
    // True once a scene requested during the run failed to build (the first scene of the list
    // was loaded in its place).
    bool sceneLoadFailed() const { return sceneLoadFailed_; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Called for each load that took effect, after the scene is built (the prefs save hooks in).
    void setOnSceneChange(std::function<void()> fn) { onSceneChange_ = std::move(fn); }

    // Runs one frame of `dtSeconds` real time.
    void runFrame(float dtSeconds);

  private:
    void loadRequested(const std::string& name);

    static Engine* current_;
    Scene live_{Scene::Kind::Live};
    Scene templates_{Scene::Kind::Templates};
    std::vector<EngineSystem*> systems_;
    SceneSource* source_ = nullptr;
    std::string pendingLoad_;
    bool quitRequested_ = false;
    bool sceneLoadFailed_ = false;
    double accumulator_ = 0;
    std::vector<std::string> loadHistory_;
    std::function<void()> onSceneChange_;
};

// Shorthands for the game code.
inline Scene& liveScene() {
    return Engine::get().scene();
}
inline void destroy(SceneObject& o, float delaySeconds = 0) {
    o.scene().destroy(o, delaySeconds);
}
inline void destroy(Component& c, float delaySeconds = 0) {
    c.object().scene().destroy(c, delaySeconds);
}
inline SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent = nullptr) {
    return liveScene().instantiate(original, position, rotation, parent);
}
inline SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr) {
    return liveScene().instantiate(original, parent);
}

}  // namespace rf
