// Touches, the primary pointer, pointer events and gamepad hot-plug.
#include "input_test_support.h"
#include "platform/input/finger_numbering.h"

namespace rf::test {
namespace {

// Reduces the touch list to its ids in list order, so the tests can compare order and content in
// one step.
std::vector<int> fingerIds(const InputState& input) {
    std::vector<int> ids;
    for (const Touch& t : input.touches()) {
        ids.push_back(t.fingerId);
    }
    return ids;
}

using Touches = InputTest;

// Fingers go down as 1, 0, 2 and lift as 0, then 2, so neither arrival order nor removal may
// disturb the sorting by id.
TEST_F(Touches, ListStaysOrderedByFingerIdWhenFingersLiftOutOfOrder) {
    InputState input;
    frame(input, {InputEvent::fingerDown(1, {10, 10}), InputEvent::fingerDown(0, {20, 20}),
                  InputEvent::fingerDown(2, {30, 30})});
    EXPECT_EQ(fingerIds(input), (std::vector<int>{0, 1, 2}));

    frame(input, {InputEvent::fingerUp(0, {20, 20})});
    EXPECT_EQ(fingerIds(input), (std::vector<int>{0, 1, 2}));  // listed until the next frame
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);

    // With finger 0 gone the list is shorter and finger 1 sits at index 0: the index-by-id
    // reading only lines up while the lower fingers are down, as on a phone.
    frame(input, {});
    EXPECT_EQ(fingerIds(input), (std::vector<int>{1, 2}));

    // Finger 0 returns after 1 and 2, yet must be put in front of them and start a new touch with
    // phase Began.
    frame(input, {InputEvent::fingerDown(0, {40, 40})});
    EXPECT_EQ(fingerIds(input), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

    frame(input, {InputEvent::fingerUp(2, {30, 30})});
    frame(input, {});
    EXPECT_EQ(fingerIds(input), (std::vector<int>{0, 1}));
}

// Two moves arrive in one frame, and the delta must cover both: from (100, 100) through (110, 100)
// to (115, 90) gives (15, -10). Taking just the last step would give (5, -10).
TEST_F(Touches, PhaseAndDeltaDescribeThisFrame) {
    InputState input;
    frame(input, {InputEvent::fingerDown(0, {100, 100})});
    frame(input, {InputEvent::fingerMove(0, {110, 100}), InputEvent::fingerMove(0, {115, 90})});
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.touches()[0].delta, (Vec2{15, -10}));
    EXPECT_EQ(input.touches()[0].position, (Vec2{115, 90}));
    // A frame without events must reset phase and delta, or game code would keep seeing the last
    // movement.
    frame(input, {});
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touches()[0].delta, (Vec2{0, 0}));
}

// The primary pointer stays with finger 0 from press to release. After that, finger 1 does not
// inherit it although it is still down, so a drag cannot jump from one finger to another.
TEST_F(Touches, PrimaryPointerFollowsTheFirstFingerUntilItLifts) {
    InputState input;
    frame(input, {InputEvent::fingerDown(0, {100, 200})});
    EXPECT_TRUE(input.primaryPointer().pressed);
    EXPECT_EQ(input.primaryPointer().pointerId, 0);

    frame(input, {InputEvent::fingerDown(1, {900, 200}), InputEvent::fingerMove(0, {150, 200})});
    EXPECT_FALSE(input.primaryPointer().pressed);  // the second finger does not press it again
    EXPECT_TRUE(input.primaryPointer().held);
    EXPECT_EQ(input.primaryPointer().position, (Vec2{150, 200}));

    // The release is visible for this frame while held is already false, and the position is that
    // of the lift, (160, 200), which the next frame must still show.
    frame(input, {InputEvent::fingerUp(0, {160, 200})});
    EXPECT_TRUE(input.primaryPointer().released);
    EXPECT_FALSE(input.primaryPointer().held);

    frame(input, {InputEvent::fingerMove(1, {800, 200})});  // not taken over by finger 1
    EXPECT_FALSE(input.primaryPointer().held);
    EXPECT_EQ(input.primaryPointer().position, (Vec2{160, 200}));
}

// With no finger down the mouse supplies the primary pointer, under id -1 so that it cannot be
// mistaken for finger 0.
TEST_F(Touches, PrimaryPointerIsTheMouseOnADesktop) {
    InputState input;
    frame(input, {InputEvent::mouseMove({300, 300}), InputEvent::mouseButtonDown(0, {310, 300})});
    EXPECT_TRUE(input.primaryPointer().pressed);
    EXPECT_EQ(input.primaryPointer().pointerId, -1);
    frame(input, {InputEvent::mouseMove({400, 300})});
    EXPECT_EQ(input.primaryPointer().position, (Vec2{400, 300}));
    frame(input, {InputEvent::mouseButtonUp(0, {400, 300})});
    EXPECT_TRUE(input.primaryPointer().released);
    EXPECT_TRUE(input.mouseButtonUp(0));
}

