/*
 * Assembles an engine from its options: caller-owned services first, then each wanted system, then
 * the optional outside services. Each system is created, kept in its own member and added to the
 * engine by reference, so the members must stay alive as long as the engine uses them. Most blocks
 * stand alone, but input has to come before UI, which is linked to it.
 */
#include "platform/assembly/engine_builder.h"

#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/input/user_bindings.h"
#include "platform/jobs/job_system.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/preferences.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace rf {

// The object is built directly in the caller's storage. BuiltEngine cannot be copied, so this must
// stay a plain return of a temporary.
BuiltEngine buildEngine(const EngineOptions& options) {
    return BuiltEngine(options);
}

BuiltEngine::BuiltEngine(const EngineOptions& options) {
    using enum EngineSystemKind;
    const EngineSystemSet wanted = options.systems;
    engine_.provide(options.prefs);
    engine_.provide(options.jobs);
    if (wanted.contains(Audio)) {
        audio_ = std::make_unique<AudioSystem>(options.audio, options.sounds);
        engine_.addSystem(*audio_);
    }
    if (wanted.contains(Physics)) {
        physics_ = std::make_unique<PhysicsSystem>();
        engine_.addSystem(*physics_);
    }
    if (wanted.contains(Animation)) {
        animation_ = std::make_unique<AnimationSystem>(options.assets);
        engine_.addSystem(*animation_);
    }
    if (wanted.contains(Navigation)) {
        navigation_ = std::make_unique<NavigationSystem>();
        engine_.addSystem(*navigation_);
    }
    if (wanted.contains(Input)) {
        input_ = options.inputMapData.inputs.empty()
                     ? std::make_unique<InputSystem>()
                     : std::make_unique<InputSystem>(options.inputMapData);
        // A failed load only sets failed_; the build goes on, so callers have to check failed().
        if (!options.inputMap.empty() && !input_->loadMap(options.inputMap.string())) {
            failed_ = true;
        }
        if (!options.bindings.empty()) {
            // Must follow loadMap: the player's bindings are given the map in use at this point,
            // and the map they load then replaces it.
            bindings_ = std::make_unique<UserBindings>(options.bindings, input_->state().map());
            input_->setMap(bindings_->load());
            engine_.provide(bindings_.get());
        }
        engine_.addSystem(*input_);
    }
    if (wanted.contains(Ui)) {
        ui_ = std::make_unique<UiSystem>();
        engine_.addSystem(*ui_);
        // Without an input system the UI is still added, just not linked to pointer input.
        if (input_) {
            input_->setPointerDispatcher(ui_.get());
        }
    }
    // Headless too: particles, trails and the main camera work without a window.
    if (wanted.contains(Render)) {
        render_ = std::make_unique<RenderSystem>(options.textures.string());
        engine_.addSystem(*render_);
    }
    // Both are dereferenced below, so settings without prefs create no outside services.
    if (options.outsideServices && options.prefs) {
        outsideServices_ = std::make_unique<LocalServices>(*options.prefs, *options.outsideServices,
                                                           options.links);
        outsideServices_->install();
    }
}

// Defined here because the header only forward-declares the system types, and unique_ptr needs
// them complete to delete them.
BuiltEngine::~BuiltEngine() = default;

}  // namespace rf
