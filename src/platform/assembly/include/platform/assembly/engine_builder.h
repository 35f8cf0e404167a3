// buildEngine: the one way to make a running engine, for the game and for every test. It makes
// the Engine, the engine systems asked for (all of them, or a choice: physics only, physics and
// navigation, input and UI, ...) and the services (the caller's own, or ones it makes from the
// data roots), and hands them to the engine:
//
//   BuiltEngine built = buildEngine({.assets = assets, .sounds = sounds,
//                                    .inputMap = assets / "input/input_map.json",
//                                    .prefs = &prefs});
//   built.engine().loadNow("Menu");
//
// The frame order comes from the phases each system declares (engine.h); the systems made here
// that share a phase (render and audio) read nothing the other writes, so the order they are
// added in does not matter. A system the caller owns (the built-in player, a test's probe) joins
// with join(). The engine goes first on destruction, so components leave while the systems they
// talk to still exist.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"
#include "platform/input/input_map.h"
#include "platform/services/local_services.h"

namespace rf {

class AnimationSystem;
class AudioSystem;
class InputSystem;
class JobSystem;
class NavigationSystem;
class PhysicsSystem;
class PreferenceStore;
class RenderSystem;
class UiSystem;
class UserBindings;
struct ServiceSettings;

enum class EngineSystemKind : uint8_t { Input, Ui, Physics, Animation, Navigation, Render, Audio };

// A set of engine systems, written {EngineSystemKind::Physics, EngineSystemKind::Navigation}.
class EngineSystemSet {
  public:
    constexpr EngineSystemSet(std::initializer_list<EngineSystemKind> kinds) {
        for (EngineSystemKind k : kinds) {
            bits_ |= 1u << static_cast<unsigned>(k);
        }
    }
    static constexpr EngineSystemSet all() {
        using enum EngineSystemKind;
        return {Input, Ui, Physics, Animation, Navigation, Render, Audio};
    }
    constexpr bool contains(EngineSystemKind k) const {
        return (bits_ >> static_cast<unsigned>(k) & 1u) != 0;
    }

  private:
    uint32_t bits_ = 0;
};

struct EngineOptions {
    EngineSystemSet systems = EngineSystemSet::all();
    // The shipped data root: the animation system loads controllers from <assets>/animation/.
    std::filesystem::path assets{};
    // Where the render system finds textures (empty: none are loaded) and the audio system
    // sounds.
    std::filesystem::path textures{};
    std::filesystem::path sounds{};
    // Silent for headless runs and tests: no sound device is opened.
    AudioDeviceOptions audio{.backend = AudioBackend::Silent};
    // The input system's map: read from this file when set, else the map given (empty by
    // default). A file that cannot be read, or has errors, is logged and makes failed() true.
    std::filesystem::path inputMap{};
    InputMap inputMapData{};
    // The player's own bindings, kept in this folder, override the map (empty: none).
    std::filesystem::path bindings{};
    // Services the caller owns; they must outlive the engine. Null ones are not provided.
    PreferenceStore* prefs = nullptr;
    JobSystem* jobs = nullptr;
    // When set (prefs too), the outside services as local stand-ins with these settings.
    const ServiceSettings* outsideServices = nullptr;
    LinkMode links = LinkMode::LogOnly;
};

class BuiltEngine {
  public:
    ~BuiltEngine();
    BuiltEngine(const BuiltEngine&) = delete;
    BuiltEngine& operator=(const BuiltEngine&) = delete;

    Engine& engine() { return engine_; }
    // The systems asked for; null for the others.
    InputSystem* input() const { return input_.get(); }
    UiSystem* ui() const { return ui_.get(); }
    PhysicsSystem* physics() const { return physics_.get(); }
    AnimationSystem* animation() const { return animation_.get(); }
    NavigationSystem* navigation() const { return navigation_.get(); }
    RenderSystem* render() const { return render_.get(); }
    AudioSystem* audio() const { return audio_.get(); }
    UserBindings* bindings() const { return bindings_.get(); }
    LocalServices* outsideServices() const { return outsideServices_.get(); }
    // True when a file the options named could not be read (already logged).
    bool failed() const { return failed_; }

    // A system the caller owns joins the engine, found by system<T>() like the others; it must
    // outlive the engine or leave it first (removeSystem, or its destructor).
    template <typename T>
    void join(T& system) {
        engine_.addSystem(system);
    }

  private:
    friend BuiltEngine buildEngine(const EngineOptions& options);
    explicit BuiltEngine(const EngineOptions& options);

    // Declared before the engine, so they outlive it.
    std::unique_ptr<UserBindings> bindings_;
    std::unique_ptr<LocalServices> outsideServices_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<NavigationSystem> navigation_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<AudioSystem> audio_;
    bool failed_ = false;
    Engine engine_;
};

BuiltEngine buildEngine(const EngineOptions& options);

}  // namespace rf