// Pointer events keep their arrival order and are not merged per pointer: finger 1's move stays
// between finger 0's press and release. A UI can then follow each pointer by its id.
TEST_F(Touches, PointerEventsKeepEachFingerApartForTheUi) {
    InputState input;
    frame(input, {InputEvent::fingerDown(0, {50, 50}), InputEvent::fingerDown(1, {600, 300}),
                  InputEvent::fingerMove(1, {620, 300}), InputEvent::fingerUp(0, {50, 50}),
                  InputEvent::mouseButtonDown(1, {5, 5})});
    const auto events = input.pointerEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[1].pointerId, 1);
    EXPECT_EQ(events[2].phase, PointerPhase::Move);
    EXPECT_EQ(events[2].position, (Vec2{620, 300}));
    EXPECT_EQ(events[3].pointerId, 0);
    EXPECT_EQ(events[3].phase, PointerPhase::Up);
    EXPECT_EQ(events[4].pointerId, -2);  // the mouse's right button
    EXPECT_EQ(events[4].phase, PointerPhase::Down);
    // The events belong to a single frame, so an empty frame must leave none behind to be handled
    // twice.
    frame(input, {});
    EXPECT_TRUE(input.pointerEvents().empty());
}

// Maps arbitrary device ids to small finger numbers. Ids 9001 and 42 get 0 and 1; once 9001 is
// released, id 7 reuses 0, and id 8 gets 2 because 1 is still taken. An id that is not down gives
// -1 from both find and release.
TEST(FingerNumbering, GivesTheLowestFreeNumberLikeAPhone) {
    FingerNumbering numbers;
    EXPECT_EQ(numbers.press(9001), 0);
    EXPECT_EQ(numbers.press(42), 1);
    EXPECT_EQ(numbers.press(9001), 0);  // still down: same number
    EXPECT_EQ(numbers.release(9001), 0);
    EXPECT_EQ(numbers.find(9001), -1);
    EXPECT_EQ(numbers.press(7), 0);
    EXPECT_EQ(numbers.press(8), 2);
    EXPECT_EQ(numbers.release(12345), -1);
}

using Gamepads = InputTest;

// Slots follow the order of connection, not the device id: 77 gets slot 0 and 12 gets slot 1. With
// "players": 2, "Use" reads slot 0 and "Use2" reads slot 1.
TEST_F(Gamepads, HotPlugTakesTheLowestFreeSlotAndReleasesHeldButtons) {
    InputState input(mapFromJson(R"({"version": 1, "inputs": [
        {"name": "Use", "players": 2, "bindings": [{"gamepadButton": "a"}]}]})"));
    frame(input, {InputEvent::gamepadConnected(77), InputEvent::gamepadConnected(12),
                  InputEvent::gamepadButtonDown(77, "a")});
    EXPECT_TRUE(input.gamepadButtonHeld(0, GamepadButton::A));
    EXPECT_TRUE(input.buttonHeld("Use"));
    EXPECT_FALSE(input.buttonHeld("Use2"));

    // The button is still down when the pad goes away. A release must be produced for it, or "Use"
    // would stay held with no pad left to let go. Pad 12 keeps slot 1 instead of moving down.
    frame(input, {InputEvent::gamepadDisconnected(77)});
    EXPECT_FALSE(input.gamepadConnected(0));
    EXPECT_TRUE(input.gamepadButtonUp(0, GamepadButton::A));
    EXPECT_TRUE(input.buttonUp("Use"));
    EXPECT_TRUE(input.gamepadConnected(1));

    // Device 5 fills the gap at slot 0. Connecting, pressing and moving a stick in the same frame
    // must work, so the events have to be applied in order.
    frame(input, {InputEvent::gamepadConnected(5), InputEvent::gamepadButtonDown(5, "a"),
                  InputEvent::gamepadAxis(5, "lefty", 0.75f)});
    EXPECT_TRUE(input.gamepadConnected(0));
    EXPECT_TRUE(input.buttonDown("Use"));  // the new pad plays as player 1
    EXPECT_EQ(input.gamepadAxis(0, GamepadAxis::LeftY), 0.75f);
}

// Pad 5 finds the slots 0 to 3 taken, so neither its connection nor its button press may have an
// effect. "turbo" is a button name that is not known, sent from a pad that does have a slot.
TEST_F(Gamepads, AFifthPadAndUnknownControlsAreIgnoredWithAWarning) {
    InputState input;
    frame(input, {InputEvent::gamepadConnected(1), InputEvent::gamepadConnected(2),
                  InputEvent::gamepadConnected(3), InputEvent::gamepadConnected(4),
                  InputEvent::gamepadConnected(5), InputEvent::gamepadButtonDown(5, "a"),
                  InputEvent::gamepadButtonDown(1, "turbo")});
    for (int slot = 0; slot < kMaxGamepads; ++slot) {
        EXPECT_TRUE(input.gamepadConnected(slot));
    }
    // Exactly one line, although pad 5 also sends a button press after its refused connection.
    EXPECT_EQ(logLinesMentioning(LogLevel::Warning, "beyond the four"), 1);
    EXPECT_EQ(logLinesMentioning(LogLevel::Warning, "turbo"), 1);
}

}  // namespace
}  // namespace rf::test
