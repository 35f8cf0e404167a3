// AnimationSystem: the animation area's part in the frame loop. It loads animator controllers
// from <assets>/animation/<name>.json (once each, shared by every animator naming them), keeps
// the enabled Animators and ClipPlayers, and in the engine's animation pass (after per-frame
// logic and due timed sequences, before late per-frame logic) advances, by the scaled frame time:
//   1. every enabled Animator on an active object, in the creation order of their objects: its
//      state machine, animation events, root-motion pass, IK pass and pose (see animator.h);
//   2. every playing ClipPlayer, in the same order;
//   3. the object tweens (see platform/tween/tween.h).
// At time scale 0 the frame time is 0 and the pass does nothing at all.
//
// The engine builder (platform/assembly/engine_builder.h) makes one from the assets folder
// (animationSystem() then finds it, and the Tween functions its tweens). Animation components work
// without one: nothing advances, and read-backs give neutral values.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/message.h"
#include "platform/tween/object_tweens.h"

namespace rf {

class Animator;
class ClipPlayer;

class AnimationSystem : public EngineSystem {
  public:
    // assetsDirectory: the folder whose animation/ subfolder holds the controller files.
    explicit AnimationSystem(std::filesystem::path assetsDirectory);
    // Leaves the running engine, taking its tweens back.
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    const std::filesystem::path& assetsDirectory() const { return assetsDirectory_; }

    // The controller of a name, loaded on first use and kept for the system's life; null for a
    // malformed name or a rejected file, whose faults are then copied into `errors` (if given)
    // on every call, and logged once, when the file is read.
    std::shared_ptr<const AnimatorController> controller(
        std::string_view name, std::vector<AnimatorLoadError>* errors = nullptr);
    // The message id of each of the controller's event operations (index: the operation),
    // resolved once per controller.
    const std::vector<MessageId>& operationIds(
        const std::shared_ptr<const AnimatorController>& controller);

    // An animation event between its animator's update and its delivery as a message.
    struct PendingEvent {
        MessageId message = 0;
        MessageArg arg;  // a string argument points into the controller
    };

    ObjectTweens& tweens() { return tweens_; }
    // Enabled components it advances (for tests and diagnostics).
    size_t animatorCount() const { return animators_.size(); }
    size_t clipPlayerCount() const { return clipPlayers_.size(); }

    FramePhases phases() const override { return {FramePhase::Animation}; }
    void run(FramePhase, float dtSeconds) override { animate(dtSeconds); }
    // Offers its tweens to the Tween functions.
    void attached(Engine& engine) override;
    void detached(Engine& engine) override;
    void animate(float dtSeconds);

  private:
    friend class Animator;
    friend class ClipPlayer;
    // Registries of enabled components, kept in the creation order of their objects; each
    // component leaves in its onDisable (destruction runs it too).
    void addAnimator(Animator& animator);
    void removeAnimator(Animator& animator);
    void addClipPlayer(ClipPlayer& player);
    void removeClipPlayer(ClipPlayer& player);

    // Scratch buffer of an animator's events between its update and their delivery.
    std::vector<PendingEvent>& pendingEvents() { return pendingEvents_; }

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct LoadedController {
        std::shared_ptr<const AnimatorController> controller;
        std::vector<AnimatorLoadError> errors;
    };

    std::filesystem::path assetsDirectory_;
    std::unordered_map<std::string, LoadedController, NameHash, std::equal_to<>> controllers_;
    // Keyed by the controller, which the entry keeps alive so the key is never reused.
    struct OperationTable {
        std::shared_ptr<const AnimatorController> controller;
        std::vector<MessageId> ids;
    };
    std::unordered_map<const AnimatorController*, OperationTable> operationIds_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<ClipPlayer>> clipPlayers_;
    // Copies of the registries for the pass, so that components may come and go during it.
    std::vector<Ref<Animator>> passAnimators_;
    std::vector<Ref<ClipPlayer>> passClipPlayers_;
    std::vector<PendingEvent> pendingEvents_;
    ObjectTweens tweens_;
};

// The running engine's animation system, or null.
AnimationSystem* animationSystem();

}  // namespace rf
