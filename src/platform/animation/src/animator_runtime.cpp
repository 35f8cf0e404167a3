/*
 * Plays an animator controller: it holds the parameter values and each layer's playback, and moves
 * them through time. Callers set parameters or request a state with play(), then update() takes
 * the layers in index order, and each one picks transitions, runs fades and fires events, with
 * layer 0 also adding up root motion. Parameters are shared, so a trigger used up by one layer is
 * already clear when the next layer tests it. State time is normalised, 1 being one pass through
 * the state, and keeps growing past 1 when a state loops.
 */
#include "platform/animation/animator_runtime.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.h"

namespace rf {
namespace {

// Waits are compared with a strict less-than against this starting value, so a transition that
// reports it can't be chosen.
constexpr double kNever = std::numeric_limits<double>::infinity();
// Transitions that fire without time passing in between; more than this is a cycle in the data.
constexpr int kMaxInstantTransitions = 32;

// ikGoals() returns a reference, so a bad layer index needs an object that outlives the call.
const IkGoals kNoIkGoals{};

// Stands in for a missing controller: one layer holding one still state, so the animator
// answers every call and poses nothing.
std::shared_ptr<const AnimatorController> orEmpty(
    std::shared_ptr<const AnimatorController> controller) {
    if (controller) {
        return controller;
    }
    logError("Animator: created without a controller; it will play an empty state");
    auto empty = std::make_shared<AnimatorController>();
    empty->sourceName = "(no controller)";
    AnimatorLayer& layer = empty->layers.emplace_back();
    layer.name = "Base";
    layer.nameHash = animatorNameHash(layer.name);
    AnimatorState& state = layer.states.emplace_back();
    state.name = "Empty";
    state.nameHash = animatorNameHash(state.name);
    return empty;
}

}  // namespace

// The sizes are read from controller_, not from the argument, which may be null and has been moved
// from. This needs controller_ to be declared before the two vectors in the class, since
// declaration order decides initialisation order.
AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorController> controller)
    : controller_(orEmpty(std::move(controller))),
      parameters_(controller_->parameters.size()),
      layers_(controller_->layers.size()) {
    reset();
}

// Puts parameters and layers back to the controller's defaults and clears root motion. Speed and
// the enabled flag are left as they are.
void AnimatorRuntime::reset() {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        const AnimatorParameter& desc = controller_->parameters[i];
        // The second value is the damping velocity, so a smoothed float starts again from rest.
        parameters_[i] = {desc.defaultFloat, 0, desc.defaultInt, desc.defaultBool};
    }
    for (size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& desc = controller_->layers[i];
        LayerRuntime& rt = layers_[i];
        rt = LayerRuntime{};
        rt.current.state = desc.defaultState;
        // Layer 0 is the base and runs at full weight whatever its data says; setLayerWeight()
        // keeps to the same rule.
        rt.weight = i == 0 ? 1.0f : desc.defaultWeight;
    }
    rootMotion_ = RootMotion{};
}

// -- Parameters ------------------------------------------------------------------------------

int AnimatorRuntime::parameterIndex(std::string_view name) const {
    return controller_->findParameter(name);
}

// Lookup behind the accessors that take a name. It warns on a miss, where parameterIndex() stays
// silent, and the negative index makes setters do nothing and getters return zero or false.
int AnimatorRuntime::checkedParameter(std::string_view name) const {
    const int index = controller_->findParameter(name);
    if (index < 0) {
        logWarningOnce("Animator (" + controller_->sourceName + "): no parameter named '" +
                       std::string(name) + "'");
    }
    return index;
}

// Guards the accessors that take an index. The range test has to come first, because the index is
// then used on the controller's parameter list.
bool AnimatorRuntime::checkKind(int parameter, AnimatorParameterKind kind) const {
    if (parameter < 0 || parameter >= static_cast<int>(parameters_.size())) {
        logWarningOnce("Animator (" + controller_->sourceName + "): no parameter with index " +
                       std::to_string(parameter));
        return false;
    }
    const AnimatorParameter& desc = controller_->parameters[parameter];
    if (desc.kind != kind) {
        logWarningOnce("Animator (" + controller_->sourceName + "): parameter '" + desc.name +
                       "' is a " + animatorParameterKindName(desc.kind) + ", not a " +
                       animatorParameterKindName(kind));
        return false;
    }
    return true;
}

