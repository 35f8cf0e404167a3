/*
 * Puts an AnimatorRuntime behind a scene component. The parameter, layer and playback calls
 * forward to the runtime, and while there is none they do nothing or return neutral values. Once
 * per step the AnimationSystem calls runPass(), which advances the state machine, sends the
 * gathered events, lets the object's components answer root motion and IK, and poses the rig last.
 * Those callbacks may disable the animator or change its state, so each stage reports whether the
 * next may still run.
 */
#include "platform/animation/animator.h"

#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator_pose.h"
#include "platform/core/fault.h"
#include "platform/core/scene_object.h"

namespace rf {
namespace {

// ikGoals() returns a reference, so the case without a runtime needs an object that outlives the
// call.
const IkGoals kNoIkGoals{};

MessageArg argumentOf(const AnimationEvent& e) {
    switch (e.argumentKind) {
        case EventArgumentKind::None:
            break;
        case EventArgumentKind::Int:
            return MessageArg(e.intArgument);
        case EventArgumentKind::Float:
            return MessageArg(e.floatArgument);
        case EventArgumentKind::Bool:
            return MessageArg(e.boolArgument);
        case EventArgumentKind::String:
            return MessageArg(e.stringArgument);
    }
    return {};
}

// Gathers an update's events as messages, to deliver once the state machine is done, so a
// handler may play states, disable the animator or destroy the object without pulling the
// update out from under itself. Operation ids are looked up only when an event fires.
class EventCollector final : public AnimationEventSink {
  public:
    EventCollector(AnimationSystem& system, const std::shared_ptr<const AnimatorController>& c,
                   std::vector<AnimationSystem::PendingEvent>& out)
        : system_(system), controller_(c), out_(out) {}

    void onAnimationEvent(const AnimationEvent& e) override {
        if (ids_ == nullptr) {
            ids_ = &system_.operationIds(controller_);
        }
        // The event's operation is an index into the controller's operationNames, and the id list
        // has the same order.
        out_.push_back({(*ids_)[e.operation], argumentOf(e)});
    }

  private:
    AnimationSystem& system_;
    // A reference to the caller's shared pointer, not a share of its own: the collector must not
    // outlive that pointer.
    const std::shared_ptr<const AnimatorController>& controller_;
    std::vector<AnimationSystem::PendingEvent>& out_;
    // Null until the first event of the update.
    const std::vector<MessageId>* ids_ = nullptr;
};

IkGoal& goalOf(IkGoals& goals, IkLimb limb) {
    return limb == IkLimb::LeftHand ? goals.leftHand : goals.rightHand;
}

}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .field("speed", &Animator::speed);
    // play() is overloaded, so the cast picks the version that takes only a state name.
    t.op("play", static_cast<void (Animator::*)(std::string_view)>(&Animator::play))
        .op("setTrigger", &Animator::setTrigger)
        .op("resetTrigger", &Animator::resetTrigger);
}

// -- Lifecycle -------------------------------------------------------------------------------

void Animator::onCreate() {
    // Built here as well as in onEnable(), so parameters set between creation and enabling have a
    // runtime to go to.
    refreshRuntime();
}

void Animator::onEnable() {
    // The controller reference may have been changed while the component was disabled.
    refreshRuntime();
    // Bound on each enable, which picks up parts that joined or left the hierarchy in the
    // meantime.
    rig_.bind(object());
    if (AnimationSystem* system = animationSystem()) {
        system->addAnimator(*this);
    }
}

void Animator::onDisable() {
    if (AnimationSystem* system = animationSystem()) {
        system->removeAnimator(*this);
    }
}

// Brings the runtime in line with the controller reference. The same controller keeps its runtime,
// so parameters and current states survive a disable and enable; a different one gets a fresh
// runtime, and one that does not resolve leaves none.
void Animator::refreshRuntime() {
    const std::shared_ptr<const AnimatorController> c = controller.resolve();
    if (!c) {
        runtime_.reset();
    } else if (!runtime_ || runtime_->sharedController() != c) {
        runtime_ = std::make_unique<AnimatorRuntime>(c);
    }
}

// -- Parameters, layers, playback ------------------------------------------------------------

