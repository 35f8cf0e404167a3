// Animator controllers: the description of an animated object's state machine, loaded from a
// JSON file. It names the parameters the game sets, the layers, each layer's states (a
// procedural clip with a length, speed, loop flag, pose kind and animation events) and the
// transitions between them. A loaded controller is immutable and shared by every AnimatorRuntime
// that runs it (std::shared_ptr<const AnimatorController>). The file format is described at the
// bottom of this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/procedural_pose.h"
#include "platform/core/data_error.h"
#include "platform/core/math.h"

namespace rf {

// FNV-1a 32-bit hash of a state, layer or parameter name, for quick comparisons.
constexpr uint32_t animatorNameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (const char c : name) {
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return h;
}

enum class AnimatorParameterKind : uint8_t { Float, Int, Bool, Trigger };
const char* animatorParameterKindName(AnimatorParameterKind kind);

// A named value the game sets and transitions test.
struct AnimatorParameter {
    std::string name;
    uint32_t nameHash = 0;
    AnimatorParameterKind kind = AnimatorParameterKind::Float;
    float defaultFloat = 0;    // starting value of a Float parameter
    int defaultInt = 0;        // starting value of an Int parameter
    bool defaultBool = false;  // starting value of a Bool parameter; triggers start clear
};

enum class EventArgumentKind : uint8_t { None, Int, Float, Bool, String };

// An animation event: at `time` in its state's clip, call the operation by name.
struct AnimationEventDesc {
    float time = 0;          // normalised clip time, 0..1 (the file gives seconds)
    uint32_t operation = 0;  // index into AnimatorController::operationNames
    EventArgumentKind argumentKind = EventArgumentKind::None;
    int intArgument = 0;
    float floatArgument = 0;
    bool boolArgument = false;
    std::string stringArgument;
};

enum class ConditionKind : uint8_t {
    FloatGreater,
    FloatLess,
    IntEquals,
    IntNotEquals,
    IntGreater,
    IntLess,
    BoolTrue,
    BoolFalse,
    TriggerSet,
};

// One test of a parameter; a transition fires only when all of its conditions hold.
struct TransitionCondition {
    ConditionKind kind = ConditionKind::BoolTrue;
    int parameter = 0;     // index into AnimatorController::parameters
    float floatValue = 0;  // threshold of FloatGreater / FloatLess (strict)
    int intValue = 0;      // operand of the Int kinds
};

// A move from one state (or from any state) to another.
struct AnimatorTransition {
    int to = 0;                // destination state index in the layer
    bool hasExitTime = false;  // waits for the source clip to reach exitTime
    float exitTime = 0;        // normalised time of the current state, >= 0
    float duration = 0;        // blend length in seconds, >= 0
    bool toSelf = false;       // any-state only: may restart the state that is current
    std::vector<TransitionCondition> conditions;
};

// One state of a layer: a procedural clip and the transitions that leave it.
struct AnimatorState {
    std::string name;
    uint32_t nameHash = 0;
    float length = 1;   // clip length in seconds at speed 1, > 0
    float speed = 1;    // playback rate multiplier, >= 0
    bool loop = false;  // a looping clip wraps; a held one keeps counting past 1 on its last pose
    PoseKind pose = PoseKind::None;
    Vec3 rootVelocity;       // root motion in the object's local frame, units per clip second
    float rootTurnRate = 0;  // root yaw, degrees per clip second (left-hand rule about +Y)
    std::vector<AnimationEventDesc> events;       // sorted by time
    std::vector<AnimatorTransition> transitions;  // in priority order
};

// A state machine with its own current state; layers above layer 0 override it by weight.
struct AnimatorLayer {
    std::string name;
    uint32_t nameHash = 0;
    float defaultWeight = 1;  // 0..1; layer 0 always plays at full weight
    int defaultState = 0;     // index into states
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tested before the current state's
};

struct AnimatorController {
    std::string sourceName;  // the file it was loaded from, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;  // at least one
    // Every distinct event operation name, indexed by AnimationEventDesc::operation, so a
    // caller can resolve them to its own message ids once per controller.
    std::vector<std::string> operationNames;

