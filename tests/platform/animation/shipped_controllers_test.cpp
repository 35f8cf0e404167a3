// The controllers the game ships: they load cleanly, offer every name the game code sets or reads,
// and behave the way the gun and the enemies rely on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "animation_fixture.h"
#include "param_name.h"

namespace rf::test {
namespace {

using ::testing::IsEmpty;

// A parameter has to exist under this exact text and have this kind; either mismatch fails the
// case.
struct Name {
    const char* name;
    AnimatorParameterKind kind;
};

// The names one controller must offer. Only their presence is tested, so a controller may hold
// further parameters and states.
struct ShippedCase {
    const char* controller;
    std::vector<Name> parameters;
    std::vector<const char*> baseStates;  // on layer 0

    friend void PrintTo(const ShippedCase& c, std::ostream* os) { *os << c.controller; }
};

constexpr auto kFloat = AnimatorParameterKind::Float;
constexpr auto kInt = AnimatorParameterKind::Int;
constexpr auto kBool = AnimatorParameterKind::Bool;
constexpr auto kTrigger = AnimatorParameterKind::Trigger;

// These strings must match the controller letter for letter, "Inser Shell" included, because the
// lookup is by name.
const ShippedCase kArms{"fps_arms",
                        {{"Aim", kBool},
                         {"Aim Scope 1", kBool},
                         {"Aim Scope 2", kBool},
                         {"Aim Scope 3", kBool},
                         {"Aim Scope 4", kBool},
                         {"Holster", kBool},
                         {"Walk", kBool},
                         {"Run", kBool},
                         {"Out Of Ammo Slider", kBool},
                         {"Inspect", kTrigger}},
                        {"Idle",
                         "Walk",
                         "Run",
                         "Aim",
                         "Fire",
                         "Aim Fire",
                         "Aim Fire Scope 1",
                         "Aim Fire Scope 2",
                         "Aim Fire Scope 3",
                         "Aim Fire Scope 4",
                         "Reload Ammo Left",
                         "Reload Out Of Ammo",
                         "Reload Open",
                         "Inser Shell",
                         "Reload Close",
                         "Reload",
                         "Inspect",
                         "Holster",
                         "Draw",
                         "Knife Attack 1",
                         "Knife Attack 2",
                         "GrenadeThrow"}};

const ShippedCase kEnemy{"enemy",
                         {{"Speed", kFloat},
                          {"Temperature", kFloat},
                          {"Aiming", kBool},
                          {"Dead", kBool},
                          {"Hit", kTrigger},
                          {"Side", kInt},
                          {"Type", kInt},
                          {"Alert", kTrigger},
                          {"CancelAlert", kTrigger},
                          {"MeleeAttack", kTrigger},
                          {"MeleeType", kInt},
                          {"Shoot", kTrigger}},
                         {"Idle", "Walk", "Run", "Aim", "Aim Walk", "Alert", "Hit", "Death"}};

class Shipped : public AnimationTest {
  protected:
    // Points the fixture at the game's own assets, so "fps_arms" and "enemy" are the real
    // controllers. The directory is a macro that the build has to define.
    Shipped() : AnimationTest(ROTORFALL_ASSETS_DIR) {}
};

// Takes WithParamInterface rather than TestWithParam, since Shipped already brings the gtest base
// class and a second copy would clash.
class ShippedController : public Shipped, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedController, LoadsWithoutFaultsAndOffersTheGamesNames) {
    const ShippedCase& c = GetParam();
    std::vector<AnimatorLoadError> errors;
    const auto controller = system_.controller(c.controller, &errors);
    // front() is evaluated only on failure, and it relies on a null controller coming with at
    // least one error.
    ASSERT_NE(controller, nullptr) << errors.front().describe();
    EXPECT_THAT(errors, IsEmpty());
    for (const Name& p : c.parameters) {
        const int index = controller->findParameter(p.name);
        // Stops the test on a missing name, because a negative index must not reach the lookup
        // below.
        ASSERT_GE(index, 0) << p.name;
        EXPECT_EQ(controller->parameters[index].kind, p.kind) << p.name;
    }
    for (const char* state : c.baseStates) {
        EXPECT_GE(controller->findState(0, state), 0) << state;
    }
    // Loading must also leave nothing in the fixture's list of problems.
    EXPECT_THAT(problems(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Controllers, ShippedController, ::testing::Values(kArms, kEnemy),
                         rf::test::PrintedParamName());

// One way into a gated state: start sets it off, and state is the name that must then be current
// on layer 0.
struct GateCase {
    const char* label;
    const char* state;
    std::function<void(Animator&)> start;

    friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.label; }
};

class ArmsGate : public Shipped, public ::testing::WithParamInterface<GateCase> {};

// The gun reads these states back to block firing and reloading: each must become current at
// the pass after it was started and stay current until its clip has played out.
TEST_P(ArmsGate, HoldsFromTheNextPassUntilTheClipEnds) {
    const GateCase& c = GetParam();
    constexpr float dt = 1.0f / 60.0f;
    Animator& arms = animatedObject("fps_arms", "Arms");
    // Lets the animator run a few frames first, so the state is started from a running controller
    // and not on its very first frame.
    runFrames(5, dt);

    c.start(arms);
    // Starting a state is only a request until the next frame, so code that reads the state back
    // in the same frame still sees the old one.
    EXPECT_FALSE(arms.currentStateIs(0, c.state)) << "current before the next pass";
    engine_.runFrame(dt);
    // Must stop here on failure, or the length read next would belong to some other state.
    ASSERT_TRUE(arms.currentStateIs(0, c.state));
    const float length = arms.currentStateInfo(0).length;

    // Starts at one step, because the frame that made the state current counts as held time.
    float held = dt;
    // The 10 s limit ends the loop if the state never leaves; the checks below then fail instead
    // of the test hanging.
    while (arms.currentStateIs(0, c.state) && held < 10) {
        engine_.runFrame(dt);
        held += dt;
    }
    // A 2 s clip, for example, would have to stay current for between 2 and 2.25 s. Leaving
    // earlier would unblock the gun in the middle of the clip.
    EXPECT_GE(held, length);
    EXPECT_LE(held, length + 0.25f);  // the blend back to idle, at most
    EXPECT_TRUE(arms.currentStateIs(0, "Idle"));
}

// The two reloads are started by state name and the inspection by its trigger, so both ways in are
// held to the same timing.
INSTANTIATE_TEST_SUITE_P(
    States, ArmsGate,
    ::testing::Values(GateCase{"reload with ammo left", "Reload Ammo Left",
                               [](Animator& a) { a.play("Reload Ammo Left", 0, 0); }},
                      GateCase{"reload out of ammo", "Reload Out Of Ammo",
                               [](Animator& a) { a.play("Reload Out Of Ammo", 0, 0); }},
                      GateCase{"inspect by trigger", "Inspect",
                               [](Animator& a) { a.setTrigger("Inspect"); }}),
    rf::test::PrintedParamName());

TEST_F(Shipped, TheArmsHolsterAndDrawBackToIdle) {
    Animator& arms = animatedObject("fps_arms", "Arms");
    arms.setBool("Holster", true);
    // One second with the bool still set: the arms have to reach "Holster" and remain there until
    // it is cleared.
    runFrames(60, 1.0f / 60.0f);
    EXPECT_TRUE(arms.currentStateIs(0, "Holster"));
    arms.setBool("Holster", false);
    // 90 frames are 1.5 s, time enough to get all the way back to "Idle".
    runFrames(90, 1.0f / 60.0f);
    EXPECT_TRUE(arms.currentStateIs(0, "Idle"));
}

TEST_F(Shipped, EnemiesWalkUnderRootMotionAndStopWhenSpeedFalls) {
    constexpr float dt = 1.0f / 60.0f;
    Animator& enemy = animatedObject("enemy", "Enemy");
    SceneObject& body = enemy.object();
    // Turned by 90 degrees so that forwards is world +X. Root motion applied without the object's
    // rotation would show up on z instead and fail both position checks.
    body.transform().setEulerAngles({0, 90, 0});

    // The enemy's movement: "Speed" moves towards the patrol speed with damping time 0.4.
    for (int i = 0; i < 120; ++i) {
        // Called before each frame, since every call moves the value just part of the way. The 120
        // frames make 2 s, five times the damping time, so "Speed" ends close to 0.75.
        enemy.setFloat("Speed", 0.75f, 0.4f, dt);
        engine_.runFrame(dt);
    }
    EXPECT_TRUE(enemy.currentStateIs(0, "Walk"));
    const Vec3 walked = body.transform().position();
    EXPECT_GT(walked.x, 1.0f);  // along its forward axis, +X
    EXPECT_NEAR(walked.z, 0.0f, 1e-4f);

    for (int i = 0; i < 120; ++i) {
        // Again 2 s, now four damping times, which must bring "Speed" low enough to leave "Walk".
        enemy.setFloat("Speed", 0.0f, 0.5f, dt);
        engine_.runFrame(dt);
    }
    EXPECT_TRUE(enemy.currentStateIs(0, "Idle"));
    const Vec3 stopped = body.transform().position();
    runFrames(30, dt);
    // Exact equality on purpose: in "Idle" the root motion may not add even a small drift over
    // half a second.
    EXPECT_EQ(body.transform().position(), stopped);

    enemy.setBool("Dead", true);
    // Two seconds let the change to "Death" finish before the late hit is tried.
    runFrames(120, dt);
    EXPECT_TRUE(enemy.currentStateIs(0, "Death"));
    enemy.setTrigger("Hit");  // a hit on a body that is already down
    // A full second gives the trigger time to act; if "Hit" could interrupt "Death", the dead
    // enemy would get up again.
    runFrames(60, dt);
    EXPECT_TRUE(enemy.currentStateIs(0, "Death"));
}

}  // namespace
}  // namespace rf::test
