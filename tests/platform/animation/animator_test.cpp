/*
 * Drives AnimatorRuntime directly, with no engine or scene, and checks its timing to fractions of
 * a frame. Controllers are parsed from JSON text in the test, the runtime is stepped with
 * update(), and a recording sink keeps the events it sends. Calls such as play() and setTrigger()
 * only leave requests; the next update with time to spend carries them out, so most tests write,
 * step and then read back. One update may cross several events, loops and transitions, and the
 * time left over carries on into the next state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "param_name.h"
#include "platform/animation/animator_runtime.h"
#include "platform/core/log.h"

namespace rf {
namespace {

// The arms of a gun, reduced to what the game reads back: a looping idle with a footstep, a
// reload that returns to idle at its end, an inspect entered from any state by a trigger.
constexpr const char* kArms = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Inspect", "type": "trigger"},
    {"name": "Holster", "type": "bool"}
  ],
  "layers": [{
    "name": "Base",
    "states": [
      {"name": "Idle", "length": 1.0, "loop": true, "pose": "idle",
       "events": [{"time": 0.25, "operation": "FootStep", "string": "left"}]},
      {"name": "Walk", "length": 0.5, "loop": true, "pose": "walk", "root_velocity": [0, 0, 2]},
      {"name": "Reload Ammo Left", "length": 2.0, "pose": "reload",
       "events": [{"time": 1.0, "operation": "MagOut", "int": 7}]},
      {"name": "Inspect", "length": 1.0, "pose": "inspect"}
    ],
    "transitions": [
      {"from_any": true, "to": "Inspect", "conditions": [{"parameter": "Inspect", "test": "set"}]},
      {"from": "Idle", "to": "Walk",
       "conditions": [{"parameter": "Speed", "test": "greater", "value": 0.1}]},
      {"from": "Walk", "to": "Idle",
       "conditions": [{"parameter": "Speed", "test": "less", "value": 0.1}]},
      {"from": "Reload Ammo Left", "to": "Idle", "exit_time": 1.0, "duration": 0.1},
      {"from": "Inspect", "to": "Idle", "exit_time": 1.0}
    ]
  }, {
    "name": "Slide", "weight": 0.0,
    "states": [{"name": "Forward", "length": 1.0}, {"name": "Back", "length": 1.0}]
  }]
})";

// A parse error fails the test but does not stop it, and the controller is returned as it came.
// The message calls front() only when the check fails, that is, when there is at least one error.
std::shared_ptr<const AnimatorController> load(const std::string& text) {
    AnimatorControllerLoad result = parseAnimatorController(text, "test.json");
    EXPECT_TRUE(result.errors.empty()) << result.errors.front().describe();
    return result.controller;
}

// Holds its own copies of the strings, so a record can be read after the callback has returned.
struct Fired {
    std::string operation;
    EventArgumentKind kind;
    int intArgument;
    std::string stringArgument;
};

class RecordingSink : public AnimationEventSink {
  public:
    void onAnimationEvent(const AnimationEvent& e) override {
        fired.push_back({std::string(e.operationName), e.argumentKind, e.intArgument,
                         std::string(e.stringArgument)});
    }
    // The comparison adds 1 for a match and 0 otherwise.
    int count(const std::string& operation) const {
        int n = 0;
        for (const Fired& f : fired) {
            n += f.operation == operation;
        }
        return n;
    }
    std::vector<Fired> fired;
};

// Looks at warnings only, so an error with the same text does not count. It searches the log as it
// stands, and this file has no fixture that empties it, so a test calls clearLog() first.
bool warned(const std::string& fragment) {
    for (const LogEntry& e : logEntries()) {
        if (e.level == LogLevel::Warning && e.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void run(AnimatorRuntime& a, float seconds, float dt, AnimationEventSink* sink = nullptr) {
    // Rounds to the nearest whole number of frames, because a quotient such as 1.9 / 0.1 may land
    // just below 19 and would be cut to 18. When dt does not divide the time, the run can be
    // longer than asked: 3 s in steps of 3.5 s is 0.86, which rounds to one step of 3.5 s.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        a.update(dt, sink);
    }
}

// -- Transitions on each parameter kind ----------------------------------------------------

struct ConditionCase {
    // The label becomes part of the test name, where GoogleTest accepts only letters, digits and
    // underscores, so it has no spaces. The two functions set the parameter so that the condition
    // holds or fails.
    const char* label;
    const char* parameter;  // declaration
    const char* condition;
    std::function<void(AnimatorRuntime&)> holds;
    std::function<void(AnimatorRuntime&)> fails;

    friend void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.label; }
};

class TransitionCondition : public ::testing::TestWithParam<ConditionCase> {};

// The failing value goes first and gets a full update, which shows that the transition waits for
// its condition and is not taken just because time passes.
TEST_P(TransitionCondition, FiresOnlyWhenItHolds) {
    const ConditionCase& c = GetParam();
    const std::string text =
        std::string(R"({"parameters": [)") + c.parameter +
        R"(], "layers": [{"name": "L", "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [)" +
        c.condition + "]}]}]}";
    AnimatorRuntime animator(load(text));
    c.fails(animator);
    animator.update(0.1f, nullptr);
    EXPECT_TRUE(animator.isCurrentState(0, "A"));
    c.holds(animator);
    EXPECT_TRUE(animator.isCurrentState(0, "A")) << "parameter writes wait for the update";
    animator.update(0.1f, nullptr);
    EXPECT_TRUE(animator.isCurrentState(0, "B"));
}

// The failing values sit on the limit where there is one: 0.5 is neither greater nor less than
// 0.5, and 2 is neither greater nor less than 2, so both tests are strict. The declared defaults
// (1, 2, 5 and true) leave their conditions false from the start.
INSTANTIATE_TEST_SUITE_P(
    EachKind, TransitionCondition,
    ::testing::Values(ConditionCase{"FloatGreater", R"({"name": "p", "type": "float"})",
                                    R"({"parameter": "p", "test": "greater", "value": 0.5})",
                                    [](AnimatorRuntime& a) { a.setFloat("p", 0.6f); },
                                    [](AnimatorRuntime& a) { a.setFloat("p", 0.5f); }},
                      ConditionCase{"FloatLess", R"({"name": "p", "type": "float", "default": 1})",
                                    R"({"parameter": "p", "test": "less", "value": 0.5})",
                                    [](AnimatorRuntime& a) { a.setFloat("p", 0.4f); },
                                    [](AnimatorRuntime& a) { a.setFloat("p", 0.5f); }},
                      ConditionCase{"IntEquals", R"({"name": "p", "type": "int"})",
                                    R"({"parameter": "p", "test": "equals", "value": 2})",
                                    [](AnimatorRuntime& a) { a.setInt("p", 2); },
                                    [](AnimatorRuntime& a) { a.setInt("p", 3); }},
                      ConditionCase{"IntNotEquals", R"({"name": "p", "type": "int", "default": 2})",
                                    R"({"parameter": "p", "test": "not_equals", "value": 2})",
                                    [](AnimatorRuntime& a) { a.setInt("p", 1); },
                                    [](AnimatorRuntime& a) { a.setInt("p", 2); }},
                      ConditionCase{"IntGreater", R"({"name": "p", "type": "int"})",
                                    R"({"parameter": "p", "test": "greater", "value": 2})",
                                    [](AnimatorRuntime& a) { a.setInt("p", 3); },
                                    [](AnimatorRuntime& a) { a.setInt("p", 2); }},
                      ConditionCase{"IntLess", R"({"name": "p", "type": "int", "default": 5})",
                                    R"({"parameter": "p", "test": "less", "value": 2})",
                                    [](AnimatorRuntime& a) { a.setInt("p", 1); },
                                    [](AnimatorRuntime& a) { a.setInt("p", 2); }},
                      ConditionCase{"BoolTrue", R"({"name": "p", "type": "bool"})",
                                    R"({"parameter": "p", "test": "true"})",
                                    [](AnimatorRuntime& a) { a.setBool("p", true); },
                                    [](AnimatorRuntime& a) { a.setBool("p", false); }},
                      ConditionCase{"BoolFalse",
                                    R"({"name": "p", "type": "bool", "default": true})",
                                    R"({"parameter": "p", "test": "false"})",
                                    [](AnimatorRuntime& a) { a.setBool("p", false); },
                                    [](AnimatorRuntime& a) { a.setBool("p", true); }},
                      ConditionCase{"TriggerSet", R"({"name": "p", "type": "trigger"})",
                                    R"({"parameter": "p", "test": "set"})",
                                    [](AnimatorRuntime& a) { a.setTrigger("p"); },
                                    // Set and reset before the update: never fires.
                                    [](AnimatorRuntime& a) {
                                        a.setTrigger("p");
                                        a.resetTrigger("p");
                                    }}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return info.param.label; });

// An exit_time is a fraction of the clip, so 1.0 on this 2 s reload means 2 s, while the blend's
// duration of 0.1 is in seconds. Until the blend ends at 2.1 s the old state stays current and the
// new one is read through nextState().
TEST(AnimatorExitTime, HeldStateLeavesWhenItsClipEnds) {
    AnimatorRuntime arms(load(kArms));
    arms.play("Reload Ammo Left");
    run(arms, 1.9f, 0.1f);
    EXPECT_TRUE(arms.isCurrentState(0, "Reload Ammo Left"));
    EXPECT_FALSE(arms.isInTransition(0));
    run(arms, 0.15f, 0.05f);  // 2.05 s: blending back, the reload still current
    EXPECT_TRUE(arms.isCurrentState(0, "Reload Ammo Left"));
    EXPECT_TRUE(arms.isInTransition(0));
    EXPECT_EQ(arms.nextState(0).name, "Idle");
    // The blend is 0.05 s into its 0.1 s. Dividing by so short a duration makes the rounding error
    // of the summed steps ten times larger, hence the wider tolerance.
    EXPECT_NEAR(arms.transitionProgress(0), 0.5f, 1e-3f);
    run(arms, 0.1f, 0.05f);  // 2.15 s
    EXPECT_TRUE(arms.isCurrentState(0, "Idle"));
    EXPECT_FALSE(arms.isInTransition(0));
    // Idle began with the blend at 2 s, so it has run 0.15 s of its own clip.
    EXPECT_NEAR(arms.currentState(0).normalizedTime, 0.15f, 1e-4f);
}

// Times on a looping state keep counting past 1: 1.4 means one full loop and 0.4 of the next. The
// exit at 0.5 therefore comes up again at 1.5, and a condition that turns true at 0.7 has to wait
// for it.
TEST(AnimatorExitTime, OnALoopItComesRoundEveryLoop) {
    AnimatorRuntime a(load(R"({"parameters": [{"name": "Go", "type": "bool"}],
      "layers": [{"name": "L", "states": [{"name": "Loop", "length": 1, "loop": true},
                                          {"name": "Out"}],
        "transitions": [{"from": "Loop", "to": "Out", "exit_time": 0.5,
                         "conditions": [{"parameter": "Go", "test": "true"}]}]}]})"));
    run(a, 0.7f, 0.1f);
    a.setBool("Go", true);  // just after this loop's 0.5: waits for the next loop's
    run(a, 0.7f, 0.1f);
    EXPECT_TRUE(a.isCurrentState(0, "Loop"));
    EXPECT_NEAR(a.currentState(0).normalizedTime, 1.4f, 1e-4f);
    // The step goes from 1.4 to 1.6 and is split at the exit point. Out declares no length, so
    // reading 0.1 after 0.1 s also shows that a state's length defaults to 1 s.
    a.update(0.2f, nullptr);
    EXPECT_TRUE(a.isCurrentState(0, "Out"));
    // It left at 1.5 exactly, so Out has run the remaining 0.1 s.
    EXPECT_NEAR(a.currentState(0).normalizedTime, 0.1f, 1e-4f);
}

// -- Triggers ----------------------------------------------------------------------------------

TEST(AnimatorTrigger, IsConsumedOnceAndWaitsForATransitionThatUsesIt) {
    // In this controller the trigger works from any state, so the first update both takes the
    // transition and clears the trigger. Inspect ends after 1 s and returns to Idle, and a trigger
    // that was still set would send it straight back.
    AnimatorRuntime arms(load(kArms));
    arms.setTrigger("Inspect");
    arms.update(0.1f, nullptr);
    EXPECT_TRUE(arms.isCurrentState(0, "Inspect"));
    EXPECT_FALSE(arms.isTriggerSet("Inspect"));
    run(arms, 1.0f, 0.1f);
    EXPECT_TRUE(arms.isCurrentState(0, "Idle"));
    run(arms, 1.0f, 0.1f);
    EXPECT_TRUE(arms.isCurrentState(0, "Idle")) << "a consumed trigger fires once";

    // A layer whose only use of the trigger is from Idle keeps it set through the reload.
    AnimatorRuntime a(load(R"({"parameters": [{"name": "Inspect", "type": "trigger"}],
      "layers": [{"name": "L", "states": [{"name": "Idle"}, {"name": "Reload", "length": 1},
                                          {"name": "Inspect"}],
        "transitions": [{"from": "Reload", "to": "Idle", "exit_time": 1},
                        {"from": "Idle", "to": "Inspect",
                         "conditions": [{"parameter": "Inspect", "test": "set"}]}]}]})"));
    // The reload stands at 0.6 s when the trigger is checked and ends at 1.0 s during the second
    // run. In that update the layer passes through Idle, whose transition uses the waiting
    // trigger, and lands in Inspect.
    a.play("Reload");
    a.update(0.1f, nullptr);
    a.setTrigger("Inspect");
    run(a, 0.5f, 0.1f);
    EXPECT_TRUE(a.isCurrentState(0, "Reload"));
    EXPECT_TRUE(a.isTriggerSet("Inspect"));
    run(a, 0.5f, 0.1f);
    EXPECT_TRUE(a.isCurrentState(0, "Inspect"));
    EXPECT_FALSE(a.isTriggerSet("Inspect"));
}

// -- Events --------------------------------------------------------------------------------

class AnimatorEvents : public ::testing::TestWithParam<float> {};

TEST_P(AnimatorEvents, FireOncePerPassWhateverTheStep) {
    const float dt = GetParam();
    AnimatorRuntime a(load(R"({"layers": [{"name": "L", "states": [
        {"name": "Loop", "length": 1, "loop": true,
         "events": [{"time": 0, "operation": "Start"}, {"time": 0.25, "operation": "Step"}]},
        {"name": "Once", "length": 0.5, "events": [{"time": 0.5, "operation": "End"}]}]}]})"));
    RecordingSink sink;
    // 3.5 s ends well between the last event at 3.25 and the next at 4, so the small error that
    // builds up over 210 steps of 1/60 cannot change the counts.
    run(a, 3.5f, dt, &sink);
    // Loop passes 0, 1, 2, 3: Start at 0, 1, 2, 3 and Step at 0.25, 1.25, 2.25, 3.25.
    EXPECT_EQ(sink.count("Start"), 4);
    EXPECT_EQ(sink.count("Step"), 4);
    EXPECT_EQ(sink.fired.front().operation, "Start");
    EXPECT_EQ(sink.fired.back().operation, "Step");

    // The event sits at 0.5, exactly on the end of the clip, where it could be missed or be sent
    // again in each update while the finished clip is held.
    a.play("Once");
    run(a, 3.0f, dt, &sink);
    EXPECT_EQ(sink.count("End"), 1) << "a held clip fires its events once";
}

// Each step divides 3.5 s evenly, into 210, 14, 7 and 1 updates. The last one puts more than three
// loops into a single update.
INSTANTIATE_TEST_SUITE_P(Steps, AnimatorEvents, ::testing::Values(1.0f / 60, 0.25f, 0.5f, 3.5f),
                         rf::test::PrintedParamName());

TEST(AnimatorEventsAcrossTransitions, OneLargeStepRunsTheWholeChain) {
    AnimatorRuntime arms(load(kArms));
    RecordingSink sink;
    arms.play("Reload Ammo Left");
    // FootStep lies at 0.25 of Idle's own time, so it is due at 2.25 s, after MagOut at 1 s. The
    // fixed indexes below rely on that order, and the fatal counts make sure both records exist.
    arms.update(3.0f, &sink);
    // MagOut at 1 s of the reload; the blend back starts at 2 s; Idle then runs 1 s of its own.
    ASSERT_EQ(sink.count("MagOut"), 1);
    EXPECT_EQ(sink.fired[0].kind, EventArgumentKind::Int);
    EXPECT_EQ(sink.fired[0].intArgument, 7);
    ASSERT_EQ(sink.count("FootStep"), 1);
    EXPECT_EQ(sink.fired[1].stringArgument, "left");
    EXPECT_TRUE(arms.isCurrentState(0, "Idle"));
    EXPECT_NEAR(arms.currentState(0).normalizedTime, 1.0f, 1e-4f);
}

// -- Play and read back --------------------------------------------------------------------

TEST(AnimatorPlay, BecomesCurrentAtTheNextUpdateAndRestarts) {
    AnimatorRuntime arms(load(kArms));
    RecordingSink sink;
    arms.play("Reload Ammo Left");
    EXPECT_TRUE(arms.isCurrentState(0, "Idle"));
    arms.update(0.5f, &sink);
    EXPECT_TRUE(arms.isCurrentState(0, "Reload Ammo Left"));
    // 0.5 s of a 2 s clip is 0.25, so the whole step went to the played state and none of it to
    // Idle.
    EXPECT_NEAR(arms.currentState(0).normalizedTime, 0.25f, 1e-5f);
    // The clip is now at 1.1 s and has passed MagOut at 1 s. The repeated play() below leaves that
    // reading at 0.55 until the next update, which then starts from 0: 0.2 s is 0.1 of the clip.
    arms.update(0.6f, &sink);
    EXPECT_EQ(sink.count("MagOut"), 1);

    arms.play("Reload Ammo Left");
    EXPECT_NEAR(arms.currentState(0).normalizedTime, 0.55f, 1e-5f);
    arms.update(0.2f, &sink);
    EXPECT_NEAR(arms.currentState(0).normalizedTime, 0.1f, 1e-5f);
    arms.update(1.0f, &sink);
    EXPECT_EQ(sink.count("MagOut"), 2) << "the restarted clip passes its event again";

    // The third argument is where in the clip to start, as a fraction: 0.5 plus 0.1 s of a 1 s
    // clip gives 0.6. Layer 1 has weight 0 here, so a layer without weight still advances.
    arms.play("Forward", 1, 0.5f);
    arms.update(0.1f, nullptr);
    EXPECT_EQ(arms.currentState(1).name, "Forward");
    EXPECT_NEAR(arms.currentState(1).normalizedTime, 0.6f, 1e-5f);
    // With kAnyLayer the state is looked up by name across the layers, and Back exists only on
    // layer 1.
    arms.play("Back", AnimatorRuntime::kAnyLayer);
    arms.update(0.1f, nullptr);
    EXPECT_EQ(arms.currentState(1).name, "Back");
}

// The gun's loop: per-frame logic reads the animator, then the animation pass runs.
TEST(AnimatorPlay, ReloadGateAsTheGunSeesIt) {
    AnimatorRuntime arms(load(kArms));
    const float dt = 1.0f / 64;  // exact in binary, so the frame counts below are exact
    std::vector<int> reloadingFrames;
    for (int frame = 0; frame < 300; ++frame) {
        // The check comes before play() and update(), so it sees the result of the previous frame.
        // In frame f the reload has run f/64 s: 134/64 is 2.094 and still under 2.1, while 135/64
        // is 2.109 and past it.
        if (arms.isCurrentState(0, "Reload Ammo Left")) {
            reloadingFrames.push_back(frame);
        }
        if (frame == 0) {
            arms.play("Reload Ammo Left");
        }
        arms.update(dt, nullptr);
    }
    // Not current in the frame that plays it; then current through the 2 s clip and the 0.1 s
    // blend back (2.1 s = 134.4 frames), in one unbroken run.
    ASSERT_FALSE(reloadingFrames.empty());
    EXPECT_EQ(reloadingFrames.front(), 1);
    EXPECT_EQ(reloadingFrames.back(), 134);
    // Frames are recorded in rising order and at most once, so 134 entries from 1 to 134 leave no
    // room for a gap.
    EXPECT_EQ(reloadingFrames.size(), 134u);
    EXPECT_TRUE(arms.isCurrentState(0, "Idle"));
}

TEST(AnimatorPlay, TimeScaleZeroChangesNothing) {
    AnimatorRuntime arms(load(kArms));
    RecordingSink sink;
    // Idle stops at 0.2, short of its footstep at 0.25, so a FootStep in the list would mean that
    // an update of zero length had moved the clip.
    arms.update(0.2f, &sink);
    arms.play("Reload Ammo Left");
    arms.setTrigger("Inspect");
    for (int i = 0; i < 10; ++i) {
        // With no time to spend, the update must leave both the requested play and the trigger
        // waiting, neither carried out nor dropped.
        arms.update(0.0f, &sink);
    }
    EXPECT_TRUE(arms.isCurrentState(0, "Idle"));
    EXPECT_NEAR(arms.currentState(0).normalizedTime, 0.2f, 1e-6f);
    EXPECT_TRUE(arms.isTriggerSet("Inspect"));
    EXPECT_EQ(sink.count("FootStep"), 0);
}

TEST(AnimatorFaults, UnknownNamesWarnAndChangeNothing) {
    AnimatorRuntime arms(load(kArms));
    clearLog();
    arms.play("Reload Ammo Left");
    arms.play("Reload Everything");
    arms.update(0.1f, nullptr);
    EXPECT_TRUE(warned("'Reload Everything'"));
    EXPECT_TRUE(arms.isCurrentState(0, "Reload Ammo Left")) << "the earlier play still stands";

    // The state name is a real one and only the layer index is wrong, so this reaches a different
    // check from the unknown state above.
    arms.play("Forward", 7);
    EXPECT_TRUE(warned("no layer with index 7"));
    arms.setBool("Speed", true);
    EXPECT_TRUE(warned("'Speed' is a float, not a bool"));
    // A write of the wrong kind is refused and not converted: true does not become 1, and Speed
    // keeps its 0.
    EXPECT_EQ(arms.getFloat("Speed"), 0.0f);
    arms.setFloat("Sped", 1.0f);
    EXPECT_TRUE(warned("no parameter named 'Sped'"));
    arms.update(0.1f, nullptr);
    EXPECT_TRUE(arms.isCurrentState(0, "Reload Ammo Left"));

    // With no controller at all the runtime still answers. Its state is named "Empty", so callers
    // can read the current state without testing for a controller first.
    AnimatorRuntime unloaded(nullptr);
    unloaded.setBool("Aim", true);
    unloaded.update(0.1f, nullptr);
    EXPECT_EQ(unloaded.currentState(0).name, "Empty");
}

// -- Parameters, layers, root motion -----------------------------------------------------------

TEST(AnimatorParameters, DampedFloatApproachesWithoutOvershootAndFollowsTheFrameTime) {
    AnimatorRuntime arms(load(kArms));
    float previous = 0;
    for (int i = 0; i < 60; ++i) {
        // The last two arguments are the damping time and the time step, so the value moves part
        // of the way towards 1 in each call. After 60 calls, one second or four damping times, it
        // must be above 0.95. No update() is needed for the value to be read back.
        arms.setFloat("Speed", 1.0f, 0.25f, 1.0f / 60);
        const float v = arms.getFloat("Speed");
        EXPECT_GT(v, previous);
        EXPECT_LE(v, 1.0f);
        previous = v;
    }
    EXPECT_GT(previous, 0.95f);
    // With a time step of 0 the new target has no effect, and the value stays exactly as it was.
    arms.setFloat("Speed", 0.0f, 0.25f, 0.0f);
    EXPECT_EQ(arms.getFloat("Speed"), previous);
}

TEST(AnimatorLayers, WeightsClampAndLayerZeroStaysFull) {
    AnimatorRuntime arms(load(kArms));
    const int slide = arms.layerIndex("Slide");
    ASSERT_EQ(slide, 1);
    // The controller declares a weight of 0 for this layer, and reset() below must bring that back
    // in place of the 0.3 set at run time. Weights are held to the range 0 to 1, and a write to
    // layer 0 is ignored, since it stays at 1.
    EXPECT_EQ(arms.layerWeight(slide), 0.0f);
    arms.setLayerWeight(slide, 1.5f);
    EXPECT_EQ(arms.layerWeight(slide), 1.0f);
    arms.setLayerWeight(0, 0.2f);
    EXPECT_EQ(arms.layerWeight(0), 1.0f);
    arms.setLayerWeight(slide, 0.3f);
    arms.reset();
    EXPECT_EQ(arms.layerWeight(slide), 0.0f);
}

TEST(AnimatorRootMotion, ComesOnlyFromStatesThatDeclareIt) {
    AnimatorRuntime arms(load(kArms));
    arms.update(0.5f, nullptr);
    EXPECT_EQ(arms.rootMotion().deltaPosition, Vec3::zero());
    EXPECT_FLOAT_EQ(arms.rootMotion().dt, 0.5f);
    arms.setFloat("Speed", 1.0f);
    // Speed is above the walk's limit of 0.1, so the whole step is spent walking: 2 units per
    // second for 0.5 s is 1 unit. The step covers a full loop of the 0.5 s clip and loses no
    // distance at the wrap.
    arms.update(0.5f, nullptr);
    ASSERT_TRUE(arms.isCurrentState(0, "Walk"));
    EXPECT_NEAR(arms.rootMotion().deltaPosition.z, 1.0f, 1e-5f);
    arms.setSpeed(2.0f);
    // Double speed turns 0.25 s into 0.5 s of clip, which is 1 unit again. A total kept across
    // updates would read 2 here, so the delta covers the last update only.
    arms.update(0.25f, nullptr);
    EXPECT_NEAR(arms.rootMotion().deltaPosition.z, 1.0f, 1e-5f);
    // An update without time must clear the delta; a value left from the step before would keep
    // moving the object while time is frozen.
    arms.update(0.0f, nullptr);
    EXPECT_EQ(arms.rootMotion().deltaPosition, Vec3::zero());
}

}  // namespace
}  // namespace rf