void AnimatorRuntime::setFloat(std::string_view name, float value) {
    if (const int i = checkedParameter(name); i >= 0) {
        setFloat(i, value);
    }
}
void AnimatorRuntime::setFloat(int parameter, float value) {
    if (checkKind(parameter, AnimatorParameterKind::Float)) {
        parameters_[parameter].floatValue = value;
    }
}
void AnimatorRuntime::setFloat(std::string_view name, float target, float dampTime, float dt) {
    if (const int i = checkedParameter(name); i >= 0) {
        setFloat(i, target, dampTime, dt);
    }
}
// Moves the value one step of dt towards target instead of setting it, so it has to be called
// repeatedly to get there. The velocity is kept with the parameter between calls, and the plain
// setFloat() does not change it.
void AnimatorRuntime::setFloat(int parameter, float target, float dampTime, float dt) {
    if (checkKind(parameter, AnimatorParameterKind::Float)) {
        ParameterValue& v = parameters_[parameter];
        v.floatValue = smoothDamp(v.floatValue, target, v.dampVelocity, dampTime, dt);
    }
}
float AnimatorRuntime::getFloat(std::string_view name) const {
    const int i = checkedParameter(name);
    return i >= 0 ? getFloat(i) : 0.0f;
}
float AnimatorRuntime::getFloat(int parameter) const {
    return checkKind(parameter, AnimatorParameterKind::Float) ? parameters_[parameter].floatValue
                                                              : 0.0f;
}

void AnimatorRuntime::setInt(std::string_view name, int value) {
    if (const int i = checkedParameter(name); i >= 0) {
        setInt(i, value);
    }
}
void AnimatorRuntime::setInt(int parameter, int value) {
    if (checkKind(parameter, AnimatorParameterKind::Int)) {
        parameters_[parameter].intValue = value;
    }
}
int AnimatorRuntime::getInt(std::string_view name) const {
    const int i = checkedParameter(name);
    return i >= 0 ? getInt(i) : 0;
}
int AnimatorRuntime::getInt(int parameter) const {
    return checkKind(parameter, AnimatorParameterKind::Int) ? parameters_[parameter].intValue : 0;
}

void AnimatorRuntime::setBool(std::string_view name, bool value) {
    if (const int i = checkedParameter(name); i >= 0) {
        setBool(i, value);
    }
}
void AnimatorRuntime::setBool(int parameter, bool value) {
    if (checkKind(parameter, AnimatorParameterKind::Bool)) {
        parameters_[parameter].boolValue = value;
    }
}
bool AnimatorRuntime::getBool(std::string_view name) const {
    const int i = checkedParameter(name);
    return i >= 0 && getBool(i);
}
bool AnimatorRuntime::getBool(int parameter) const {
    return checkKind(parameter, AnimatorParameterKind::Bool) && parameters_[parameter].boolValue;
}

void AnimatorRuntime::setTrigger(std::string_view name) {
    if (const int i = checkedParameter(name); i >= 0) {
        setTrigger(i);
    }
}
// A trigger shares boolValue with bools but differs in how it ends: it stays set until a
// transition that tests it starts, or until resetTrigger() or reset() clears it.
void AnimatorRuntime::setTrigger(int parameter) {
    if (checkKind(parameter, AnimatorParameterKind::Trigger)) {
        parameters_[parameter].boolValue = true;
    }
}
void AnimatorRuntime::resetTrigger(std::string_view name) {
    if (const int i = checkedParameter(name); i >= 0) {
        resetTrigger(i);
    }
}
void AnimatorRuntime::resetTrigger(int parameter) {
    if (checkKind(parameter, AnimatorParameterKind::Trigger)) {
        parameters_[parameter].boolValue = false;
    }
}
bool AnimatorRuntime::isTriggerSet(std::string_view name) const {
    const int i = checkedParameter(name);
    return i >= 0 && isTriggerSet(i);
}
bool AnimatorRuntime::isTriggerSet(int parameter) const {
    return checkKind(parameter, AnimatorParameterKind::Trigger) && parameters_[parameter].boolValue;
}

