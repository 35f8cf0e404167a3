// AnimatorRuntime: the run-time state machine of one animated object. It runs a shared, immutable
// AnimatorController: holds the parameter values the game sets, each layer's current state and
// blend, advances them in update(), fires the states' animation events into a sink, and keeps
// the root-motion delta and the IK goals of the frame for the passes that follow it.
//
// Timing the game relies on (see also the bottom of animator_controller.h):
// - Parameter writes and play() take effect at the next update(); until then currentState()
//   still reports the old state. A trigger stays set until a transition consumes it or it is
//   reset, so a trigger set and reset before the update never fires.
// - update(dt) with dt <= 0 (time scale 0) changes nothing at all: no time passes, no
//   transition fires, a pending play() waits.
// - Each animation event fires once each time its clip passes its time, also when one update
//   spans several loops (once per loop crossed). The interval is inclusive at a state's entry,
//   so an event at time 0 fires on the first update of the state.
// - Faults (unknown parameter, state or layer, a parameter of another kind) log a warning once
//   per distinct fault and change nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/core/math.h"

namespace rf {

// One animation event as it fires.
struct AnimationEvent {
    int layer = 0;
    int state = 0;           // state index in the layer
    uint32_t operation = 0;  // index into AnimatorController::operationNames
    std::string_view operationName;
    EventArgumentKind argumentKind = EventArgumentKind::None;
    int intArgument = 0;
    float floatArgument = 0;
    bool boolArgument = false;
    std::string_view stringArgument;  // valid while the controller lives
};

// Receives the events of an update, in the order they happen within each layer.
class AnimationEventSink {
  public:
    virtual void onAnimationEvent(const AnimationEvent& event) = 0;

  protected:
    ~AnimationEventSink() = default;
};

// What a layer plays, as the game reads it back.
struct AnimatorStateInfo {
    int state = -1;  // index in the layer; -1 when there is none (nextState outside a blend)
    std::string_view name;
    uint32_t nameHash = 0;     // animatorNameHash(name)
    float normalizedTime = 0;  // the integer part counts completed loops; held clips count past 1
    float length = 0;          // clip seconds at speed 1
    float speed = 0;           // the state's playback rate
    bool loop = false;
    PoseKind pose = PoseKind::None;
};

// Root displacement of the last update, in the object's local frame, for a root-motion
// callback or for the animator's owner to apply when applyRootMotion() is on. Zero unless the
// states of layer 0 declare a root velocity or turn rate.
struct RootMotion {
    Vec3 deltaPosition;                     // units
    Quat deltaRotation = Quat::identity();  // a turn about +Y
    float dt = 0;                           // the frame time the update was given, seconds
};

// One limb's IK target, in world space.
struct IkGoal {
    Vec3 position;
    Quat rotation = Quat::identity();
    float positionWeight = 0;  // 0..1
    float rotationWeight = 0;  // 0..1
};

// The IK targets the game sets for a layer (in its IK pass), for whatever places the limbs.
struct IkGoals {
    IkGoal leftHand;
    IkGoal rightHand;
    Vec3 lookAtPosition;     // world space
    float lookAtWeight = 0;  // 0..1
};

class AnimatorRuntime {
  public:
    // The layer argument of play() that means "the first layer that has the state".
    static constexpr int kAnyLayer = -1;

