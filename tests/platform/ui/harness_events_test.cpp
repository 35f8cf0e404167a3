// Input-script events reaching the game through the real input and pointer paths.
#include "platform/ui/harness_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/input/input.h"
#include "ui_test_support.h"

namespace rf::test {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;

// A fire button as the first-person rig uses it: held while pressed, flagged when tapped.
class FireButton : public Component {
  public:
    // pressed follows the pointer, while clicked stays true once set. A test can therefore ask
    // frames later whether a click ever happened.
    bool pressed = false;
    bool clicked = false;
    void onPointerDown(const PointerEvent&) override { pressed = true; }
    void onPointerUp(const PointerEvent&) override { pressed = false; }
    void onPointerClick(const PointerEvent&) override { clicked = true; }
};

// Two buttons serve all the tests: Fire, off to the lower right, records raw pointer events, and
// Play, in the middle, calls LoadLevel on the menu. Both pointers refer to components owned by the
// scene.
class HarnessEvents : public UiTest {
  protected:
    HarnessEvents() {
        TypeRegistry::global().add<FireButton>("FireButton");
        SceneObject& managers = scene().createObject("Managers");
        menu = managers.addComponent<MenuActions>();
        SceneObject& hud = canvas("Hud");
        SceneObject& fireObject = element("Fire", hud, {500, -250});
        fire = fireObject.addComponent<FireButton>();
        SceneObject& play = element("Play", hud, {0, 0}, {200, 80});
        button(play, managers, "LoadLevel");
    }
    // Applies script lines, then runs the frame they are due in.
    void script(std::initializer_list<const char*> lines) {
        // True means only that the event type is known. A known type with faulty fields also
        // returns true, so such a line shows up in the log and not here.
        for (const char* line : lines) {
            EXPECT_TRUE(applyHarnessEvent(json::parse(line))) << line;
        }
        frame();
    }

    MenuActions* menu = nullptr;
    FireButton* fire = nullptr;
};

TEST_F(HarnessEvents, PressAndReleaseReachAButtonThroughThePointerPath) {
    // Press and release go in separate scripts, hence separate frames, so the held state can be
    // seen in between. The press lands at the centre of the named element.
    script({R"({"type": "press", "target": "Fire"})"});
    EXPECT_TRUE(fire->pressed);
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), px({500, -250}));
    script({R"({"type": "release", "target": "Fire"})"});
    EXPECT_FALSE(fire->pressed);
    EXPECT_TRUE(fire->clicked);
    // The mouse did the pressing: the touch list is untouched.
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(HarnessEvents, ClickAndClickOperationCallTheBoundOperationOnce) {
    script({R"({"type": "click", "target": "Play"})"});
    EXPECT_EQ(menu->loads, 1);
    // This form names no element: the button is found by the operation bound to it.
    script({R"({"type": "click_operation", "operation": "LoadLevel"})"});
    EXPECT_EQ(menu->loads, 2);

    // A button that is not interactable or not active is passed over for the next one.
    SceneObject& again = element("PlayAgain", *scene().find("Hud"), {0, 200}, {200, 80});
    button(again, *scene().find("Managers"), "LoadLevel");
    // Play is now passed over and PlayAgain, bound to the same operation, takes the click. Once
    // that one is inactive too, nothing is left to click: the count stays at 3 and the log says
    // why.
    scene().find("Play")->getComponent<UiButton>()->interactable = false;
    script({R"({"type": "click_operation", "operation": "LoadLevel"})"});
    EXPECT_EQ(menu->loads, 3);
    again.setActive(false);
    script({R"({"type": "click_operation", "operation": "LoadLevel"})"});
    EXPECT_EQ(menu->loads, 3);
    EXPECT_THAT(logEntries().back().text, ::testing::HasSubstr("no active, interactable button"));
}

