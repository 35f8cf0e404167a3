// Named axes and buttons fed by keys, gamepads, the mouse and injected events.
#include <string>

#include "input_test_support.h"
#include "param_name.h"

namespace rf::test {
namespace {

// Shared by the tests here other than the reversal ones, which build their own map. Horizontal
// declares two players, so it is read as Horizontal for player 1 and as Horizontal2 for player 2.
// D and A name player 1, while the stick binding names no player and so serves each player from
// that player's own pad. The expected values below are worked from these numbers, so changing a
// dead zone, rate or scale means reworking them.
constexpr std::string_view kMap = R"({"version": 1, "inputs": [
  {"name": "Horizontal", "players": 2, "deadZone": 0.2, "sensitivity": 2, "gravity": 4,
   "snap": true,
   "bindings": [{"key": "D", "player": 1}, {"key": "A", "negative": true, "player": 1},
                {"gamepadAxis": "leftx"}]},
  {"name": "Jump", "bindings": [{"key": "Space"}, {"gamepadButton": "a"}]},
  {"name": "Fire", "bindings": [{"gamepadAxis": "righttrigger", "gamepad": 0}]},
  {"name": "Mouse X", "bindings": [{"mouseAxis": "x", "scale": 0.1}]}
]})";

using NamedInputs = InputTest;

TEST_F(NamedInputs, KeyAxisRampsAtSensitivityAndFallsBackAtGravityWhileRawJumps) {
    InputState input(mapFromJson(kMap));
    // sensitivity 2/s and gravity 4/s at 0.1 s frames: +0.2 per frame up, -0.4 per frame down.
    const float expectedWhileHeld[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    // beginFrame runs before the press is applied, yet the first read already gives 0.2. The press
    // therefore has to count for the frame it arrives in, not from the next one.
    frame(input, {InputEvent::keyDown("D")});
    for (float expected : expectedWhileHeld) {
        EXPECT_NEAR(input.axis("Horizontal"), expected, 1e-5f);
        EXPECT_EQ(input.axisRaw("Horizontal"), 1.0f);
        frame(input, {});
    }
    // The loop's last frame() began the frame in which D is let go.
    input.apply(InputEvent::keyUp("D"));
    // From 1.0, each frame takes off 4 * 0.1 = 0.4, giving 0.6 and 0.2. The last 0.2 is less than
    // a full step, so the value must stop at 0 and not overshoot to -0.2.
    const float expectedAfterRelease[] = {0.6f, 0.2f, 0.0f};
    for (float expected : expectedAfterRelease) {
        EXPECT_NEAR(input.axis("Horizontal"), expected, 1e-5f);
        EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);
        frame(input, {});
    }
}

// Both cases turn round with a step of 2 * 0.1 = 0.2. With snap the value drops to 0 first and
// ends at -0.2; without it the value just moves down from 1 to 0.8.
struct ReversalCase {
    bool snap;
    float afterOneFrame;  // smoothed value one frame after turning from +1 to -1
    // GoogleTest finds this friend through argument-dependent lookup when it prints the parameter,
    // so it has to stay in the struct or its namespace.
    friend void PrintTo(const ReversalCase& c, std::ostream* os) {
        *os << (c.snap ? "snap" : "no snap");
    }
};

class AxisReversal : public InputTest, public ::testing::WithParamInterface<ReversalCase> {};

TEST_P(AxisReversal, SnapJumpsToZeroBeforeRampingTheOtherWay) {
    // The raw string is split in two so the flag can be spliced in as a bare JSON true or false.
    const std::string json = R"({"version": 1, "inputs": [{"name": "H", "sensitivity": 2,
        "snap": )" + std::string(GetParam().snap ? "true" : "false") +
                             R"(, "bindings": [{"key": "D"}, {"key": "A", "negative": true}]}]})";
    InputState input(mapFromJson(json));
    // One second at sensitivity 2 would cover 2 units, so the value is clamped and reaches full
    // deflection in a single frame.
    frame(input, {InputEvent::keyDown("D")}, 1.0f);
    ASSERT_EQ(input.axis("H"), 1.0f);
    // Release and opposite press share a frame, so the target goes from +1 straight to -1 with no
    // frame at rest between them.
    frame(input, {InputEvent::keyUp("D"), InputEvent::keyDown("A")}, 0.1f);
    EXPECT_NEAR(input.axis("H"), GetParam().afterOneFrame, 1e-5f);
    EXPECT_EQ(input.axisRaw("H"), -1.0f);
}

INSTANTIATE_TEST_SUITE_P(SnapOnAndOff, AxisReversal,
                         ::testing::Values(ReversalCase{true, -0.2f}, ReversalCase{false, 0.8f}),
                         rf::test::PrintedParamName());