// -- Layers and playback ---------------------------------------------------------------------

bool AnimatorRuntime::checkLayer(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        logWarningOnce("Animator (" + controller_->sourceName + "): no layer with index " +
                       std::to_string(layer));
        return false;
    }
    return true;
}

int AnimatorRuntime::layerIndex(std::string_view name) const {
    return controller_->findLayer(name);
}

// Clamps to 0..1. A call for layer 0 is ignored without a warning, as that layer stays at 1.
void AnimatorRuntime::setLayerWeight(int layer, float weight) {
    if (checkLayer(layer) && layer > 0) {
        layers_[layer].weight = clamp01(weight);
    }
}

float AnimatorRuntime::layerWeight(int layer) const {
    return checkLayer(layer) ? layers_[layer].weight : 0.0f;
}

// Only records the request; advanceLayer() applies it on the next update that has time to spend.
// Until then currentState() reports the old state, and a second call for the same layer replaces
// the first. With kAnyLayer the lowest layer that has the state is used.
void AnimatorRuntime::play(std::string_view state, int layer, float normalizedTime) {
    int target = layer;
    int stateIndex = -1;
    if (layer == kAnyLayer) {
        for (target = 0; target < layerCount(); ++target) {
            stateIndex = controller_->findState(target, state);
            if (stateIndex >= 0) {
                break;
            }
        }
    } else if (checkLayer(layer)) {
        stateIndex = controller_->findState(layer, state);
    } else {
        return;
    }
    if (stateIndex < 0) {
        logWarningOnce(
            "Animator (" + controller_->sourceName + "): cannot play '" + std::string(state) +
            "': no such state on " +
            (layer == kAnyLayer ? std::string("any layer") : "layer " + std::to_string(layer)));
        return;
    }
    layers_[target].pendingState = stateIndex;
    // A negative time becomes 0, and so does NaN, since fmax returns its other operand.
    layers_[target].pendingTime = std::fmax(0.0f, normalizedTime);
}

// Playback can't run backwards: a negative or NaN speed becomes 0, at which update() moves
// nothing.
void AnimatorRuntime::setSpeed(float speed) {
    speed_ = std::fmax(0.0f, speed);
}

AnimatorStateInfo AnimatorRuntime::stateInfo(int layer, const Playback& p) const {
    const AnimatorState& s = controller_->layers[layer].states[p.state];
    AnimatorStateInfo info;
    info.state = p.state;
    info.name = s.name;
    info.nameHash = s.nameHash;
    // Not wrapped for loops: 2.25 means a quarter of the way through the third pass.
    info.normalizedTime = static_cast<float>(p.time);
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    info.pose = s.pose;
    return info;
}

AnimatorStateInfo AnimatorRuntime::currentState(int layer) const {
    return checkLayer(layer) ? stateInfo(layer, layers_[layer].current) : AnimatorStateInfo{};
}

AnimatorStateInfo AnimatorRuntime::nextState(int layer) const {
    if (!checkLayer(layer) || !layers_[layer].inTransition) {
        return AnimatorStateInfo{};
    }
    return stateInfo(layer, layers_[layer].next);
}

bool AnimatorRuntime::isInTransition(int layer) const {
    return checkLayer(layer) && layers_[layer].inTransition;
}

float AnimatorRuntime::transitionProgress(int layer) const {
    if (!checkLayer(layer) || !layers_[layer].inTransition) {
        return 0.0f;
    }
    const LayerRuntime& rt = layers_[layer];
    // The divisor is above zero during a fade, because startTransition() switches at once for
    // durations of zero or less. With 0.05 s elapsed of 0.2 s the result is 0.25.
    return clamp01(static_cast<float>(rt.blendElapsed / rt.blendDuration));
}

