// The input system on a running engine and the Input facade that game code reads.
#include "platform/input/input_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_test_support.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;

// Notes what game code sees of the "R" key and the "Jump" button in its per-frame hook.
class InputReader : public Component {
  public:
    // One entry per frame, added even when nothing happened, so the index in the list is the frame
    // number.
    std::vector<std::string> seen;
    void onFrame() override {
        std::string s;
        // The parts are joined in a fixed order and each ends in a space; the tests compare the
        // whole string, trailing space included.
        s += Input::getKeyDown("R") ? "Rdown " : "";
        s += Input::getKey("R") ? "Rheld " : "";
        s += Input::getKeyUp("R") ? "Rup " : "";
        s += Input::getButtonDown("Jump") ? "jump " : "";
        seen.push_back(s);
    }
};

// Queues a key press from inside a frame, as late window code would.
class LateQueuer : public Component {
  public:
    // Limits the component to one press, so a later frame shows the effect of that single event.
    bool done = false;
    void onFrame() override {
        if (!done) {
            done = true;
            std::string key = "R";  // dies before the event is applied: the name must be copied
            inputSystem()->queue(InputEvent::keyDown(key));
        }
    }
};

// Stands in for the UI and records what the input system hands over.
class RecordingDispatcher : public PointerDispatcher {
  public:
    std::vector<PointerEvent> events;
    void dispatchPointerEvents(std::span<const PointerEvent> frame) override {
        // Copies the events, since a span does not own what it views.
        events.insert(events.end(), frame.begin(), frame.end());
    }
};

class InputSystemTest : public InputTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Builds an engine with the input system alone and a small map given directly as data, so the
    // tests do not depend on a file.
    InputSystemTest()
        : built_(buildEngine({
              .systems = {EngineSystemKind::Input},
              .inputMapData = mapFromJson(R"({"version": 1, "inputs": [
              {"name": "Horizontal", "bindings": [{"key": "D"}, {"key": "A", "negative": true},
                                                  {"gamepadAxis": "leftx"}]},
              {"name": "Jump", "bindings": [{"key": "Space"}, {"gamepadButton": "a"}]}]})"),
          })) {
        TypeRegistry::global().add<InputReader>("InputReader");
        TypeRegistry::global().add<LateQueuer>("LateQueuer");
    }
    ~InputSystemTest() override = default;

    // Queues the events first and then runs a frame, because queued events take effect at the
    // start of a frame. One call is therefore one frame as seen by game code.
    void frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events) {
            input.queue(e);
        }
        engine.runFrame(kFrame);
    }

    // Must stay the first of these three members: the references below are initialised from it in
    // declaration order.
    BuiltEngine built_;
    InputSystem& input = *built_.input();
    Engine& engine = built_.engine();
};

// Down and up are visible for one frame each, while held lasts from press to release. A tap that
// starts and ends within one frame must still show both edges, without held. Key names match
// regardless of case: "r" presses the same key as "R".
TEST_F(InputSystemTest, GameCodeSeesInjectedKeysWithEdgesForOneFrame) {
    InputReader& reader = *engine.scene().createObject("reader").addComponent<InputReader>();
    frame({InputEvent::keyDown("R")});
    frame();
    frame({InputEvent::keyUp("R")});
    frame({InputEvent::keyDown("r"), InputEvent::keyUp("R")});  // a tap within one frame
    EXPECT_THAT(reader.seen, ElementsAre("Rdown Rheld ", "Rheld ", "Rup ", "Rdown Rup "));
}

TEST_F(InputSystemTest, GamepadEventsDriveNamedAxesAndButtons) {
    // The three events share a frame, and the connection comes first because the other two need
    // the pad's slot.
    frame({InputEvent::gamepadConnected(42), InputEvent::gamepadAxis(42, "leftx", -0.8f),
           InputEvent::gamepadButtonDown(42, "a")});
    EXPECT_LT(Input::getAxisRaw("Horizontal"), -0.7f);
    EXPECT_TRUE(Input::getButtonDown("Jump"));
    EXPECT_TRUE(Input::getButton("Jump"));
    // Releasing the button leaves the stick where it was; the axis returns to 0 only after the
    // disconnect below.
    frame({InputEvent::gamepadButtonUp(42, "a")});
    EXPECT_TRUE(Input::getButtonUp("Jump"));
    // Unplugging returns the stick to rest.
    frame({InputEvent::gamepadDisconnected(42)});
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0);
}

// The press is queued while frame 1 is running. The reader must see nothing in that frame and the
// full press in frame 2, so input cannot change halfway through a frame.
TEST_F(InputSystemTest, EventsQueuedDuringAFrameApplyAtTheNextFrameStart) {
    engine.scene().createObject("late").addComponent<LateQueuer>();
    InputReader& reader = *engine.scene().createObject("reader").addComponent<InputReader>();
    frame();
    frame();
    EXPECT_THAT(reader.seen, ElementsAre("", "Rdown Rheld "));
}

// Finger 1 goes down before finger 0, which separates two rules: the touch list is sorted by
// finger id, while the primary pointer belongs to whichever finger came first.
TEST_F(InputSystemTest, TouchesMouseAndPointerChangesAreReadableAndDispatched) {
    RecordingDispatcher dispatcher;
    input.setPointerDispatcher(&dispatcher);
    frame({InputEvent::fingerDown(1, {10, 20}), InputEvent::fingerDown(0, {30, 40}),
           InputEvent::mouseButtonDown(0, {5, 6})});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).position, (Vec2{10, 20}));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{5, 6}));
    EXPECT_EQ(Input::primaryPointer().pointerId, 1);  // the first finger down
    // The dispatcher gets the events in arrival order, so the mouse press, with pointer id -1,
    // comes third.
    ASSERT_EQ(dispatcher.events.size(), 3u);
    EXPECT_EQ(dispatcher.events[2].pointerId, -1);
    EXPECT_EQ(dispatcher.events[2].phase, PointerPhase::Down);

    // Out of range reads neutral, with one warning however often it happens.
    EXPECT_EQ(Input::getTouch(5).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(-1).position, (Vec2{0, 0}));
    EXPECT_EQ(logLinesMentioning(LogLevel::Warning, "outside the current touch list"), 1);
    // The dispatcher is a local that is destroyed before the fixture's input system, so the system
    // must let go of its pointer here.
    input.setPointerDispatcher(nullptr);
}

// Uses no fixture, so no input system exists and the facade has to answer by itself. Game code can
// then read input without checking first whether a system is there.
TEST(InputWithoutSystem, EveryReadIsNeutral) {
    EXPECT_EQ(Input::getAxis("Horizontal"), 0);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0);
    // Joined with || so that a single true answer fails the check.
    EXPECT_FALSE(Input::getButton("Jump") || Input::getButtonDown("Jump") ||
                 Input::getButtonUp("Jump"));
    EXPECT_FALSE(Input::getKey("R") || Input::getKeyDown("R") || Input::getKeyUp("R"));
    EXPECT_FALSE(Input::getMouseButton(0) || Input::getMouseButtonDown(0) ||
                 Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{0, 0}));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::touches().empty());
    // The neutral touch has finger id 0, the same as a real first finger, so callers must rely on
    // touchCount and not on the id.
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_FALSE(Input::primaryPointer().held);
}

}  // namespace
}  // namespace rf::test
