// Canvas scaling, rectangle layout and hit testing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "param_name.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/rect_layout.h"

namespace rf {
namespace {

// Tests the layout arithmetic on plain values, with no engine or scene involved. A scaler and a
// screen size give a scale factor in pixels per canvas unit; placeCanvas turns the same pair into
// a root placement, and placeInParent puts a RectLayout inside a placement, so results can be
// chained from parent to child. Expected rectangles are in screen pixels with the origin at the
// bottom left and y pointing up. Hit testing is checked apart from this, on hand-written boxes in
// draw order.
void expectRect(const UiBox& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// Leaves screenMatchMode at its default, under which match blends the two ratios: 0 follows the
// width, 1 the height.
CanvasScaler hudScaler(float match = 0.5f) {
    CanvasScaler s;
    s.mode = CanvasScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1280, 720};
    s.matchWidthOrHeight = match;
    return s;
}

struct MatchModeCase {
    ScreenMatchMode mode;
    Vec2 screen;
    float factor;
};

class ScreenMatchModes : public ::testing::TestWithParam<MatchModeCase> {};

TEST_P(ScreenMatchModes, ExpandFitsTheWholeReferenceAndShrinkFillsTheScreen) {
    CanvasScaler s = hudScaler();
    s.screenMatchMode = GetParam().mode;
    const float factor = canvasScaleFactor(s, GetParam().screen);
    EXPECT_NEAR(factor, GetParam().factor, 1e-5f);
    // Screen pixels divided by pixels per unit give the canvas size in units: 720 x 1280 at 0.5625
    // is 1280 x 2275.6, so the whole reference fits.
    const Vec2 canvas = GetParam().screen / factor;
    if (GetParam().mode == ScreenMatchMode::Expand) {
        EXPECT_GE(canvas.x, 1280 - 1e-3f);
        EXPECT_GE(canvas.y, 720 - 1e-3f);
    }
}

// Expand takes the smaller of the width and height ratios, Shrink the larger. For 1024 x 768 the
// ratios are 0.8 and 1.067, so Expand gives 0.8.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenMatchModes,
    ::testing::Values(MatchModeCase{ScreenMatchMode::Expand, {720, 1280}, 0.5625f},
                      MatchModeCase{ScreenMatchMode::Expand, {2340, 1080}, 1.5f},
                      MatchModeCase{ScreenMatchMode::Expand, {1024, 768}, 0.8f},
                      MatchModeCase{ScreenMatchMode::Shrink, {720, 1280}, 1280.0f / 720},
                      MatchModeCase{ScreenMatchMode::Shrink, {2340, 1080}, 2340.0f / 1280}));

struct ScaleCase {
    Vec2 screen;
    float match;
    float factor;
    // GoogleTest finds this by argument-dependent lookup when it prints a parameter. The factor is
    // left out, so screen and match must tell the cases apart.
    friend void PrintTo(const ScaleCase& c, std::ostream* os) {
        *os << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaling, FollowsTheScreenRelativeToTheReference) {
    EXPECT_NEAR(canvasScaleFactor(hudScaler(GetParam().match), GetParam().screen),
                GetParam().factor, 1e-5f);
}

// Screens shaped like the reference give the same factor for any match. At 1920 x 720 and match
// 0.5 the result is 1.5^0.5 * 1^0.5, about 1.225, where a linear mean would give 1.25.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(ScaleCase{{1280, 720}, 0.5f, 1}, ScaleCase{{640, 360}, 0.5f, 0.5f},
                      ScaleCase{{2560, 1440}, 0.5f, 2}, ScaleCase{{640, 360}, 0, 0.5f},
                      ScaleCase{{2560, 1440}, 1, 2},
                      // A wider screen: width ratio 1.5, height ratio 1, blended on a log scale.
                      ScaleCase{{1920, 720}, 0, 1.5f}, ScaleCase{{1920, 720}, 1, 1},
                      ScaleCase{{1920, 720}, 0.5f, std::sqrt(1.5f)},
                      // A minimised window must not produce infinities.
                      ScaleCase{{0, 0}, 0.5f, 1}),
    rf::test::PrintedParamName());

TEST(CanvasLayout, AFixedElementKeepsItsShareOfTheScreen) {
    RectLayout button;  // centred, 200 x 100 reference pixels, 50 up from the centre
    button.sizeDelta = {200, 100};
    button.anchoredPosition = {0, 50};
    // Scale 0.5 makes the button 100 x 50 pixels, centred 25 above the screen centre at (320,
    // 205).
    const UiPlacement small = placeInParent(placeCanvas(hudScaler(), {640, 360}), button);
    expectRect(small.screenRect(), {270, 180}, {370, 230});
    const UiPlacement large = placeInParent(placeCanvas(hudScaler(), {2560, 1440}), button);
    expectRect(large.screenRect(), {1080, 720}, {1480, 920});
}

