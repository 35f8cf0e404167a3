// Animator: the component that animates its scene object. It runs the animator controller named
// by `controller` (assets/animation/<name>.json): the game sets parameters and plays states, and
// once per frame, in the animation pass (after per-frame logic and due timed sequences, before
// late per-frame logic), the installed AnimationSystem advances it by the scaled frame time and
//   1. delivers the animation events its clips passed as by-name messages to the components of
//      this object (disabled ones too, as every by-name message), in the order they happened;
//   2. runs the root-motion pass: every enabled component of the object that overrides
//      onAnimatorMove() is called, and then takes the root motion over; without one the frame's
//      root displacement moves this object when `applyRootMotion` is on;
//   3. runs the IK pass: onAnimatorIk(layer) on the enabled components of the object, for each
//      layer in order; the IK setters below write the goals of the layer whose pass runs;
//   4. shows the procedural pose on the rig parts under the object (see rig_binding.h).
// A disabled animator, or one on an inactive object, does none of this and keeps its state. At
// time scale 0 (frame time 0) nothing advances and no pass runs.
//
// Timing the game relies on: parameter writes and play() take effect at the next animation
// pass, so a state played in this frame reads as current only after that pass, and stays current
// until its transition out ends. A trigger stays set until a transition consumes it or it is
// reset. Without an installed system, or without a controller, the calls are accepted and the
// read-backs give neutral values (0, false, no state).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator_controller_ref.h"
#include "platform/animation/animator_runtime.h"
#include "platform/animation/rig_binding.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace rf {

// The limbs an IK goal can be set for.
enum class IkLimb : uint8_t { LeftHand, RightHand };

class Animator : public Component {
  public:
    // The layer argument of play() that means "the first layer that has the state".
    static constexpr int kAnyLayer = AnimatorRuntime::kAnyLayer;

    AnimatorControllerRef controller;  // the controller name; none plays nothing
    bool applyRootMotion = true;       // move the object by the root displacement of its clips
    float speed = 1;                   // playback rate of every layer, >= 0 (negative reads 0)

    // -- Parameters by name. An unknown name or one of another kind logs a warning once and
    // changes nothing (reads give 0 / false).
    void setFloat(std::string_view name, float value);
    // Moves the float towards `target` with critically damped smoothing over dampTime seconds,
    // advanced by deltaTime (pass the frame time): call it once per frame.
    void setFloat(std::string_view name, float target, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    void setInt(std::string_view name, int value);
    int getInt(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // -- Layers: by index; layerIndex() finds one by name (-1 when absent). Layer 0 always plays
    // at full weight.
    int layerCount() const;
    int layerIndex(std::string_view name) const;
    void setLayerWeight(int layer, float weight);  // clamped to [0, 1]
    float layerWeight(int layer) const;

    // -- Playback. The state starts at the next pass from normalizedTime (0 = its beginning),
    // restarting it when it is already current; on kAnyLayer the first layer that has it.
    void play(std::string_view state);
    void play(std::string_view state, int layer, float normalizedTime = 0);
    bool currentStateIs(int layer, std::string_view name) const;
    // Name, normalised time (whole loops in the integer part) and clip length of the state the
    // layer plays; state -1 and an empty name when there is none.
    AnimatorStateInfo currentStateInfo(int layer) const;
    // The destination of the layer's blend, or state -1 outside one.
    AnimatorStateInfo nextStateInfo(int layer) const;
    bool isInTransition(int layer) const;

    // -- Root motion of the last pass, for onAnimatorMove(): the displacement in world units and
    // directions, and the turn about the object's own up axis (apply it as rotation() *
    // deltaRotation()). Zero when the states declare no root motion.
    Vec3 deltaPosition() const;
    Quat deltaRotation() const;

    // -- IK goals (world space), normally set inside onAnimatorIk(layer); outside an IK pass they
    // go to layer 0. Weights are clamped to [0, 1]. Goals stay until changed.
    void setIkPosition(IkLimb limb, Vec3 position);
    void setIkPositionWeight(IkLimb limb, float weight);
    void setIkRotation(IkLimb limb, Quat rotation);
    void setIkRotationWeight(IkLimb limb, float weight);
    void setLookAtPosition(Vec3 position);
    void setLookAtWeight(float weight);
    const IkGoals& ikGoals(int layer) const;

    // The state machine, once the animator has been created with a controller; null before or
    // without one.
    const AnimatorRuntime* runtime() const { return runtime_.get(); }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<Animator>& t);

  private:
    friend class AnimationSystem;
    // Builds the state machine for the controller, keeping it when the controller is the same.
    void refreshRuntime();
    // One animation pass (steps 1-4 above); the system calls it only with dt > 0. Each step
    // returns false when a callback stopped the animator (disabled, deactivated, destroyed).
    void runPass(float dt, AnimationSystem& system);
    bool deliverEvents(const std::vector<AnimationSystem::PendingEvent>& events);
    bool rootMotionPass();
    bool ikPass();
    bool stillAnimating() const;
    template <typename Edit>
    void editIk(Edit&& edit);

    std::unique_ptr<AnimatorRuntime> runtime_;
    RigBinding rig_;
    int ikLayer_ = 0;  // the layer whose IK pass runs, else 0
};

}  // namespace rf