TEST_F(NamedInputs, BothDirectionsHeldCancelOut) {
    InputState input(mapFromJson(kMap));
    frame(input, {InputEvent::keyDown("D"), InputEvent::keyDown("A")});
    EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
    // Held follows the keys and not their sum: +1 and -1 add up to 0, but the input is still being
    // pressed.
    EXPECT_TRUE(input.buttonHeld("Horizontal"));
}

// Expected is (|reading| - 0.2) / 0.8 with the sign put back: 0.6 gives 0.4 / 0.8 = 0.5. A reading
// right on the edge, -0.2, still gives 0.
struct StickCase {
    float reading;
    float expected;  // after the 0.2 dead zone, rescaled to reach 1
    friend void PrintTo(const StickCase& c, std::ostream* os) { *os << c.reading; }
};

class StickDeadZone : public InputTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickDeadZone, RescalesBeyondTheDeadZoneAndRawMatches) {
    InputState input(mapFromJson(kMap));
    frame(input, {InputEvent::gamepadConnected(7),
                  InputEvent::gamepadAxis(7, "leftx", GetParam().reading)});
    // A stick is not ramped. At sensitivity 2 a key would reach just 0.2 in this first frame,
    // while a full stick must read 1 at once.
    EXPECT_NEAR(input.axis("Horizontal"), GetParam().expected, 1e-5f);
    EXPECT_NEAR(input.axisRaw("Horizontal"), GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Readings, StickDeadZone,
                         ::testing::Values(StickCase{0.15f, 0}, StickCase{-0.2f, 0},
                                           StickCase{0.6f, 0.5f}, StickCase{-0.6f, -0.5f},
                                           StickCase{1.0f, 1.0f}, StickCase{-1.0f, -1.0f}),
                         rf::test::PrintedParamName());

TEST_F(NamedInputs, EachPlayerReadsOwnGamepadAndOnlyPlayerOneReadsTheKeyboard) {
    InputState input(mapFromJson(kMap));
    frame(input, {InputEvent::gamepadConnected(100), InputEvent::gamepadConnected(200),
                  InputEvent::gamepadAxis(200, "leftx", -1.0f), InputEvent::keyDown("D")});
    // Events carry a device id, but this query takes a slot. Slots fill in the order of
    // connection, so id 200 sits in slot 1.
    ASSERT_TRUE(input.gamepadConnected(1));
    EXPECT_EQ(input.axisRaw("Horizontal"), 1.0f);    // player 1: keys; its pad (slot 0) rests
    EXPECT_EQ(input.axisRaw("Horizontal2"), -1.0f);  // player 2: the second pad only
}

TEST_F(NamedInputs, DownAndUpFlagsLastOneFrame) {
    InputState input(mapFromJson(kMap));
    // Looking the key up once lets the test ask by id as well as by name; both forms must agree.
    const KeyId space = findKey("Space");
    frame(input, {InputEvent::keyDown("Space")});
    EXPECT_TRUE(input.buttonDown("Jump"));
    EXPECT_TRUE(input.buttonHeld("Jump"));
    EXPECT_TRUE(input.keyDown(space));
    EXPECT_TRUE(input.keyDown("space"));  // key names ignore case

    frame(input, {InputEvent::keyDown("Space")});  // a repeat is not a new press
    EXPECT_FALSE(input.buttonDown("Jump"));
    EXPECT_FALSE(input.keyDown(space));
    EXPECT_TRUE(input.keyHeld(space));

    frame(input, {InputEvent::keyUp("Space")});
    EXPECT_TRUE(input.buttonUp("Jump"));
    EXPECT_TRUE(input.keyUp("Space"));
    EXPECT_FALSE(input.buttonHeld("Jump"));

    frame(input, {});
    EXPECT_FALSE(input.buttonUp("Jump"));
    EXPECT_FALSE(input.keyUp(space));
}

TEST_F(NamedInputs, PressAndReleaseWithinOneFrameStillReportsBothEdges) {
    InputState input(mapFromJson(kMap));
    // Held is false both before and after this frame, so comparing the two states would miss the
    // tap. The edges have to be recorded as the events are applied.
    frame(input, {InputEvent::gamepadConnected(1), InputEvent::gamepadButtonDown(1, "a"),
                  InputEvent::gamepadButtonUp(1, "a")});
    EXPECT_TRUE(input.buttonDown("Jump"));
    EXPECT_TRUE(input.buttonUp("Jump"));
    EXPECT_FALSE(input.buttonHeld("Jump"));
    frame(input, {});
    EXPECT_FALSE(input.buttonDown("Jump"));
    EXPECT_FALSE(input.buttonUp("Jump"));
}

TEST_F(NamedInputs, TriggerHoldsTheButtonFromHalfWay) {
    InputState input(mapFromJson(kMap));
    frame(input,
          {InputEvent::gamepadConnected(3), InputEvent::gamepadAxis(3, "righttrigger", 0.4f)});
    EXPECT_FALSE(input.buttonHeld("Fire"));
    // The press edge belongs to the crossing from 0.4 to 0.7. The later move to 0.9 changes the
    // reading but stays on the held side, so it is no new press.
    frame(input, {InputEvent::gamepadAxis(3, "righttrigger", 0.7f)});
    EXPECT_TRUE(input.buttonDown("Fire"));
    frame(input, {InputEvent::gamepadAxis(3, "righttrigger", 0.9f)});
    EXPECT_TRUE(input.buttonHeld("Fire"));
    EXPECT_FALSE(input.buttonDown("Fire"));
    frame(input, {InputEvent::gamepadAxis(3, "righttrigger", 0.1f)});
    EXPECT_TRUE(input.buttonUp("Fire"));
}

TEST_F(NamedInputs, InjectedButtonsAndAxesActLikeDevices) {
    InputState input(mapFromJson(kMap));
    const NamedInputId jump = input.findInput("Jump");
    frame(input, {InputEvent::namedButtonDown("Jump"), InputEvent::namedAxis("Horizontal", 0.5f)});
    EXPECT_TRUE(input.buttonDown(jump));
    // An injected value is taken as it is: ramping would give 0.2 here, and the stick's dead zone
    // would give 0.3 / 0.8 = 0.375.
    EXPECT_EQ(input.axis("Horizontal"), 0.5f);
    EXPECT_EQ(input.axisRaw("Horizontal"), 0.5f);
    frame(input, {});
    EXPECT_TRUE(input.buttonHeld(jump));
    EXPECT_FALSE(input.buttonDown(jump));
    EXPECT_EQ(input.axis("Horizontal"), 0.5f);  // an injected value holds until replaced
    frame(input, {InputEvent::namedButtonUp("Jump"), InputEvent::namedAxis("Horizontal", 0)});
    EXPECT_TRUE(input.buttonUp(jump));
    EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);
}