TEST(RectLayout, StretchedAnchorsFollowTheParentWithAnInset) {
    RectLayout panel;
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 1};
    // With spread anchors sizeDelta is added to the anchored span, so the width is 1280 - 40 =
    // 1240, and the centred pivot splits the inset evenly.
    panel.sizeDelta = {-40, -20};  // 20 in from left and right, 10 from top and bottom
    const UiPlacement reference = placeInParent(placeCanvas(hudScaler(), {1280, 720}), panel);
    expectRect(reference.screenRect(), {20, 10}, {1260, 710});
    const UiPlacement wide = placeInParent(placeCanvas(hudScaler(0), {1920, 720}), panel);
    expectRect(wide.screenRect(), {30, 15}, {1890, 705});  // scale 1.5: the inset grows too
}

TEST(RectLayout, CornerAnchorAndPivotPlaceAButtonFromTheCorner) {
    RectLayout fire;
    // Coinciding anchors span nothing, so sizeDelta is the full size. The pivot lands at (1280 -
    // 20, 30) and the button grows left and up from it.
    fire.anchorMin = fire.anchorMax = {1, 0};  // bottom-right corner
    fire.pivot = {1, 0};
    fire.anchoredPosition = {-20, 30};
    fire.sizeDelta = {150, 150};
    const UiPlacement p = placeInParent(placeCanvas(hudScaler(), {1280, 720}), fire);
    expectRect(p.screenRect(), {1110, 30}, {1260, 180});
}

TEST(RectLayout, ScaleActsAboutThePivotAndCarriesToChildren) {
    // A health bar filled to 40 % by scaling x about its left-edge pivot.
    RectLayout bar;
    bar.anchorMin = bar.anchorMax = {0, 1};
    bar.pivot = {0, 0.5f};
    // Puts the pivot at (100, 670); the scaled width is 400 * 0.4 = 160, hence the right edge at
    // 260.
    bar.anchoredPosition = {100, -50};
    bar.sizeDelta = {400, 20};
    bar.scale = {0.4f, 1};
    const UiPlacement barPlace = placeInParent(placeCanvas(hudScaler(), {1280, 720}), bar);
    expectRect(barPlace.screenRect(), {100, 660}, {260, 680});

    RectLayout fill;  // stretches over the bar, so it shrinks with it
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    fill.sizeDelta = {0, 0};
    // The fill's own scale stays 1; the 0.4 reaches it once, through barPlace. Applied twice, it
    // would end at x = 164.
    expectRect(placeInParent(barPlace, fill).screenRect(), {100, 660}, {260, 680});

    bar.scale = {-1, 1};  // mirrored: still a proper rectangle
    // The bar now runs 400 to the left of its pivot at x = 100, so the corners must be reordered
    // to keep min below max.
    expectRect(placeInParent(placeCanvas(hudScaler(), {1280, 720}), bar).screenRect(), {-300, 660},
               {100, 680});
}

TEST(HitTest, TopmostAcceptingTargetWinsAndOutsideHitsNothing) {
    // Later entries lie on top, and the result is an index into this list, or -1 when nothing
    // accepts the point.
    const std::vector<HitTarget> drawOrder = {
        {{{0, 0}, {1280, 720}}, true},       // 0: full-screen look area
        {{{1000, 20}, {1200, 220}}, true},   // 1: fire button over it
        {{{900, 0}, {1280, 300}}, false},    // 2: decoration drawn on top, ignores pointers
        {{{1100, 100}, {1150, 150}}, true},  // 3: small badge on top of the button
    };
    // The decoration also covers this point and is drawn later, but it is passed over because it
    // does not accept pointers.
    EXPECT_EQ(hitTopmost(drawOrder, {1050, 50}), 1);
    EXPECT_EQ(hitTopmost(drawOrder, {1120, 120}), 3);
    EXPECT_EQ(hitTopmost(drawOrder, {950, 250}), 0);   // under the decoration only
    EXPECT_EQ(hitTopmost(drawOrder, {1200, 220}), 1);  // edges belong to the rectangle
    EXPECT_EQ(hitTopmost(drawOrder, {1300, 100}), -1);
    EXPECT_EQ(hitTopmost(drawOrder, {-1, 10}), -1);
    EXPECT_EQ(hitTopmost({}, {10, 10}), -1);
}

}  // namespace
}  // namespace rf