void Animator::setFloat(std::string_view name, float value) {
    if (runtime_) {
        runtime_->setFloat(name, value);
    }
}
void Animator::setFloat(std::string_view name, float target, float dampTime, float deltaTime) {
    if (runtime_) {
        runtime_->setFloat(name, target, dampTime, deltaTime);
    }
}
float Animator::getFloat(std::string_view name) const {
    return runtime_ ? runtime_->getFloat(name) : 0.0f;
}
void Animator::setInt(std::string_view name, int value) {
    if (runtime_) {
        runtime_->setInt(name, value);
    }
}
int Animator::getInt(std::string_view name) const {
    return runtime_ ? runtime_->getInt(name) : 0;
}
void Animator::setBool(std::string_view name, bool value) {
    if (runtime_) {
        runtime_->setBool(name, value);
    }
}
bool Animator::getBool(std::string_view name) const {
    return runtime_ && runtime_->getBool(name);
}
void Animator::setTrigger(std::string_view name) {
    if (runtime_) {
        runtime_->setTrigger(name);
    }
}
void Animator::resetTrigger(std::string_view name) {
    if (runtime_) {
        runtime_->resetTrigger(name);
    }
}

int Animator::layerCount() const {
    return runtime_ ? runtime_->layerCount() : 0;
}
int Animator::layerIndex(std::string_view name) const {
    return runtime_ ? runtime_->layerIndex(name) : -1;
}
void Animator::setLayerWeight(int layer, float weight) {
    if (runtime_) {
        runtime_->setLayerWeight(layer, weight);
    }
}
float Animator::layerWeight(int layer) const {
    return runtime_ ? runtime_->layerWeight(layer) : 0.0f;
}

void Animator::play(std::string_view state) {
    play(state, kAnyLayer, 0.0f);
}
void Animator::play(std::string_view state, int layer, float normalizedTime) {
    if (runtime_) {
        runtime_->play(state, layer, normalizedTime);
    }
}
bool Animator::currentStateIs(int layer, std::string_view name) const {
    return runtime_ && runtime_->isCurrentState(layer, name);
}
AnimatorStateInfo Animator::currentStateInfo(int layer) const {
    return runtime_ ? runtime_->currentState(layer) : AnimatorStateInfo{};
}
AnimatorStateInfo Animator::nextStateInfo(int layer) const {
    return runtime_ ? runtime_->nextState(layer) : AnimatorStateInfo{};
}
bool Animator::isInTransition(int layer) const {
    return runtime_ && runtime_->isInTransition(layer);
}

// -- Root motion and IK ----------------------------------------------------------------------

Vec3 Animator::deltaPosition() const {
    // Root motion is stored in the object's own frame and is turned by its rotation here. For an
    // object whose +Z points along world +X, a step of (0, 0, 0.1) comes out as (0.1, 0, 0).
    return runtime_ ? transform().rotation() * runtime_->rootMotion().deltaPosition : Vec3{};
}
Quat Animator::deltaRotation() const {
    // Not turned like the position: it is a rotation about the object's own axes, to be multiplied
    // on the right of the current one.
    return runtime_ ? runtime_->rootMotion().deltaRotation : Quat::identity();
}

// Copies the goals of one layer, lets the caller change the copy and stores it back, so a setter
// that touches one field keeps the others. The layer is ikLayer_: the one being processed during
// ikPass(), and layer 0 outside it.
template <typename Edit>
void Animator::editIk(Edit&& edit) {
    if (runtime_) {
        IkGoals goals = runtime_->ikGoals(ikLayer_);
        edit(goals);
        runtime_->setIkGoals(ikLayer_, goals);
    }
}

void Animator::setIkPosition(IkLimb limb, Vec3 position) {
    editIk([&](IkGoals& g) { goalOf(g, limb).position = position; });
}
void Animator::setIkPositionWeight(IkLimb limb, float weight) {
    // Weights are held to [0, 1], so 1.5 is stored as 1.
    editIk([&](IkGoals& g) { goalOf(g, limb).positionWeight = clamp01(weight); });
}
void Animator::setIkRotation(IkLimb limb, Quat rotation) {
    editIk([&](IkGoals& g) { goalOf(g, limb).rotation = rotation; });
}
void Animator::setIkRotationWeight(IkLimb limb, float weight) {
    editIk([&](IkGoals& g) { goalOf(g, limb).rotationWeight = clamp01(weight); });
}
void Animator::setLookAtPosition(Vec3 position) {
    editIk([&](IkGoals& g) { g.lookAtPosition = position; });
}
void Animator::setLookAtWeight(float weight) {
    editIk([&](IkGoals& g) { g.lookAtWeight = clamp01(weight); });
}
const IkGoals& Animator::ikGoals(int layer) const {
    return runtime_ ? runtime_->ikGoals(layer) : kNoIkGoals;
}