TEST_F(NamedInputs, MouseAxisIsThisFramesMotionTimesScale) {
    InputState input(mapFromJson(kMap));
    frame(input, {InputEvent::mouseMove({500, 300})});  // first sighting: no motion
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);
    // Moves within a frame add up: (10, 0) and (20, -10) make (30, -10), and 30 * 0.1 = 3.0. The
    // 0.1 is the binding's scale; the frame time plays no part.
    frame(input, {InputEvent::mouseMove({510, 300}), InputEvent::mouseMove({530, 290})});
    EXPECT_NEAR(input.axis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_EQ(input.mouseDelta(), (Vec2{30, -10}));
    frame(input, {});
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);
    // The motion goes back to zero in a frame without events, but the position stays where the
    // mouse was last seen.
    EXPECT_EQ(input.mousePosition(), (Vec2{530, 290}));
}

TEST_F(NamedInputs, UnknownNamesReadAsNothingAndWarnOnce) {
    InputState input(mapFromJson(kMap));
    for (int i = 0; i < 3; ++i) {
        frame(input, {InputEvent::namedButtonDown("Fire9")});
        EXPECT_EQ(input.axis("Fire9"), 0.0f);
        EXPECT_FALSE(input.buttonDown("Fire9"));
        EXPECT_FALSE(input.keyHeld("Lefft Shift"));
    }
    // The name was used nine times, by one event and two reads in each of three frames, and must
    // still leave a single line.
    EXPECT_EQ(logLinesMentioning(LogLevel::Warning, "Fire9"), 1);
    EXPECT_EQ(logLinesMentioning(LogLevel::Warning, "Lefft Shift"), 1);
}

TEST_F(NamedInputs, IdsOfAReplacedMapReadAsNothing) {
    InputState input(mapFromJson(kMap));
    const NamedInputId jump = input.findInput("Jump");
    // The new map has the same content, so an id that was just an index would still find Jump. An
    // id must also be tied to the map it came from.
    input.setMap(mapFromJson(kMap));
    frame(input, {InputEvent::keyDown("Space")});
    EXPECT_FALSE(input.buttonHeld(jump));
    EXPECT_TRUE(input.buttonHeld(input.findInput("Jump")));
    EXPECT_EQ(logLinesMentioning(LogLevel::Warning, "replaced input map"), 1);
}

}  // namespace
}  // namespace rf::test