TEST_F(HarnessEvents, PointerLinesAreFingersOrTheMouseByTheirId) {
    // Positions are in screen pixels with y upwards, and the middle is (640, 360). Fire, at (500,
    // -250) from the middle, is therefore at (1140, 110). Id 0 is a finger and -1 the mouse, which
    // is why only one touch is counted.
    script({R"({"type": "pointer_down", "id": 0, "x": 1140, "y": 110})",
            R"({"type": "pointer_down", "id": -1, "x": 640, "y": 360})"});
    EXPECT_TRUE(fire->pressed);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    // The finger slides off Fire while the mouse lets go over Play, which completes a click there.
    // The two pointers do not disturb each other.
    script({R"({"type": "pointer_move", "id": 0, "x": 100, "y": 100})",
            R"({"type": "pointer_up", "id": -1, "x": 640, "y": 360})"});
    EXPECT_EQ(menu->loads, 1);
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{100, 100}));
    script({R"({"type": "pointer_up", "id": 0, "x": 100, "y": 100})"});
    // The finger was lifted far from Fire, yet Fire still hears of the release, because the
    // element that took the press gets it. Otherwise the button would stay held.
    EXPECT_FALSE(fire->pressed);
    EXPECT_FALSE(fire->clicked);  // released away from the button
}

TEST_F(HarnessEvents, KeysButtonsAndAxesReachTheInputFacade) {
    InputMap map;
    // These inputs have no bindings, so the values seen below can only have come from the script
    // lines that name them.
    map.inputs.push_back({"Fire2", 3, 3, false, {}});
    map.inputs.push_back({"Horizontal", 3, 3, false, {}});
    input.setMap(std::move(map));
    script({R"({"type": "key_down", "key": "R"})", R"({"type": "button_down", "name": "Fire2"})",
            R"({"type": "axis", "name": "Horizontal", "value": -1})"});
    EXPECT_TRUE(Input::getKeyDown("R"));
    EXPECT_TRUE(Input::getButtonDown("Fire2"));
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), -1);
    script({R"({"type": "key_up", "key": "R"})", R"({"type": "button_up", "name": "Fire2"})"});
    EXPECT_TRUE(Input::getKeyUp("R"));
    EXPECT_FALSE(Input::getButton("Fire2"));
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), -1);  // an axis holds until the next value
}

TEST_F(HarnessEvents, VirtualPadsPlugInFeedTheInputMapAndReleaseWhenPulled) {
    InputMap map;
    NamedInput look{"LookX", 3, 3, false, {}};
    look.bindings.push_back({BindingSource::GamepadAxis, uint16_t(GamepadAxis::RightX)});
    NamedInput fire1{"Fire1", 3, 3, false, {}};
    fire1.bindings.push_back({BindingSource::GamepadAxis, uint16_t(GamepadAxis::RightTrigger)});
    NamedInput reload{"Reload", 3, 3, false, {}};
    reload.bindings.push_back({BindingSource::GamepadButton, uint16_t(GamepadButton::X)});
    map.inputs = {look, fire1, reload};
    input.setMap(std::move(map));

    // Before it is plugged in, a pad's controls are dropped like a real unplugged pad's.
    script({R"({"type": "pad_axis", "pad": 1, "axis": "rightx", "value": 1})"});
    // The value was sent to pad 1 before it was added. It is neither applied nor kept for later.
    EXPECT_EQ(Input::getAxisRaw("LookX"), 0);

    // Script pad numbers are not slots. Pad 1 is added first and gets slot 0, pad 0 gets slot 1,
    // so the checks below read the right stick from slot 0 and the trigger from slot 1.
    script({R"({"type": "pad_added", "pad": 1})", R"({"type": "pad_added", "pad": 0})",
            R"({"type": "pad_axis", "pad": 1, "axis": "rightx", "value": -0.8})",
            R"({"type": "pad_axis", "pad": 0, "axis": "triggerright", "value": 1})",
            R"({"type": "pad_button_down", "pad": 0, "button": "x"})"});
    // Slots go in plug-in order: pad 1 came first.
    EXPECT_TRUE(input.state().gamepadConnected(0));
    EXPECT_TRUE(input.state().gamepadConnected(1));
    EXPECT_FLOAT_EQ(input.state().gamepadAxis(0, GamepadAxis::RightX), -0.8f);
    EXPECT_FLOAT_EQ(input.state().gamepadAxis(1, GamepadAxis::RightTrigger), 1.0f);
    EXPECT_LT(Input::getAxisRaw("LookX"), -0.7f);
    // Fire1 is bound to a trigger axis, and a fully pulled trigger reads as a held button.
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_TRUE(Input::getButtonDown("Reload"));

    script({R"({"type": "pad_button_up", "pad": 0, "button": "x"})"});
    EXPECT_TRUE(Input::getButtonUp("Reload"));
    // The button goes down and the pad is pulled without a button-up line. Reload and Fire1 must
    // still read as released, or a lost pad would leave them stuck.
    script({R"({"type": "pad_button_down", "pad": 0, "button": "x"})",
            R"({"type": "pad_removed", "pad": 0})"});
    EXPECT_FALSE(Input::getButton("Reload"));
    EXPECT_FALSE(Input::getButton("Fire1"));
    EXPECT_FALSE(input.state().gamepadConnected(1));
    EXPECT_LT(Input::getAxisRaw("LookX"), -0.7f);  // the other pad is still there

    // A pad plugged in again takes the lowest free slot.
    script({R"({"type": "pad_added", "pad": 2})"});
    // Slot 1 was freed by pad 0, so pad 2 moves in there while pad 1 keeps slot 0.
    EXPECT_TRUE(input.state().gamepadConnected(1));
}