bool AnimatorRuntime::isCurrentState(int layer, std::string_view name) const {
    if (!checkLayer(layer)) {
        return false;
    }
    const AnimatorState& s = controller_->layers[layer].states[layers_[layer].current.state];
    // During a fade this tests the state being left, not the one coming in. The hash rejects most
    // mismatches cheaply and the name comparison settles collisions.
    return s.nameHash == animatorNameHash(name) && s.name == name;
}

void AnimatorRuntime::setIkGoals(int layer, const IkGoals& goals) {
    if (checkLayer(layer)) {
        layers_[layer].ik = goals;
    }
}

const IkGoals& AnimatorRuntime::ikGoals(int layer) const {
    return checkLayer(layer) ? layers_[layer].ik : kNoIkGoals;
}

// -- Update ----------------------------------------------------------------------------------

bool AnimatorRuntime::conditionsHold(const std::vector<TransitionCondition>& conditions) const {
    // All conditions must hold, and an empty list counts as holding, which leaves such a
    // transition to its exit time alone. Each condition's parameter must be a valid index, as it
    // is used directly.
    for (const TransitionCondition& c : conditions) {
        const ParameterValue& v = parameters_[c.parameter];
        bool holds = false;
        switch (c.kind) {
            case ConditionKind::FloatGreater:
                holds = v.floatValue > c.floatValue;
                break;
            case ConditionKind::FloatLess:
                holds = v.floatValue < c.floatValue;
                break;
            case ConditionKind::IntEquals:
                holds = v.intValue == c.intValue;
                break;
            case ConditionKind::IntNotEquals:
                holds = v.intValue != c.intValue;
                break;
            case ConditionKind::IntGreater:
                holds = v.intValue > c.intValue;
                break;
            case ConditionKind::IntLess:
                holds = v.intValue < c.intValue;
                break;
            case ConditionKind::BoolTrue:
            // Testing a trigger does not clear it, so several transitions can look at the same
            // one; startTransition() clears it for the one chosen.
            case ConditionKind::TriggerSet:
                holds = v.boolValue;
                break;
            case ConditionKind::BoolFalse:
                holds = !v.boolValue;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Seconds of layer time until the transition may fire from playback p: 0 when it may fire
// now, kNever when it cannot during this state. `gate` receives the normalised time it opens at.
double AnimatorRuntime::secondsUntilOpen(const AnimatorTransition& t, const Playback& p,
                                         const AnimatorState& s, double& gate) const {
    gate = p.time;
    // Passing time changes no parameter, so conditions that fail now rule the transition out
    // however long the wait.
    if (!conditionsHold(t.conditions)) {
        return kNever;
    }
    if (!t.hasExitTime) {
        return 0.0;
    }
    double exit = t.exitTime;
    if (s.loop && t.exitTime < 1.0f) {
        // Comes round every loop: the next exitTime + k not yet passed (reached counts at entry).
        const double k = p.fresh ? std::ceil(p.time - exit) : std::floor(p.time - exit) + 1.0;
        exit += std::fmax(0.0, k);
    }
    // Without looping, or with an exit time of 1 or more, the gate stays open once reached.
    if (exit <= p.time) {
        return 0.0;
    }
    const double normalisedPerSecond = static_cast<double>(s.speed) / s.length;
    // A state that stands still can't reach an exit ahead of it. The negated comparison also
    // catches NaN.
    if (!(normalisedPerSecond > 0.0)) {
        return kNever;
    }
    gate = exit;
    // At speed 2 and length 4 the state covers 0.5 per second, so going from 0.25 to 0.75 takes 1
    // second.
    return (exit - p.time) / normalisedPerSecond;
}

// Uses up the triggers of this transition only, then either switches at once or sets up a fade.
// The destination starts at time 0 and fresh, which lets events placed at 0 fire.
void AnimatorRuntime::startTransition(LayerRuntime& rt, const AnimatorTransition& t) {
    for (const TransitionCondition& c : t.conditions) {
        if (c.kind == ConditionKind::TriggerSet) {
            parameters_[c.parameter].boolValue = false;
        }
    }
    const Playback destination{t.to, 0.0, true};
    if (t.duration <= 0.0f) {
        rt.current = destination;
        rt.inTransition = false;
        return;
    }
    rt.next = destination;
    rt.inTransition = true;
    rt.blendDuration = t.duration;
    rt.blendElapsed = 0;
}

// Must run before the playback's time is moved, since p.time is the start of the span being
// covered.
void AnimatorRuntime::fireEvents(int layer, const Playback& p, double endTime,
                                 AnimationEventSink* events) const {
    const AnimatorState& s = controller_->layers[layer].states[p.state];
    if (events == nullptr || s.events.empty()) {
        return;
    }
    AnimationEvent fired;
    fired.layer = layer;
    fired.state = p.state;
    const auto fire = [&](const AnimationEventDesc& e) {
        fired.operation = e.operation;
        fired.operationName = controller_->operationNames[e.operation];
        fired.argumentKind = e.argumentKind;
        fired.intArgument = e.intArgument;
        fired.floatArgument = e.floatArgument;
        fired.boolArgument = e.boolArgument;
        fired.stringArgument = e.stringArgument;
        events->onAnimationEvent(fired);
    };
    const auto inside = [&](double at) {
        // The start is excluded unless the playback is fresh, and the end is included. An event
        // that falls exactly between two steps therefore fires once, in the earlier step.
        return (at > p.time || (p.fresh && at == p.time)) && at <= endTime;
    };
    // Each event is tested once against the unwrapped time, so nothing fires again after the end
    // is passed.
    if (!s.loop) {
        for (const AnimationEventDesc& e : s.events) {
            if (inside(e.time)) {
                fire(e);
            }
        }
        return;
    }
    // One pass per loop crossed, in time order.
    for (double pass = std::floor(p.time); pass <= std::floor(endTime); pass += 1.0) {
        // Going from 0.9 to 2.1 with an event at 0.5 tests 0.5, 1.5 and 2.5 over passes 0 to 2,
        // and only 1.5 fires.
        for (const AnimationEventDesc& e : s.events) {
            if (inside(pass + e.time)) {
                fire(e);
            }
        }
    }
}

// Advances p by `seconds` of layer time to normalised endTime, firing its events and adding its
// root motion (layer 0 only) scaled by rootWeight.
void AnimatorRuntime::advancePlayback(int layer, Playback& p, double seconds, double endTime,
                                      float rootWeight, AnimationEventSink* events) {
    // Events come first because they need the old time and the fresh flag, both overwritten below.
    fireEvents(layer, p, endTime, events);
    if (layer == 0) {
        const AnimatorState& s = controller_->layers[0].states[p.state];
        // A step of 0.1 s at speed 2 and weight 0.25 counts as 0.05 s of movement. The two weights
        // used in a fade add up to 1, so the root motion is a mix of both states.
        const float clipSeconds = static_cast<float>(seconds) * s.speed * rootWeight;
        rootMotion_.deltaPosition += s.rootVelocity * clipSeconds;
        rootYaw_ += s.rootTurnRate * clipSeconds;
    }
    p.time = endTime;
    p.fresh = false;
}

void AnimatorRuntime::advanceLayer(int layer, double seconds, AnimationEventSink* events) {
    const AnimatorLayer& desc = controller_->layers[layer];
    LayerRuntime& rt = layers_[layer];
    // A request from play() cuts off a running fade. Clearing the index makes it apply once, and
    // the fresh flag lets events exactly at the requested time fire.
    if (rt.pendingState >= 0) {
        rt.current = Playback{rt.pendingState, rt.pendingTime, true};
        rt.inTransition = false;
        rt.pendingState = -1;
    }
    const auto advance = [&](Playback& p, double s, float rootWeight) {
        // Turns seconds into normalised time: 0.5 s at speed 1 in a state of length 2 adds 0.25.
        const AnimatorState& st = desc.states[p.state];
        advancePlayback(layer, p, s, p.time + s * st.speed / st.length, rootWeight, events);
    };
    // The loop spends this time piece by piece, so one long update can pass through several states
    // and fades.
    double remaining = seconds;
    int instant = 0;
    while (true) {
        // No transition is considered until the fade is over, so only play() or reset() can cut it
        // short. A trigger set meanwhile stays set unless another layer uses it.
        if (rt.inTransition) {
            const double left = rt.blendDuration - rt.blendElapsed;
            const double step = std::fmin(remaining, left);
            // Taken before blendElapsed grows, so the whole step uses the weight at its start.
            // With 0.1 s elapsed of 0.4 s, the incoming state gets 0.25 and the outgoing one 0.75.
            const float w = static_cast<float>(rt.blendElapsed / rt.blendDuration);
            advance(rt.current, step, 1.0f - w);
            advance(rt.next, step, w);
            // When the time left equals the rest of the fade, the fade ends in this step and the
            // loop goes round with nothing remaining, so a transition that is already open can
            // still start.
            if (remaining < left) {
                rt.blendElapsed += remaining;
                return;
            }
            remaining -= left;
            // The incoming state keeps the time it gained during the fade and plays on from there.
            rt.current = rt.next;
            rt.inTransition = false;
            instant = 0;
            continue;
        }
        // The earliest transition to open within the remaining time; ties go to the first.
        const AnimatorState& state = desc.states[rt.current.state];
        const AnimatorTransition* chosen = nullptr;
        double wait = kNever;
        double gate = 0;
        const auto consider = [&](const AnimatorTransition& t) {
            double at = 0;
            const double s = secondsUntilOpen(t, rt.current, state, at);
            // The strict comparison keeps the earlier candidate on a tie. Any-state transitions
            // are offered first, so they win over the state's own.
            if (s < wait) {
                wait = s;
                gate = at;
                chosen = &t;
            }
        };
        for (const AnimatorTransition& t : desc.anyStateTransitions) {
            // Without this test, a condition that stays true would keep restarting the state it
            // leads to.
            if (t.to != rt.current.state || t.toSelf) {
                consider(t);
            }
        }
        for (const AnimatorTransition& t : state.transitions) {
            consider(t);
        }
        // A wait equal to the remaining time still fires in this update.
        if (chosen == nullptr || wait > remaining) {
            if (remaining > 0.0) {
                advance(rt.current, remaining, 1.0f);
            }
            return;
        }
        // Passes the gate itself as the end time instead of using advance(), where converting to
        // seconds and back could round to just beside it.
        if (wait > 0.0) {
            // Land exactly on the exit time, so the clip's events up to it fire before it leaves.
            advancePlayback(layer, rt.current, wait, gate, 1.0f, events);
            remaining -= wait;
            instant = 0;
        } else if (++instant > kMaxInstantTransitions) {
            // Gives up the rest of this layer's time for this update. The count restarts whenever
            // a wait or a finished fade takes place, so a long chain spread over time is not
            // stopped.
            logWarningOnce("Animator (" + controller_->sourceName + "): layer '" + desc.name +
                           "' keeps changing state without time passing; check its transitions");
            return;
        }
        startTransition(rt, *chosen);
    }
}

void AnimatorRuntime::update(float dt, AnimationEventSink* events) {
    // Cleared before the early return, so an update that moves nothing reports no movement instead
    // of repeating the last step's.
    rootMotion_ = RootMotion{};
    rootMotion_.dt = dt;
    rootYaw_ = 0;
    const double seconds = static_cast<double>(dt) * speed_;
    // Also catches NaN. A pending play() request stays queued through such updates.
    if (!enabled_ || !(seconds > 0.0)) {
        return;
    }
    for (int layer = 0; layer < layerCount(); ++layer) {
        advanceLayer(layer, seconds, events);
    }
    // Turning is summed as a plain angle across the states layer 0 passed through, and becomes a
    // rotation about the up axis once, here.
    rootMotion_.deltaRotation = Quat::angleAxis(rootYaw_, Vec3::up());
}

}  // namespace rf
