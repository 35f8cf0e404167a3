// The engine: the live scene, the template library, the engine systems (physics, animation,
// rendering...) and the frame loop. One engine exists while the game runs (Engine::get()).
//
// A frame runs its phases in FramePhase order; each system runs in the phases it declares:
//   Input        input sampled, UI pointer events dispatched           (input system)
//   EarlyUpdate  (no engine system yet); then the pending starts
//   FixedStep    0..n physics steps from an accumulator of scaled time (fixed step, at most 1/3
//                s of steps per frame), each: physics-step hooks, then the phase's systems
//                (simulation and contact callbacks)
//   Update       per-frame hooks, then due timed sequences (seconds, next frame, conditions)
//   Animation    the animation pass and the object tweens              (animation system)
//   Navigation   agents move, root motion of this frame included       (navigation system)
//   LateUpdate   what follows everything moved this frame: particles and trails (render
//                system); then the late per-frame hooks and the deferred destructions
//   Render       drawing, sound, the built-in player                   (render, audio systems)
//   EndOfFrame   end-of-frame timed sequences; then a requested scene load (the last request
//                of the frame wins)
// Systems that share a phase run in the order they were added; the engine's own systems share
// one only where neither reads what the other writes.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/scene.h"

namespace rf {

class Engine;

enum class FramePhase : uint8_t {
    Input,
    EarlyUpdate,
    FixedStep,
    Update,
    Animation,
    Navigation,
    LateUpdate,
    Render,
    EndOfFrame,
};
inline constexpr int kFramePhaseCount = 9;

// A set of phases, written {FramePhase::Animation, FramePhase::Render}.
class FramePhases {
  public:
    constexpr FramePhases(std::initializer_list<FramePhase> phases) {
        for (FramePhase p : phases) {
            bits_ |= 1u << static_cast<unsigned>(p);
        }
    }
    constexpr bool contains(FramePhase p) const {
        return (bits_ >> static_cast<unsigned>(p) & 1u) != 0;
    }

  private:
    uint32_t bits_ = 0;
};

// A part of the engine that takes part in the frame loop.
class EngineSystem {
  public:
    // Leaves the running engine, if it was added to it.
    virtual ~EngineSystem();
    // The phases the system runs in; fixed for its lifetime.
    virtual FramePhases phases() const = 0;
    // Runs the system's part of `phase`: dtSeconds is the frame's scaled time, or the step's
    // length in FramePhase::FixedStep.
    virtual void run(FramePhase phase, float dtSeconds) = 0;
    // Once added to an engine, before its next frame: take up what the scene already holds.
    virtual void attached(Engine& /*engine*/) {}
    // When taken out of the engine: withdraw what it provided.
    virtual void detached(Engine& /*engine*/) {}
    // Before the live scene's objects are destroyed for a load, and after new ones exist.
    virtual void sceneUnloading() {}
    virtual void sceneLoaded() {}
};

namespace detail {
int nextServiceIndex();
// A small number per type, for the engine's table of systems and services.
template <typename T>
int serviceIndex() {
    static const int index = nextServiceIndex();
    return index;
}
}  // namespace detail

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
    // Adds a system: it runs in its phases from the next frame on, and system<T>() finds it.
    template <typename T>
    void addSystem(T& system) {
        addSystem(system, detail::serviceIndex<T>());
    }
    void removeSystem(EngineSystem& system);
    // The system of type T added to this engine, or nullptr.
    template <typename T>
    T* system() const {
        return static_cast<T*>(service(detail::serviceIndex<T>()));
    }
    // Something the engine offers the rest of the game besides its systems (the object tweens of
    // the animation system, the preference store, the job system, the outside services): found
    // by type, set to nullptr when it goes. Tests swap in fakes the same way.
    template <typename T>
    void provide(T* service) {
        using Plain = std::remove_const_t<T>;
        setService(detail::serviceIndex<Plain>(), const_cast<Plain*>(service));
    }
    // The service of type T of the running engine, or nullptr when none runs or none is set.
    template <typename T>
    static T* runningService() {
        return exists() ? get().provided<T>() : nullptr;
    }
    template <typename T>
    T* provided() const {
        return static_cast<T*>(service(detail::serviceIndex<std::remove_const_t<T>>()));
    }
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
    void addSystem(EngineSystem& system, int serviceIndex);
    void* service(int index) const {
        return static_cast<size_t>(index) < services_.size() ? services_[index] : nullptr;
    }
    void setService(int index, void* service);
    void runPhase(FramePhase phase, float dtSeconds);
    void loadRequested(const std::string& name);

    static Engine* current_;
    Scene live_{Scene::Kind::Live};
    Scene templates_{Scene::Kind::Templates};
    std::vector<EngineSystem*> systems_;  // in the order they were added
    std::vector<EngineSystem*> byPhase_[kFramePhaseCount];
    std::vector<void*> services_;  // by detail::serviceIndex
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
