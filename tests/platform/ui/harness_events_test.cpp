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
    bool pressed = false;
    bool clicked = false;
    void onPointerDown(const PointerEvent&) override { pressed = true; }
    void onPointerUp(const PointerEvent&) override { pressed = false; }
    void onPointerClick(const PointerEvent&) override { clicked = true; }
};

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
        for (const char* line : lines) {
            EXPECT_TRUE(applyHarnessEvent(json::parse(line))) << line;
        }
        frame();
    }

    MenuActions* menu = nullptr;
    FireButton* fire = nullptr;
};

TEST_F(HarnessEvents, PressAndReleaseReachAButtonThroughThePointerPath) {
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
    script({R"({"type": "click_operation", "operation": "LoadLevel"})"});
    EXPECT_EQ(menu->loads, 2);

    // A button that is not interactable or not active is passed over for the next one.
    SceneObject& again = element("PlayAgain", *scene().find("Hud"), {0, 200}, {200, 80});
    button(again, *scene().find("Managers"), "LoadLevel");
    scene().find("Play")->getComponent<UiButton>()->interactable = false;
    script({R"({"type": "click_operation", "operation": "LoadLevel"})"});
    EXPECT_EQ(menu->loads, 3);
    again.setActive(false);
    script({R"({"type": "click_operation", "operation": "LoadLevel"})"});
    EXPECT_EQ(menu->loads, 3);
    EXPECT_THAT(logEntries().back().text, ::testing::HasSubstr("no active, interactable button"));
}

TEST_F(HarnessEvents, PointerLinesAreFingersOrTheMouseByTheirId) {
    script({R"({"type": "pointer_down", "id": 0, "x": 1140, "y": 110})",
            R"({"type": "pointer_down", "id": -1, "x": 640, "y": 360})"});
    EXPECT_TRUE(fire->pressed);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    script({R"({"type": "pointer_move", "id": 0, "x": 100, "y": 100})",
            R"({"type": "pointer_up", "id": -1, "x": 640, "y": 360})"});
    EXPECT_EQ(menu->loads, 1);
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{100, 100}));
    script({R"({"type": "pointer_up", "id": 0, "x": 100, "y": 100})"});
    EXPECT_FALSE(fire->pressed);
    EXPECT_FALSE(fire->clicked);  // released away from the button
}

TEST_F(HarnessEvents, KeysButtonsAndAxesReachTheInputFacade) {
    InputMap map;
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

TEST_F(HarnessEvents, UnknownTypesAreRefusedAndFaultyLinesLoggedAndDropped) {
    EXPECT_FALSE(applyHarnessEvent(json::parse(R"({"type": "shake"})")));
    EXPECT_FALSE(applyHarnessEvent(json::parse(R"([1, 2])")));
    for (const char* bad :
         {R"({"type": "pointer_down", "x": 1, "y": 2})", R"({"type": "key_down", "key": 5})",
          R"({"type": "press", "target": "Nobody"})",
          R"({"type": "axis", "name": "Horizontal"})"}) {
        clearLog();
        EXPECT_TRUE(applyHarnessEvent(json::parse(bad)));
        ASSERT_EQ(logEntries().size(), 1u) << bad;
        EXPECT_EQ(logEntries()[0].level, LogLevel::Error) << bad;
    }
    frame();
    EXPECT_FALSE(fire->pressed);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(HarnessEvents, AClickOnACoveredButtonWarnsAndReachesTheCover) {
    SceneObject& cover = element("Cover", canvas("Dialog", 10), {0, 0}, {400, 400});
    probe(cover, "cover");
    script({R"({"type": "click_operation", "operation": "LoadLevel"})"});
    EXPECT_EQ(menu->loads, 0);
    EXPECT_THAT(pointerJournal(), ElementsAre("cover.down(-1)", "cover.up(-1)", "cover.click(-1)"));
    EXPECT_EQ(logEntries()[0].level, LogLevel::Warning);
    EXPECT_THAT(logEntries()[0].text, ::testing::HasSubstr("reaches \"Cover\""));
}

}  // namespace
}  // namespace rf::test
