// The animation pass runs every frame for every animated object: it must not allocate.
#include <gtest/gtest.h>

#include "allocation_counter.h"

#include <cstdlib>
#include <new>

#include "platform/animation/animation_registration.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_pose.h"
#include "platform/animation/animator_runtime.h"
#include "platform/animation/clip_player.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tween.h"

namespace rf {
namespace {

// Two tests drive animation for 600 warm-up frames, then demand that the allocation counter stand
// still over thousands more. The first steps a single AnimatorRuntime by hand, sending its events
// to a sink and its result to a reused pose. The second runs whole engine frames over twenty
// animators, a clip player and a tween. In both, the inputs are periodic functions of the frame
// number, so the warm-up meets the kinds of state change that the measured frames repeat. The
// checks after the count show that the animation really did something, since idle code would
// allocate nothing either.
class DiscardingSink : public AnimationEventSink {
  public:
    // The added 1 lets an event whose operation is 0 raise the sum too.
    void onAnimationEvent(const AnimationEvent& e) override { operations += e.operation + 1; }
    uint64_t operations = 0;
};

TEST(AnimatorSteadyState, UpdatesAndPosesWithoutAllocating) {
    const auto controller = parseAnimatorController(R"({
      "parameters": [{"name": "Speed", "type": "float"}, {"name": "Hit", "type": "trigger"}],
      "layers": [{"name": "Body", "states": [
          {"name": "Idle", "length": 1, "loop": true, "pose": "idle",
           "events": [{"time": 0.5, "operation": "Breathe", "string": "in"}]},
          {"name": "Run", "length": 0.4, "loop": true, "pose": "run", "root_velocity": [0, 0, 4],
           "events": [{"time": 0.1, "operation": "FootStep", "int": 0}]},
          {"name": "Hit", "length": 0.3, "pose": "hit"}],
        "transitions": [
          {"from_any": true, "to": "Hit", "conditions": [{"parameter": "Hit", "test": "set"}]},
          {"from": "Hit", "to": "Idle", "exit_time": 1, "duration": 0.1},
          {"from": "Idle", "to": "Run", "duration": 0.2,
           "conditions": [{"parameter": "Speed", "test": "greater", "value": 0.5}]},
          {"from": "Run", "to": "Idle", "duration": 0.2,
           "conditions": [{"parameter": "Speed", "test": "less", "value": 0.5}]}]},
        {"name": "Arms", "weight": 0.7, "states": [
          {"name": "Aim", "length": 1, "loop": true, "pose": "aim"},
          {"name": "Fire", "length": 0.2, "pose": "fire"}],
        "transitions": [{"from": "Fire", "to": "Aim", "exit_time": 1}]}]})",
                                                    "steady.json")
                                .controller;
    ASSERT_NE(controller, nullptr);
    AnimatorRuntime animator(controller);
    const int speed = animator.parameterIndex("Speed");
    const int hit = animator.parameterIndex("Hit");
    DiscardingSink sink;
    // Lives outside the frame function, so storage it gains during the warm-up can be used again
    // by later frames.
    RigPose pose;
    const auto frame = [&](int i) {
        // Asks for 0 in frames 0 to 49 and for 1 in frames 50 to 99, either side of the 0.5 that
        // the Idle and Run conditions compare with.
        animator.setFloat(speed, (i / 50) % 2 ? 1.0f : 0.0f, 0.2f, 1.0f / 60);
        // Every 70 frames is about 1.17 s, well beyond the 0.3 s Hit clip, so the layer has time
        // to leave Hit again.
        if (i % 70 == 0) {
            animator.setTrigger(hit);
        }
        // Layer 1 is Arms, the second in the document. Fire lasts 0.2 s, or 12 frames, so it
        // reaches its exit before the next play 15 frames later.
        if (i % 15 == 0) {
            animator.play("Fire", 1);
        }
        // The update comes first, so the pose is taken from this frame's state.
        animator.update(1.0f / 60, &sink);
        poseFromAnimator(animator, pose);
    };
    for (int i = 0; i < 600; ++i) {
        frame(i);
    }
    const long before = test::allocationCount();
    // A counter stuck at zero would make the comparison below pass without measuring anything.
    ASSERT_GT(before, 0) << "the counter sees the loading";
    // Carries the frame number on from the warm-up, so the input pattern continues without a jump,
    // for 100 s of animation.
    for (int i = 600; i < 6600; ++i) {
        frame(i);
    }
    EXPECT_EQ(test::allocationCount() - before, 0);
    EXPECT_GT(sink.operations, 0u);
}

