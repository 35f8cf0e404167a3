// Pointer events through the real path: input events queued on the input system, applied at the
// frame start and delivered by the UI system to the elements of the canvases.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/fault.h"
#include "ui_test_support.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PointerEvents : public UiTest {};

TEST_F(PointerEvents, AClickOnAButtonCallsItsBoundOperationOnce) {
    SceneObject& managers = scene().createObject("Managers");
    MenuActions& menu = *managers.addComponent<MenuActions>();
    SceneObject& play = element("Play", canvas(), {0, 0});
    button(play, managers, "LoadLevel");
    probe(play, "play");

    frame(
        {InputEvent::mouseButtonDown(0, px({10, -10})), InputEvent::mouseButtonUp(0, px({0, 0}))});
    EXPECT_EQ(menu.loads, 1);
    EXPECT_THAT(pointerJournal(), ElementsAre("play.down(-1)", "play.up(-1)", "play.click(-1)"));

    // A tap held over several frames clicks once, on release.
    frame({InputEvent::fingerDown(0, px({0, 0}))});
    frame();
    EXPECT_EQ(menu.loads, 1);
    frame({InputEvent::fingerUp(0, px({20, 20}))});
    EXPECT_EQ(menu.loads, 2);
    EXPECT_EQ(menu.shops, 0);
}

TEST_F(PointerEvents, APressThatLeavesTheElementBeforeReleaseIsNoClick) {
    SceneObject& managers = scene().createObject("Managers");
    MenuActions& menu = *managers.addComponent<MenuActions>();
    SceneObject& c = canvas();
    SceneObject& play = element("Play", c, {0, 0});
    button(play, managers, "LoadLevel");
    probe(play, "play");
    probe(element("Other", c, {300, 0}), "other");

    frame({InputEvent::fingerDown(0, px({0, 0}))});
    frame({InputEvent::fingerMove(0, px({300, 0}))});
    frame({InputEvent::fingerUp(0, px({300, 0}))});
    // The up goes to the element that got the down, wherever the finger is released.
    EXPECT_THAT(pointerJournal(), ElementsAre("play.down(0)", "play.up(0)"));
    EXPECT_EQ(menu.loads, 0);

    // Pressed elsewhere and released on the button: no up, no click for the button.
    pointerJournal().clear();
    frame({InputEvent::fingerDown(0, px({300, 0})), InputEvent::fingerUp(0, px({0, 0}))});
    EXPECT_THAT(pointerJournal(), ElementsAre("other.down(0)", "other.up(0)"));
    EXPECT_EQ(menu.loads, 0);
}

TEST_F(PointerEvents, TwoTouchesOnTwoElementsAreToldApartById) {
    SceneObject& c = canvas();
    probe(element("Fire", c, {400, -200}), "fire");
    probe(element("Look", c, {-200, 0}, {600, 600}), "look");

    frame({InputEvent::fingerDown(0, px({-200, 0})), InputEvent::fingerDown(1, px({400, -200}))});
    frame({InputEvent::fingerMove(0, px({-100, 50}))});
    // Finger 1 lifts first; finger 0 lifts over the fire button, which it never pressed.
    frame({InputEvent::fingerUp(1, px({400, -200}))});
    frame({InputEvent::fingerUp(0, px({400, -200}))});
    EXPECT_THAT(pointerJournal(), ElementsAre("look.down(0)", "fire.down(1)", "fire.up(1)",
                                              "fire.click(1)", "look.up(0)"));
}