    // Index or -1.
    int findParameter(std::string_view name) const;
    int findLayer(std::string_view name) const;
    int findState(int layer, std::string_view name) const;
};

// A fault in a controller file: where it is and what was expected there.
using AnimatorLoadError = DataError;

// The controller, or null with the faults that rejected it; every fault is also logged as an
// error.
struct AnimatorControllerLoad {
    std::shared_ptr<const AnimatorController> controller;
    std::vector<AnimatorLoadError> errors;
};

AnimatorControllerLoad loadAnimatorController(const std::string& path);
// The same from text already in memory; `fileName` is used in the messages.
AnimatorControllerLoad parseAnimatorController(std::string_view json, std::string_view fileName);

}  // namespace rf

// File format
// -----------
// {
//   "parameters": [
//     {"name": "Speed", "type": "float", "default": 0.0},   "default" optional (0, false)
//     {"name": "Side", "type": "int", "default": 0},
//     {"name": "Aim", "type": "bool", "default": false},
//     {"name": "Inspect", "type": "trigger"}               no default: triggers start clear
//   ],
//   "layers": [                                            at least one
//     {
//       "name": "Base",
//       "weight": 1.0,                                     optional, 0..1, default 1
//       "default_state": "Idle",                           optional, default: the first state
//       "states": [                                        at least one, names unique per layer
//         {"name": "Reload Ammo Left",
//          "length": 2.0,                                  seconds, > 0, default 1
//          "speed": 1.0,                                   >= 0, default 1
//          "loop": false,                                  default false
//          "pose": "reload",                               a PoseKind name, default "none"
//          "root_velocity": [0, 0, 0],                     optional, units per clip second
//          "root_turn_rate": 0,                            optional, degrees per clip second
//          "events": [
//            {"time": 0.5, "operation": "FootStep"},       time in seconds, 0..length
//            {"time": 1.2, "operation": "CanJump", "int": 1}
//          ]}                                              at most one of "int", "float",
//       ],                                                 "bool", "string" as the argument
//       "transitions": [
//         {"from": "Reload Ammo Left", "to": "Idle",       "from": a state of this layer
//          "exit_time": 1.0,                               optional, normalised time >= 0
//          "duration": 0.1,                                seconds >= 0, default 0
//          "conditions": [...]},
//         {"from_any": true, "to": "Inspect",              instead of "from": from any state
//          "to_self": false,                               any-state only, default false
//          "conditions": [{"parameter": "Inspect", "test": "set"}]}
//       ]
//     }
//   ]
// }
// Conditions: {"parameter": NAME, "test": TEST, "value": V}; the test must suit the kind:
//   float: "greater" / "less" with a number value (strict comparisons)
//   int:   "equals" / "not_equals" / "greater" / "less" with an integer value
//   bool:  "true" / "false" (no value)
//   trigger: "set" (no value); the trigger is consumed when the transition fires
// A transition needs an exit time, a condition or both. Unknown keys are faults, so a misspelt
// key cannot be silently ignored; so are names of states or parameters that do not exist.
//
// Transition semantics (what the AnimatorRuntime does with this data):
// - Each update tests, in order, the layer's any-state transitions, then the current state's.
//   The first whose conditions hold and whose exit time has come fires. An exit time below 1 on
//   a looping state comes round on every loop (at exitTime, 1 + exitTime, ...); otherwise it is
//   reached once and stays reached.
// - An any-state transition does not fire into the state that is already current (or already
//   being blended to) unless "to_self" is set.
// - While a transition blends (for `duration` seconds of the animator's time), the source state
//   stays current and the destination is the "next" state; both clips advance and fire their
//   events. The destination becomes current when the blend ends (at once for duration 0). No
//   transition is tested during a blend. So a reload state with an exit-time transition back to
//   idle reads as current from the update after it is played until its blend back ends.