// Hears the enemy clips' footsteps.
class Footsteps : public Component {
  public:
    int steps = 0;
    void FootStep() { ++steps; }
    static void describe(TypeBuilder<Footsteps>& t) { t.op("FootStep", &Footsteps::FootStep); }
};

// Takes the root motion over, as an agent-driven enemy does, and looks at something in its IK.
class RootMotionTaker : public Component {
  public:
    Vec3 moved;
    // Only adds the movement up and leaves the object's transform alone; the test reads the total
    // at the end.
    void onAnimatorMove() override { moved += getComponent<Animator>()->deltaPosition(); }
    void onAnimatorIk(int layer) override {
        getComponent<Animator>()->setLookAtWeight(layer == 0 ? 1.0f : 0.0f);
    }
};

TEST(AnimationPassSteadyState, RunsAnimatorsClipPlayersAndTweensWithoutAllocating) {
    BuiltEngine built =
        buildEngine({.systems = {EngineSystemKind::Animation}, .assets = ROTORFALL_ASSETS_DIR});
    Engine& engine = built.engine();
    AnimationSystem& system = *built.animation();
    registerAnimationTypes();
    TypeRegistry::global().add<Footsteps>("Footsteps");
    TypeRegistry::global().add<RootMotionTaker>("RootMotionTaker");

    // Half the enemies take their root motion over; the animator moves the other half.
    std::vector<Animator*> enemies;
    Footsteps* footsteps = nullptr;
    RootMotionTaker* taker = nullptr;
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = engine.scene().createObject("Enemy");
        // Kept inactive while it is put together, so the parts, the controller and the receiving
        // components are in place before the object is activated.
        o.setActive(false);
        for (const char* part : {"Hips", "Spine", "Head", "Gun"}) {
            engine.scene().createObject(part, &o);
        }
        Animator* a = o.addComponent<Animator>();
        a->controller = AnimatorControllerRef("enemy");
        // Overwritten in each round, so after the loop this is the component of enemy 19, and
        // taker that of enemy 18, the last even one.
        footsteps = o.addComponent<Footsteps>();
        if (i % 2 == 0) {
            taker = o.addComponent<RootMotionTaker>();
        }
        o.setActive(true);
        enemies.push_back(a);
    }
    SceneObject& target = engine.scene().createObject("Target");
    target.setActive(false);
    ClipPlayer* player = target.addComponent<ClipPlayer>();
    PlayerClip sway;
    sway.name = "sway";
    sway.length = 0.7f;
    // Without looping the 0.7 s clip would end long before the 60 s of the test, and the isPlaying
    // check would fail.
    sway.loop = true;
    sway.movesObject = true;
    sway.rotation = {0, 20, 0};
    player->clips = {sway};
    player->clip = "sway";
    target.setActive(true);
    SceneObject& lift = engine.scene().createObject("Lift");
    ASSERT_TRUE(Tween::moveBy(lift, {0, 3, 0}, 0.8f, 0, Ease::InOutExpo, Space::World,
                              TweenLoop::PingPong));

    constexpr float dt = 1.0f / 60;
    const auto frame = [&](int i) {
        for (size_t e = 0; e < enemies.size(); ++e) {
            // The 13 * e shifts the enemies apart: enemy 0 first changes its target speed at frame
            // 90, enemy 1 at frame 77, so their transitions overlap in varied ways.
            enemies[e]->setFloat("Speed", ((i + 13 * e) / 90) % 2 ? 1.0f : 0.0f, 0.4f, dt);
            if ((i + e) % 100 == 0) {
                enemies[e]->setTrigger("Hit");
            }
            if ((i + e) % 40 == 0) {
                enemies[e]->setTrigger("Shoot");
            }
        }
        // Runs after the parameters are set, so this frame's animation pass already sees them.
        engine.runFrame(dt);
    };
    for (int i = 0; i < 600; ++i) {
        frame(i);
    }
    const long before = test::allocationCount();
    for (int i = 600; i < 3600; ++i) {
        frame(i);
    }
    EXPECT_EQ(test::allocationCount() - before, 0);
    EXPECT_GT(footsteps->steps, 0);
    EXPECT_GT(taker->moved.length(), 0.0f);
    // Enemy 1 is odd and has no RootMotionTaker, so its own transform must have moved.
    EXPECT_GT(enemies[1]->transform().position().length(), 0.0f);
    EXPECT_TRUE(player->isPlaying());
    // The ping-pong tween is still running after many times its 0.8 s.
    EXPECT_EQ(system.tweens().activeCount(), 1);
}

}  // namespace
}  // namespace rf