    // A null controller (a rejected load) logs an error and gives an animator with one empty
    // state, so the object still answers every call.
    explicit AnimatorRuntime(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& controller() const { return *controller_; }
    const std::shared_ptr<const AnimatorController>& sharedController() const {
        return controller_;
    }

    // Parameters to their defaults, triggers clear, every layer in its default state at time 0,
    // layer weights to their defaults, IK goals cleared.
    void reset();

    // -- Parameters, by name or by the index that parameterIndex() resolves once.
    int parameterIndex(std::string_view name) const;  // -1 when absent, without a warning
    void setFloat(std::string_view name, float value);
    void setFloat(int parameter, float value);
    // Moves the float towards target with critically damped smoothing over dampTime seconds,
    // advanced by dt (the frame time): call once per frame.
    void setFloat(std::string_view name, float target, float dampTime, float dt);
    void setFloat(int parameter, float target, float dampTime, float dt);
    float getFloat(std::string_view name) const;
    float getFloat(int parameter) const;
    void setInt(std::string_view name, int value);
    void setInt(int parameter, int value);
    int getInt(std::string_view name) const;
    int getInt(int parameter) const;
    void setBool(std::string_view name, bool value);
    void setBool(int parameter, bool value);
    bool getBool(std::string_view name) const;
    bool getBool(int parameter) const;
    void setTrigger(std::string_view name);
    void setTrigger(int parameter);
    void resetTrigger(std::string_view name);
    void resetTrigger(int parameter);
    bool isTriggerSet(std::string_view name) const;
    bool isTriggerSet(int parameter) const;

    // -- Layers. Layer 0 always plays at full weight: its weight reads 1 and writes are ignored.
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int layerIndex(std::string_view name) const;   // -1 when absent, without a warning
    void setLayerWeight(int layer, float weight);  // clamped to [0, 1]
    float layerWeight(int layer) const;

    // -- Playback.
    // The state becomes current at the next update, from normalizedTime (values below 0 read
    // as 0), restarting it if it is already current and cancelling any blend of that layer.
    void play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Multiplies the frame time of every layer; >= 0 (negative reads as 0).
    void setSpeed(float speed);
    float speed() const { return speed_; }
    // A disabled animator ignores update(): no time passes, no events fire.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // -- Read back. An invalid layer logs a warning and reads as "no state".
    AnimatorStateInfo currentState(int layer) const;
    AnimatorStateInfo nextState(int layer) const;  // the blend's destination, or state -1
    bool isInTransition(int layer) const;
    float transitionProgress(int layer) const;  // 0..1 through the blend, 0 outside one
    bool isCurrentState(int layer, std::string_view name) const;

    // -- Root motion. On by default: the owner applies rootMotion() to the object unless a
    // root-motion callback takes the delta over.
    void setApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
    bool applyRootMotion() const { return applyRootMotion_; }
    const RootMotion& rootMotion() const { return rootMotion_; }

    // -- IK goals, set by the game, per layer.
    void setIkGoals(int layer, const IkGoals& goals);
    const IkGoals& ikGoals(int layer) const;

    // Advances every layer by dt × speed() seconds (dt: scaled frame time), firing events into
    // `events` (may be null). Allocates nothing.
    void update(float dt, AnimationEventSink* events);

  private:
    struct ParameterValue {
        float floatValue = 0;
        float dampVelocity = 0;  // carried between damped setFloat calls
        int intValue = 0;
        bool boolValue = false;  // also a trigger's "set"
    };
    struct Playback {
        int state = 0;
        double time = 0;    // normalised; double so long-looping states keep their precision
        bool fresh = true;  // entered and not yet advanced: events at its time still fire
    };
    struct LayerRuntime {
        Playback current;
        Playback next;
        bool inTransition = false;
        double blendDuration = 0;  // seconds
        double blendElapsed = 0;   // seconds
        float weight = 1;
        int pendingState = -1;
        double pendingTime = 0;
        IkGoals ik;
    };

    int checkedParameter(std::string_view name) const;
    bool checkKind(int parameter, AnimatorParameterKind kind) const;
    bool checkLayer(int layer) const;
    AnimatorStateInfo stateInfo(int layer, const Playback& p) const;
    bool conditionsHold(const std::vector<TransitionCondition>& conditions) const;
    double secondsUntilOpen(const AnimatorTransition& t, const Playback& p, const AnimatorState& s,
                            double& gate) const;
    void startTransition(LayerRuntime& rt, const AnimatorTransition& t);
    void advanceLayer(int layer, double seconds, AnimationEventSink* events);
    void advancePlayback(int layer, Playback& p, double seconds, double endTime, float rootWeight,
                         AnimationEventSink* events);
    void fireEvents(int layer, const Playback& p, double endTime, AnimationEventSink* events) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> parameters_;
    std::vector<LayerRuntime> layers_;
    float speed_ = 1;
    bool enabled_ = true;
    bool applyRootMotion_ = true;
    RootMotion rootMotion_;
    float rootYaw_ = 0;  // degrees accumulated during an update
};

}  // namespace rf