// Which element a pointer reaches where elements overlap.
TEST_F(PointerEvents, TheElementDrawnOnTopTakesThePointer) {
    // The higher sort order is made first, so creation order cannot explain the result.
    SceneObject& front = canvas("Front", 5);
    SceneObject& back = canvas("Back", 0);
    SceneObject& panel = element("Panel", back, {0, 0}, {600, 400});
    probe(panel, "panel");
    SceneObject& early = element("Early", panel, {0, 0});
    SceneObject& late = element("Late", panel, {50, 0});
    SceneObject& overlay = element("Overlay", front, {-250, 0});
    SceneObject& hidden = element("Hidden", back, {-250, 0});  // a later sibling of Panel
    for (SceneObject* o : {&early, &late, &overlay, &hidden}) {
        probe(*o, o->name());
    }

    EXPECT_EQ(ui.pointerTargetAt(px({200, 150})), &panel);
    EXPECT_EQ(ui.pointerTargetAt(px({-30, 0})), &early);     // a child over its parent
    EXPECT_EQ(ui.pointerTargetAt(px({20, 0})), &late);       // a later sibling over an earlier
    EXPECT_EQ(ui.pointerTargetAt(px({-250, 0})), &overlay);  // the higher canvas
    overlay.setActive(false);
    EXPECT_EQ(ui.pointerTargetAt(px({-250, 0})), &hidden);
    hidden.getComponent<UiImage>()->raycastTarget = false;
    EXPECT_EQ(ui.pointerTargetAt(px({-250, 0})), &panel);
    panel.getComponent<UiImage>()->setEnabled(false);
    EXPECT_EQ(ui.pointerTargetAt(px({-250, 0})), nullptr);
    overlay.setActive(true);
    front.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(ui.pointerTargetAt(px({-250, 0})), nullptr);
    EXPECT_EQ(ui.pointerTargetAt(px({900, 0})), nullptr);  // off every element
}

TEST_F(PointerEvents, LabelsAndIconsInsideAButtonPassThePointerToIt) {
    SceneObject& managers = scene().createObject("Managers");
    MenuActions& menu = *managers.addComponent<MenuActions>();
    SceneObject& c = canvas();
    SceneObject& shop = element("Shop", c, {0, 0}, {300, 100});
    button(shop, managers, "Shop");
    element("Icon", shop, {-100, 0}, {50, 50});  // an image of its own, no handler
    SceneObject& label = scene().createObject("Label", &shop);
    label.addComponent<UiRect>()->sizeDelta = {300, 100};
    label.addComponent<UiText>()->text = "SHOP";

    frame({InputEvent::fingerDown(0, px({-100, 0})), InputEvent::fingerUp(0, px({-100, 0}))});
    frame({InputEvent::fingerDown(0, px({50, 0})), InputEvent::fingerUp(0, px({50, 0}))});
    EXPECT_EQ(menu.shops, 2);

    // An interactable-off button ignores clicks; a non-left mouse button never clicks.
    frame({InputEvent::mouseButtonDown(1, px({50, 0})), InputEvent::mouseButtonUp(1, px({50, 0}))});
    shop.getComponent<UiButton>()->interactable = false;
    frame({InputEvent::fingerDown(0, px({50, 0})), InputEvent::fingerUp(0, px({50, 0}))});
    EXPECT_EQ(menu.shops, 2);
}

class Faulty : public Component {
  public:
    void onPointerDown(const PointerEvent&) override { raiseSceneDataFault("no target set"); }
};

TEST_F(PointerEvents, AFaultInOneHookIsLoggedAndTheOthersStillRun) {
    TypeRegistry::global().add<Faulty>("Faulty");
    SceneObject& b = element("B", canvas(), {0, 0});
    b.addComponent<Faulty>();
    probe(b, "b");
    frame({InputEvent::fingerDown(3, px({0, 0})), InputEvent::fingerUp(3, px({0, 0}))});
    EXPECT_THAT(pointerJournal(), ElementsAre("b.down(3)", "b.up(3)", "b.click(3)"));
    bool logged = false;
    for (const LogEntry& e : logEntries()) {
        logged |= e.level == LogLevel::Error && e.text.find("Faulty.onPointerDown") != e.text.npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(PointerEvents, AReceiverDeactivatedWhileHeldGetsNoUpAndNoClick) {
    SceneObject& b = element("B", canvas(), {0, 0});
    probe(b, "b");
    frame({InputEvent::fingerDown(0, px({0, 0}))});
    b.setActive(false);
    frame({InputEvent::fingerUp(0, px({0, 0}))});
    b.setActive(true);
    frame({InputEvent::fingerUp(0, px({0, 0}))});
    EXPECT_THAT(pointerJournal(), ElementsAre("b.down(0)"));
    EXPECT_THAT(logEntries(), IsEmpty());
}

}  // namespace
}  // namespace rf::test