// The return value and the log have separate jobs. False means the line is not a known event, so a
// caller can treat it as something else. True with an error in the log means the line was
// recognised but dropped.
TEST_F(HarnessEvents, UnknownTypesAreRefusedAndFaultyLinesLoggedAndDropped) {
    EXPECT_FALSE(applyHarnessEvent(json::parse(R"({"type": "shake"})")));
    EXPECT_FALSE(applyHarnessEvent(json::parse(R"([1, 2])")));
    // Each line has a known type and one fault: a missing or mistyped field, a target that does
    // not exist, a negative pad, an unknown control name or a value out of range.
    for (const char* bad :
         {R"({"type": "pointer_down", "x": 1, "y": 2})", R"({"type": "key_down", "key": 5})",
          R"({"type": "press", "target": "Nobody"})", R"({"type": "axis", "name": "Horizontal"})",
          R"({"type": "pad_added", "pad": -1})",
          R"({"type": "pad_axis", "pad": 0, "axis": "wheel", "value": 1})",
          R"({"type": "pad_axis", "pad": 0, "axis": "leftx", "value": 3})",
          R"({"type": "pad_button_down", "pad": 0, "button": "A"})"}) {
        // The log is emptied for each line, so the count of one belongs to that line alone.
        clearLog();
        EXPECT_TRUE(applyHarnessEvent(json::parse(bad)));
        ASSERT_EQ(logEntries().size(), 1u) << bad;
        EXPECT_EQ(logEntries()[0].level, LogLevel::Error) << bad;
    }
    // Running a frame would deliver anything a faulty line had queued, so the checks after it show
    // that nothing was.
    frame();
    EXPECT_FALSE(fire->pressed);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(HarnessEvents, AClickOnACoveredButtonWarnsAndReachesTheCover) {
    // The cover is 400 by 400 around the middle, so it hides all of Play, which is 200 by 80 at
    // the same place.
    SceneObject& cover = element("Cover", canvas("Dialog", 10), {0, 0}, {400, 400});
    probe(cover, "cover");
    // The operation is not called directly. The click goes to Play's position through the normal
    // pointer path, so the cover takes it, as it would for a player, and the -1 in the journal
    // marks the mouse.
    script({R"({"type": "click_operation", "operation": "LoadLevel"})"});
    EXPECT_EQ(menu->loads, 0);
    EXPECT_THAT(pointerJournal(), ElementsAre("cover.down(-1)", "cover.up(-1)", "cover.click(-1)"));
    EXPECT_EQ(logEntries()[0].level, LogLevel::Warning);
    EXPECT_THAT(logEntries()[0].text, ::testing::HasSubstr("reaches \"Cover\""));
}

}  // namespace
}  // namespace rf::test
