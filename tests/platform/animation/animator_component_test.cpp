/*
 * Runs Animator components inside a whole engine and checks what they do to their scene object:
 * events delivered to sibling components, root motion, the IK pass, posed rig parts, and behaviour
 * when frozen, disabled or without a system. The fixture writes one controller, and tests create
 * an object that uses it, set parameters or triggers, then step the engine in frames of an eighth
 * of a second. Small recording components on the same object note what the animation pass hands
 * them. Parameters set between frames take effect in the next frame that has time to spend.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "param_name.h"
#include "platform/animation/rig_binding.h"
#include "platform/core/scene.h"
#include "platform/tween/tween.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A looping idle with events, a walk that carries the root forward at 2 units per second and a
// one-shot swing entered by a trigger; a second layer so the IK pass has two layers.
constexpr const char* kWalker = R"({
  "parameters": [{"name": "Go", "type": "bool"}, {"name": "Attack", "type": "trigger"}],
  "layers": [{
    "name": "Base",
    "states": [
      {"name": "Idle", "length": 1.0, "loop": true, "pose": "idle",
       "events": [{"time": 0.0, "operation": "FootStep", "string": "left"},
                  {"time": 0.5, "operation": "CanJump", "int": 2}]},
      {"name": "Walk", "length": 1.0, "loop": true, "pose": "walk", "root_velocity": [0, 0, 2],
       "events": [{"time": 0.25, "operation": "SetPitch", "float": 1.5}]},
      {"name": "Swing", "length": 1.0, "pose": "fire",
       "events": [{"time": 0.0, "operation": "SetCanAttack", "bool": false},
                  {"time": 0.5, "operation": "MeleeEvent"}]}
    ],
    "transitions": [
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Go", "test": "true"}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Go", "test": "false"}]},
      {"from_any": true, "to": "Swing", "conditions": [{"parameter": "Attack", "test": "set"}]},
      {"from": "Swing", "to": "Idle", "exit_time": 1.0}
    ]
  }, {"name": "Upper", "states": [{"name": "Empty", "length": 1.0}]}]
})";

// Frame times that add up exactly, so event times are crossed where the test expects.
constexpr float kEighth = 0.125f;

// The controller file is written in the constructor, so it is on disk before a test body activates
// an Animator that names it.
class AnimatorComponent : public AnimationTest {
  protected:
    AnimatorComponent() { writeController("walker", kWalker); }
};

// For positions that come out of a rotation or a sum of steps, where exact equality would be too
// strict. The checks are not fatal, so one call can report several wrong axes.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(AnimatorComponent, EventsReachEveryComponentOfTheObjectOncePerCrossing) {
    Animator& animator = animatedObject("walker");
    auto* first = animator.object().addComponent<EventRecorder>();
    auto* disabled = animator.object().addComponent<EventRecorder>();
    disabled->setEnabled(false);

    // CanJump sits at 0.5, which the fourth frame reaches; the loop end at 1.0 is still an eighth
    // away.
    runFrames(7, kEighth);  // 0 .. 0.875: the event at 0 fires on the state's first pass
    EXPECT_THAT(first->heard, ElementsAre("FootStep(left)", "CanJump(2)"));
    // One long frame crosses the loop twice: each event fires once per crossing, in order.
    first->heard.clear();
    // The clip goes from 0.875 to 2.875 and passes 1.0, 1.5, 2.0 and 2.5, which gives two of each
    // event. The disabled recorder was not cleared, so it holds the first 2 plus these 4.
    engine_.runFrame(2.0f);
    EXPECT_THAT(first->heard,
                ElementsAre("FootStep(left)", "CanJump(2)", "FootStep(left)", "CanJump(2)"));
    // By-name delivery reaches disabled components as well.
    EXPECT_EQ(disabled->heard.size(), 6u);
    EXPECT_THAT(problems(), IsEmpty());
}

TEST_F(AnimatorComponent, EventArgumentsArriveAsTheirKinds) {
    Animator& animator = animatedObject("walker");
    auto* recorder = animator.object().addComponent<EventRecorder>();
    // This frame uses up the idle's event at time 0, and clearing the list afterwards leaves only
    // what the swing and the walk send.
    engine_.runFrame(kEighth);
    recorder->heard.clear();

    animator.setTrigger("Attack");
    runFrames(4, kEighth);  // the swing's first half
    // Swing leaves only through its exit to Idle at 1.0, so Go has no effect until then. The
    // walk's own event at 0.25 is then reached by the last two frames.
    animator.setBool("Go", true);
    runFrames(4, kEighth);  // the swing's second half, back to idle and on into the walk
    runFrames(2, kEighth);
    // No time is spent in the idle between the swing's end and the walk: its events stay silent.
    EXPECT_THAT(recorder->heard,
                ElementsAre("SetCanAttack(false)", "MeleeEvent", "SetPitch(1.500000)"));
}

struct RootMotionCase {
    const char* label;
    bool withCallback;
    bool callbackEnabled;
    bool applyRootMotion;
    bool objectMoves;

    friend void PrintTo(const RootMotionCase& c, std::ostream* os) { *os << c.label; }
};

// Takes the root motion over, as an agent-driven enemy does, and sums what it was given.
class RootMotionTaker : public Component {
  public:
    Vec3 received;
    int calls = 0;
    // It adds up the motion but does not move the object, which is why the object is expected to
    // stay at the origin while this callback is in charge.
    void onAnimatorMove() override {
        received += getComponent<Animator>()->deltaPosition();
        ++calls;
    }
};

class RootMotion : public AnimatorComponent,
                   public ::testing::WithParamInterface<RootMotionCase> {};

TEST_P(RootMotion, MovesTheObjectUnlessACallbackTakesItOver) {
    const RootMotionCase& c = GetParam();
    TypeRegistry::global().add<RootMotionTaker>("RootMotionTaker");
    Animator& animator = animatedObject("walker");
    SceneObject& o = animator.object();
    // The walk's velocity is +Z in the object's own space, and a yaw of 90 degrees turns it to +X.
    // Both the object's position and deltaPosition() are compared with +X, so the delta handed to
    // a callback is already turned to the object's facing.
    o.transform().setEulerAngles({0, 90, 0});  // facing +X
    animator.applyRootMotion = c.applyRootMotion;
    RootMotionTaker* taker = nullptr;
    if (c.withCallback) {
        taker = o.addComponent<RootMotionTaker>();
        taker->setEnabled(c.callbackEnabled);
    }

    animator.setBool("Go", true);
    // The full 0.5 s x 2 = 1 unit is expected, so the change from Idle to Walk must happen at the
    // start of the first frame and cost no time.
    runFrames(4, kEighth);  // half a second of walking at 2 units per second

    const Vec3 walked{1, 0, 0};
    expectNear(o.transform().position(), c.objectMoves ? walked : Vec3{});
    if (taker != nullptr) {
        // One call is expected per frame. A disabled component gets none, unlike animation events,
        // which reach disabled components too.
        EXPECT_EQ(taker->calls, c.callbackEnabled ? 4 : 0);
        expectNear(taker->received, c.callbackEnabled ? walked : Vec3{});
    }
}

// The values after the label are withCallback, callbackEnabled, applyRootMotion and objectMoves.
// In the two rows without a callback, callbackEnabled is not read.
INSTANTIATE_TEST_SUITE_P(
    Cases, RootMotion,
    ::testing::Values(RootMotionCase{"applied by the animator", false, false, true, true},
                      RootMotionCase{"switched off", false, false, false, false},
                      RootMotionCase{"taken over by a callback", true, true, true, false},
                      RootMotionCase{"not by a disabled callback", true, false, true, true}),
    rf::test::PrintedParamName());

TEST_F(AnimatorComponent, TimeScaleZeroFreezesAnimatorsAndTweens) {
    Animator& animator = animatedObject("walker");
    auto* recorder = animator.object().addComponent<EventRecorder>();
    SceneObject& lift = scene().createObject("Lift");
    animator.setBool("Go", true);
    engine_.runFrame(kEighth);
    // The tween starts after the first frame, so it gets one eighth before the freeze and seven
    // after it. Together they make the full second in which it covers its 4 units.
    ASSERT_TRUE(Tween::moveBy(lift, {0, 4, 0}, 1, 0, Ease::Linear));
    engine_.runFrame(kEighth);
    const float walkTime = animator.currentStateInfo(0).normalizedTime;
    const Vec3 walkerAt = animator.transform().position();
    const Vec3 liftAt = lift.transform().position();
    recorder->heard.clear();

    Time::setTimeScale(0);
    // Go is cleared while time stands still, so the way back to Idle is open for 30 frames and
    // must not be taken until time runs again. The comparisons below are exact because a frame
    // without time may not change even the last bit.
    animator.setBool("Go", false);
    runFrames(30, kEighth);
    EXPECT_TRUE(animator.currentStateIs(0, "Walk"));
    EXPECT_EQ(animator.currentStateInfo(0).normalizedTime, walkTime);
    EXPECT_EQ(animator.transform().position(), walkerAt);
    EXPECT_EQ(lift.transform().position(), liftAt);
    EXPECT_THAT(recorder->heard, IsEmpty());

    Time::setTimeScale(1);
    runFrames(7, kEighth);
    EXPECT_TRUE(animator.currentStateIs(0, "Idle"));
    expectNear(lift.transform().position(), {0, 4, 0});
}

TEST_F(AnimatorComponent, ADisabledAnimatorAdvancesNothingAndResumesWhereItWas) {
    Animator& animator = animatedObject("walker");
    auto* recorder = animator.object().addComponent<EventRecorder>();
    runFrames(2, kEighth);
    const float time = animator.currentStateInfo(0).normalizedTime;
    recorder->heard.clear();

    animator.setEnabled(false);
    runFrames(8, kEighth);
    EXPECT_EQ(animator.currentStateInfo(0).normalizedTime, time);
    EXPECT_THAT(recorder->heard, IsEmpty());
    // Disabling takes the animator off the system's count altogether, and enabling it must bring
    // it back without restarting the state.
    EXPECT_EQ(system_.animatorCount(), 0u);

    animator.setEnabled(true);
    engine_.runFrame(kEighth);
    EXPECT_FLOAT_EQ(animator.currentStateInfo(0).normalizedTime, time + kEighth);
}

// Sets the left hand's goal on every layer it is called for.
class HandPlacer : public Component {
  public:
    std::vector<int> layers;
    void onAnimatorIk(int layer) override {
        layers.push_back(layer);
        Animator* animator = getComponent<Animator>();
        // No layer is passed here, so the goal belongs to the layer whose callback is running.
        // Using the layer number as x lets the test see which layer stored which goal.
        animator->setIkPosition(IkLimb::LeftHand, {static_cast<float>(layer), 1, 0});
        animator->setIkPositionWeight(IkLimb::LeftHand, 2);  // clamped to 1
    }
};

TEST_F(AnimatorComponent, TheIkPassVisitsEachLayerAndItsGoalsGoToThatLayer) {
    TypeRegistry::global().add<HandPlacer>("HandPlacer");
    Animator& animator = animatedObject("walker");
    auto* placer = animator.object().addComponent<HandPlacer>();
    engine_.runFrame(kEighth);

    EXPECT_THAT(placer->layers, ElementsAre(0, 1));
    EXPECT_EQ(animator.ikGoals(0).leftHand.position, (Vec3{0, 1, 0}));
    EXPECT_EQ(animator.ikGoals(1).leftHand.position, (Vec3{1, 1, 0}));
    EXPECT_EQ(animator.ikGoals(1).leftHand.positionWeight, 1.0f);
}

TEST_F(AnimatorComponent, ThePoseMovesTheRigPartsFromTheirRestPlacement) {
    SceneObject& rig = scene().createObject("Rig");
    rig.setActive(false);
    SceneObject& arms = scene().createObject("Arms", &rig);
    SceneObject& gun = scene().createObject(RigBinding::partObjectName(RigPart::Gun), &arms);
    const Vec3 rest{0.2f, 1.5f, 0.5f};
    // The gun gets its place before the rig is activated, because the pose offset is expected on
    // top of that place and not instead of it.
    gun.transform().setLocalPosition(rest);
    Animator* animator = rig.addComponent<Animator>();
    animator->controller = AnimatorControllerRef("walker");
    rig.setActive(true);

    animator->setTrigger("Attack");
    engine_.runFrame(kEighth);  // the recoil of the swing's first eighth
    const AnimatorStateInfo swing = animator->currentStateInfo(0);
    ASSERT_EQ(swing.name, "Swing");
    // The expected offset comes from the same pose function at the time the animator reports, so
    // the test does not depend on the shape of the recoil. The check for a non-zero kick matters:
    // with a zero kick, an animator that moved nothing would pass.
    const Vec3 kick = evaluatePose(PoseKind::Fire, swing.normalizedTime)[RigPart::Gun].offset;
    ASSERT_NE(kick, Vec3{});
    expectNear(gun.transform().localPosition(), rest + kick);
    EXPECT_EQ(arms.transform().localPosition(), Vec3{});  // not a rig part: left alone
}

TEST_F(AnimatorComponent, WorksWithoutASystemOrAController) {
    engine_.removeSystem(system_);
    Animator& unresolved = animatedObject("walker");
    Animator& none = animatedObject("");
    // Without a runtime, writes are dropped without a warning and reads return neutral values:
    // false for a bool and -1 for the state index.
    for (Animator* a : {&unresolved, &none}) {
        a->setBool("Go", true);
        a->play("Walk");
        engine_.runFrame(kEighth);
        EXPECT_EQ(a->runtime(), nullptr);
        EXPECT_FALSE(a->getBool("Go"));
        EXPECT_FALSE(a->currentStateIs(0, "Walk"));
        EXPECT_EQ(a->currentStateInfo(0).state, -1);
    }
    EXPECT_THAT(problems(), IsEmpty());
}

}  // namespace
}  // namespace rf::test
