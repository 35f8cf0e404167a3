// The UI components on a running engine: canvases scaling with the screen, UiRect placement kept
// in step with the object's transform, and UI built from scene data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/scene_library.h"
#include "platform/ui/portrait_rect.h"
#include "ui_test_support.h"

namespace rf::test {
namespace {

void expectBox(const UiBox& box, Vec2 min, Vec2 max) {
    EXPECT_NEAR(box.min.x, min.x, 1e-3f);
    EXPECT_NEAR(box.min.y, min.y, 1e-3f);
    EXPECT_NEAR(box.max.x, max.x, 1e-3f);
    EXPECT_NEAR(box.max.y, max.y, 1e-3f);
}

struct ScreenCase {
    Vec2 screen;
    UiBox fireButton;  // pixels
};

class CanvasOnScreen : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

// A fire button pinned 20 x 30 reference pixels from the bottom-right corner keeps its share of
// the screen, and a tap on it lands wherever it now is.
TEST_P(CanvasOnScreen, TheCanvasScalesWithTheScreenSize) {
    SceneObject& fire = element("Fire", canvas(), {-20, 30}, {150, 150});
    UiRect& r = *fire.getComponent<UiRect>();
    r.anchorMin = r.anchorMax = {1, 0};
    r.pivot = {1, 0};
    probe(fire, "fire");

    setUiScreenSize(GetParam().screen.x, GetParam().screen.y);
    UiBox box;
    ASSERT_TRUE(ui.screenRectOf(fire, box));
    expectBox(box, GetParam().fireButton.min, GetParam().fireButton.max);
    const Vec2 centre = GetParam().fireButton.center();
    frame({InputEvent::fingerDown(0, centre), InputEvent::fingerUp(0, centre)});
    EXPECT_THAT(pointerJournal(),
                ::testing::ElementsAre("fire.down(0)", "fire.up(0)", "fire.click(0)"));
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasOnScreen,
                         ::testing::Values(ScreenCase{{1280, 720}, {{1110, 30}, {1260, 180}}},
                                           ScreenCase{{640, 360}, {{555, 15}, {630, 90}}},
                                           ScreenCase{{2560, 1440}, {{2220, 60}, {2520, 360}}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::to_string(int(info.param.screen.x)) + "x" +
                                    std::to_string(int(info.param.screen.y));
                         });

// A fire button in the bottom-right corner on a landscape screen moves to the bottom middle on an
// upright one, measured on the canvas's portrait reference; turning the screen back restores the
// corner, and a move made while upright stays with the upright placement.
TEST_F(UiTest, APortraitRectPlacesTheElementWhileTheScreenIsUpright) {
    SceneObject& root = canvas();
    Canvas& c = *root.getComponent<Canvas>();
    c.screenMatchMode = ScreenMatchMode::Expand;
    c.portraitReferenceResolution = {720, 1280};
    SceneObject& fire = element("Fire", root, {-20, 30}, {150, 150});
    UiRect& r = *fire.getComponent<UiRect>();
    r.anchorMin = r.anchorMax = {1, 0};
    r.pivot = {1, 0};
    PortraitRect& upright = *fire.addComponent<PortraitRect>();
    upright.anchorMin = upright.anchorMax = {0.5f, 0};
    upright.pivot = {0.5f, 0};
    upright.anchoredPosition = {0, 40};
    upright.sizeDelta = {300, 100};
    probe(fire, "fire");

    struct Step {
        Vec2 screen;
        UiBox fireButton;  // pixels from the bottom-left corner
    };
    const Step steps[] = {
        {{1280, 720}, {{1110, 30}, {1260, 180}}},
        {{720, 1280}, {{210, 40}, {510, 140}}},     // one canvas unit per pixel
        {{1080, 2340}, {{315, 60}, {765, 210}}},    // 1.5 pixels per unit
        {{2340, 1080}, {{2085, 45}, {2310, 270}}},  // landscape again, 1.5 pixels per unit
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(int(step.screen.x)) + "x" + std::to_string(int(step.screen.y)));
        setUiScreenSize(step.screen.x, step.screen.y);
        UiBox box;
        ASSERT_TRUE(ui.screenRectOf(fire, box));
        expectBox(box, step.fireButton.min, step.fireButton.max);
    }

    setUiScreenSize(720, 1280);
    frame({InputEvent::fingerDown(0, {360, 90}), InputEvent::fingerUp(0, {360, 90})});
    EXPECT_THAT(pointerJournal(),
                ::testing::ElementsAre("fire.down(0)", "fire.up(0)", "fire.click(0)"));
    r.anchoredPosition = {0, 80};
    setUiScreenSize(1280, 720);
    UiBox box;
    ASSERT_TRUE(ui.screenRectOf(fire, box));
    expectBox(box, {1110, 30}, {1260, 180});
    setUiScreenSize(720, 1280);
    ASSERT_TRUE(ui.screenRectOf(fire, box));
    expectBox(box, {210, 80}, {510, 180});
}

TEST_F(UiTest, MovingTheTransformOrTheAnchoredPositionMovesTheElement) {
    SceneObject& panel = element("Panel", canvas(), {0, 0}, {400, 200});
    SceneObject& marker = element("Marker", panel, {30, 20}, {10, 10});
    UiRect& r = *marker.getComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};  // the panel's bottom-left corner
    ui.layout();
    // The local position counts from the parent's pivot (its centre): corner + anchored position.
    EXPECT_EQ(marker.transform().localPosition(), (Vec3{-170, -80, 0}));

