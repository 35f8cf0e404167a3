// The helicopter's orbit: one step of 2.5 per turn through the tween facility's drop rule.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "mission/helicopter.h"
#include "mission_fixture.h"
#include "param_name.h"

namespace mission::test {
namespace {

struct OrbitCase {
    float speed;     // degrees per second
    float startYaw;  // degrees
    float seconds;   // how long it runs (the step it asks for last has ended by then)
    int steps;       // steps of 2.5 it makes

    friend void PrintTo(const OrbitCase& c, std::ostream* os) {
        *os << c.speed << " deg/s from " << c.startYaw << " for " << c.seconds << " s";
    }
};

class Orbit : public MissionTest, public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(Orbit, SinksByOneFloorPerPassThroughTheYawWindow) {
    const OrbitCase& c = GetParam();
    rf::SceneObject& heli = engine.scene().createObject("Helicopter");
    heli.transform().setPosition({0, 11.5f, 0});
    heli.transform().setEulerAngles({0, c.startYaw, 0});
    Helicopter& h = *heli.addComponent<Helicopter>();
    h.speed = c.speed;
    runSeconds(c.seconds);
    const float turned = c.speed * c.seconds;
    const float expectedYaw = rf::wrapDegrees(c.startYaw + turned);
    EXPECT_NEAR(rf::deltaAngle(heli.transform().eulerAngles().y, expectedYaw), 0.0f, 0.05f);
    EXPECT_NEAR(heli.transform().position().y, 11.5f - 2.5f * static_cast<float>(c.steps), 1e-3f);
    EXPECT_FALSE(h.stepped);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, Orbit,
    ::testing::Values(
        // 36 degrees per second: a 10 s turn crosses the window in 0.28 s, once per turn.
        OrbitCase{36, 0, 10, 1}, OrbitCase{36, 0, 20, 2}, OrbitCase{-36, 0, 11, 1},
        OrbitCase{-36, 0, 21, 2},
        // 5 degrees per second: the 2 s pass outlasts a step and gives a second one.
        OrbitCase{5, 0, 72, 2}, OrbitCase{-5, 0, 72, 2},
        // Starting just past the window, the first step comes after nearly a full turn.
        OrbitCase{36, 40, 9, 0}, OrbitCase{36, 40, 12, 1},
        // Standing still outside the window: no descent.
        OrbitCase{0, 0, 5, 0}),
    rf::test::PrintedParamName());

TEST_F(MissionTest, AHelicopterAtRestInsideTheWindowSinksOneStepAfterAnother) {
    rf::SceneObject& heli = engine.scene().createObject("Helicopter");
    heli.transform().setEulerAngles({0, 25, 0});
    heli.addComponent<Helicopter>();
    float last = 0;
    int steps = 0;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        engine.runFrame(kFrame);
        const float y = heli.transform().position().y;
        EXPECT_LE(y, last + 1e-4f);
        last = y;
        // A step ends on a multiple of 2.5 and the next one begins with a frame of rest.
        const float onGrid = std::round(y / 2.5f) * 2.5f;
        if (std::fabs(y - onGrid) < 1e-4f && -onGrid / 2.5f > static_cast<float>(steps)) {
            ++steps;
        }
    }
    // Each step takes the 0.1 s delay and the 1 s move: four in 5 s.
    EXPECT_EQ(steps, 4);
}

TEST_F(MissionTest, StepDownMovesAlongTheHelicoptersOwnUpAxis) {
    rf::SceneObject& heli = engine.scene().createObject("Helicopter");
    heli.transform().setEulerAngles({0, 0, 90});  // lying on its side: its up is the world's -x
    Helicopter& h = *heli.addComponent<Helicopter>();
    h.StepDown();
    runSeconds(1.2f);
    EXPECT_NEAR(heli.transform().position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(heli.transform().position().y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace mission::test