// -- The animation pass ----------------------------------------------------------------------

void Animator::runPass(float dt, AnimationSystem& system) {
    if (!runtime_) {
        return;
    }
    // The buffer belongs to the system and is reused from one animator to the next, so it is
    // emptied before anything is gathered.
    std::vector<AnimationSystem::PendingEvent>& events = system.pendingEvents();
    events.clear();
    EventCollector collector(system, runtime_->sharedController(), events);
    // Handed over on each pass, so a change to the public field takes effect at the next update.
    runtime_->setSpeed(speed);
    runtime_->update(dt, &collector);
    // The order matters: event handlers run before root motion, and root motion before IK. The
    // first stage to return false ends the pass, and the rig keeps the pose it had.
    if (!deliverEvents(events) || !rootMotionPass() || !ikPass()) {
        return;
    }
    if (!rig_.empty()) {
        // Starts as the rest pose, so a part that poseFromAnimator() leaves alone goes back to its
        // rest placement.
        RigPose pose;
        poseFromAnimator(*runtime_, pose);
        rig_.apply(pose);
    }
}

// Asked after each callback, because a handler may have disabled the animator or left it without a
// runtime.
bool Animator::stillAnimating() const {
    return runtime_ && isActiveAndEnabled();
}

bool Animator::deliverEvents(const std::vector<AnimationSystem::PendingEvent>& events) {
    SceneObject& o = object();
    for (size_t i = 0; i < events.size(); ++i) {
        rf::sendMessage(o, events[i].message, events[i].arg);
        // Events still waiting are dropped once a handler stops the animator: if the second of
        // three disables it, the third is not sent.
        if (!stillAnimating()) {
            return false;
        }
    }
    return true;
}

bool Animator::rootMotionPass() {
    SceneObject& o = object();
    bool taken = false;
    // The count is read anew in each round and components are fetched by index, because a callback
    // may add or remove some.
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.componentAt(i);
        if (c == nullptr || !c->enabled() || !c->overridesHook(Component::kHookAnimatorMove)) {
            continue;
        }
        runGuarded([&] { return c->type().name() + ".onAnimatorMove on \"" + o.name() + "\""; },
                   [&] { c->onAnimatorMove(); });
        // The base implementation marks a type that does not answer; whoever answers takes over.
        taken = taken || c->overridesHook(Component::kHookAnimatorMove);
        if (!stillAnimating()) {
            return false;
        }
    }
    // Fetched after the callbacks, since one of them may have caused the runtime to be replaced.
    const RootMotion& motion = runtime_->rootMotion();
    const bool moved = motion.deltaPosition != Vec3{} || motion.deltaRotation != Quat::identity();
    // One component that answers the hook takes over the movement completely. The `moved` test
    // avoids writing the transform when nothing changes.
    if (!taken && applyRootMotion && moved) {
        Transform& t = transform();
        // Both products use the rotation from before this step: the offset is measured in that
        // frame, and the turn is applied about the object's own axes.
        const Quat rotation = t.rotation();
        t.setPositionAndRotation(t.position() + rotation * motion.deltaPosition,
                                 rotation * motion.deltaRotation);
    }
    return true;
}

bool Animator::ikPass() {
    SceneObject& o = object();
    const int layers = runtime_->layerCount();
    for (int layer = 0; layer < layers; ++layer) {
        // Directs the setIk calls made inside the callbacks to the layer now being processed.
        ikLayer_ = layer;
        for (size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.componentAt(i);
            if (c == nullptr || !c->enabled() || !c->overridesHook(Component::kHookAnimatorIk)) {
                continue;
            }
            runGuarded([&] { return c->type().name() + ".onAnimatorIk on \"" + o.name() + "\""; },
                       [&] { c->onAnimatorIk(layer); });
            if (!stillAnimating()) {
                // Both ways out reset the layer, so that IK calls outside the pass keep editing
                // layer 0.
                ikLayer_ = 0;
                return false;
            }
        }
    }
    ikLayer_ = 0;
    return true;
}

}  // namespace rf