    marker.transform().setLocalPosition({-100, 0, 0});  // as game code moves a bar marker
    UiBox box;
    ASSERT_TRUE(ui.screenRectOf(marker, box));
    expectBox(box, px({-105, -5}), px({-95, 5}));
    EXPECT_EQ(r.anchoredPosition, (Vec2{100, 100}));

    r.anchoredPosition = {0, 0};
    ui.layout();
    EXPECT_EQ(marker.transform().localPosition(), (Vec3{-200, -100, 0}));

    // Local scale scales about the pivot: a bar with its pivot on the left shrinks to the right.
    SceneObject& bar = element("Bar", panel, {-200, 0}, {400, 20});
    bar.getComponent<UiRect>()->pivot = {0, 0.5f};
    bar.transform().setLocalScale({0.25f, 1, 1});
    ASSERT_TRUE(ui.screenRectOf(bar, box));
    expectBox(box, px({-200, -10}), px({-100, 10}));
}

TEST_F(UiTest, ASystemInstalledAfterTheCanvasesWereMadeAdoptsThem) {
    engine.removeSystem(ui);
    SceneObject& c = canvas();
    SceneObject& b = element("B", c, {0, 0});
    EXPECT_TRUE(ui.layout().empty());  // made while no system was installed
    engine.addSystem(ui);
    EXPECT_EQ(ui.pointerTargetAt(px({0, 0})), nullptr);  // an image alone takes no events
    probe(b, "b");
    EXPECT_EQ(ui.pointerTargetAt(px({0, 0})), &b);
    c.setActive(false);
    EXPECT_TRUE(ui.layout().empty());
}

TEST_F(UiTest, UiBuiltFromSceneDataClicksThroughToItsBindings) {
    SceneLibrary library(ROTORFALL_BINARY_DIR "/no-assets", engine);
    DataReport report;
    const auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "Managers", "components": [{"type": "MenuActions"}]},
        {"name": "Menu", "components": [{"type": "Canvas", "fields": {
             "referenceResolution": [640, 360], "scaleMode": "ScaleWithScreenSize"}}],
         "children": [
            {"name": "Play", "components": [
                {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                             "pivot": [0, 0], "sizeDelta": [100, 50]}},
                {"type": "UiImage", "fields": {"fillMethod": "Radial", "fillAmount": 0.5}},
                {"type": "UiButton", "fields": {"onClick": [
                    {"target": "Managers", "operation": "LoadLevel"},
                    {"target": "Menu/Play", "operation": "Shop"}]}}],
             "children": [{"name": "Caption", "components": [
                {"type": "UiRect"}, {"type": "UiText", "fields": {
                    "text": "PLAY", "alignment": "MiddleCenter", "fontSize": 20}}]}]}]}]})");
    ASSERT_TRUE(library.loadDocument(scene(), doc, "Menu.json", report));
    EXPECT_TRUE(report.errors.empty());

    SceneObject& play = *scene().find("Play");
    EXPECT_EQ(play.getComponent<UiImage>()->fillMethod, ImageFillMethod::Radial);
    EXPECT_EQ(scene().find("Caption")->getComponent<UiText>()->alignment,
              TextAlignment::MiddleCenter);
    // 640 x 360 reference on a 1280 x 720 screen: twice the size from the bottom-left corner.
    UiBox box;
    ASSERT_TRUE(ui.screenRectOf(play, box));
    expectBox(box, {0, 0}, {200, 100});

    // A clone's binding into its own hierarchy points into the clone; outside ones stay.
    SceneObject& copy = scene().instantiate(play, play.parent());
    const UiButton& copied = *copy.getComponent<UiButton>();
    EXPECT_EQ(copied.onClick[0].target.get(), scene().find("Managers"));
    EXPECT_EQ(copied.onClick[1].target.get(), &copy);
    scene().destroyImmediate(copy);

    frame({InputEvent::fingerDown(0, {150, 50}), InputEvent::fingerUp(0, {150, 50})});
    const MenuActions& menu = *scene().find("Managers")->getComponent<MenuActions>();
    EXPECT_EQ(menu.loads, 1);
    // "Shop" went to the button's own object, which has no such operation: logged, not fatal.
    bool logged = false;
    for (const LogEntry& e : logEntries()) {
        logged |= e.level == LogLevel::Error && e.text.find("\"Shop\"") != e.text.npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(UiTest, AMalformedBindingIsADataErrorAtItsPlace) {
    SceneLibrary library(ROTORFALL_BINARY_DIR "/no-assets", engine);
    DataReport report;
    const auto doc = nlohmann::json::parse(R"({"objects": [{"name": "B", "components": [
        {"type": "UiButton", "fields": {"onClick": [{"target": null, "op": "LoadLevel"}]}}]}]})");
    library.loadDocument(scene(), doc, "Menu.json", report);
    ASSERT_FALSE(report.errors.empty());
    EXPECT_THAT(report.errors[0].pointer, ::testing::HasSubstr("/fields/onClick/0/op"));
}

}  // namespace
}  // namespace rf::test
