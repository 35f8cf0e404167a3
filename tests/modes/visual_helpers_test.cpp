// The visual helpers: light flashes and curves, colour blends, lagging bars, timers and the
// per-player input names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modes/modes_types.h"
#include "modes/vex_hud_animate_color.h"
#include "modes/vex_hud_lerp_bar.h"
#include "modes/vex_light_animator.h"
#include "modes/vex_light_curve_animator.h"
#include "modes/vex_transform_helpers.h"
#include "modes/vex_utils.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/light.h"

namespace modes {
namespace {

// Each test has an engine of its own, but the log and the time scale are shared by the whole
// process, so they are reset here to keep one test from affecting the next.
class VisualHelpers : public ::testing::Test {
  protected:
    VisualHelpers() {
        registerModesTypes();
        rf::clearLog();
        rf::Time::setTimeScale(1);
    }
    ~VisualHelpers() override {
        engine_.scene().clearAll();
        rf::Time::setTimeScale(1);
    }
    // Advances in fixed steps, so elapsed time is n times dt: 10 frames of 0.1 s make one second.
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            engine_.runFrame(dt);
        }
    }
    rf::Engine engine_;
};

TEST_F(VisualHelpers, LightFlashFadesFromTwoToZeroInTwoSecondsAndRestartsOnTheNextShot) {
    rf::SceneObject& o = engine_.scene().createObject("MuzzleLight");
    rf::Light* light = o.addComponent<rf::Light>();
    VexLightAnimator* animator = o.addComponent<VexLightAnimator>();
    // This frame passes before the flash is asked for, so the two seconds run from AnimateLight()
    // and not from the creation of the light.
    frames(1, 0.1f);
    animator->AnimateLight(true);
    // The factor starts at 2 and drops by 1 a second, so the intensity is 1 after these ten
    // frames. Ten more bring it to 0 and end the animation.
    frames(10, 0.1f);
    EXPECT_NEAR(light->intensity, 1.0f, 1e-4f);
    EXPECT_TRUE(animator->Animate);
    frames(10, 0.1f);
    EXPECT_FALSE(animator->Animate);
    EXPECT_NEAR(light->intensity, 0.0f, 1e-4f);
    // Once finished, the factor has to rest at 0 and not run on below it.
    frames(5, 0.1f);
    EXPECT_NEAR(animator->Factor, 0.0f, 1e-4f);
    animator->AnimateLight(true);
    EXPECT_FLOAT_EQ(animator->Factor, 2.0f);
}

TEST_F(VisualHelpers, LightCurveWithoutALightWarnsOnceAndRemovesItself) {
    rf::SceneObject& o = engine_.scene().createObject("Lamp");
    o.addComponent<VexLightCurveAnimator>();
    // A warning in every frame would leave three entries; the single one shows that the component
    // was gone after the first.
    frames(3, 0.1f);
    EXPECT_EQ(o.getComponent<VexLightCurveAnimator>(), nullptr);
    ASSERT_EQ(rf::logEntries().size(), 1u);
    EXPECT_THAT(rf::logEntries()[0].text, testing::HasSubstr("Lamp"));

    // Created as a loaded object so that the intensity and the curve are in place before
    // activateLoaded() wakes the component.
    rf::SceneObject& lit = engine_.scene().createLoadedObject("Neon", nullptr, true);
    lit.addComponent<rf::Light>()->intensity = 4;
    VexLightCurveAnimator* curve = lit.addComponent<VexLightCurveAnimator>();
    curve->LightFactor = rf::AnimationCurve::constant(0.25f);
    engine_.scene().activateLoaded({&lit});
    frames(1, 0.1f);
    // The curve scales the light's own intensity: 4 * 0.25 = 1.
    EXPECT_FLOAT_EQ(lit.getComponent<rf::Light>()->intensity, 1.0f);
    // The start offset is random, so only its range can be checked. The constant curve keeps it
    // from affecting the intensity above.
    EXPECT_GE(curve->randomStart, 0.0f);
    EXPECT_LE(curve->randomStart, 0.9f);
}

TEST_F(VisualHelpers, ColourBlendsByItsCurveAndBarsLagBehindTheirReference) {
    rf::SceneObject& o = engine_.scene().createLoadedObject("Warning", nullptr, true);
    o.addComponent<rf::UiImage>()->color = {1, 1, 1, 1};
    VexHUDAnimateImageColor* blink = o.addComponent<VexHUDAnimateImageColor>();
    blink->colorCurve = rf::AnimationCurve::constant(0.5f);
    blink->targetColor = {0, 0, 0, 1};
    engine_.scene().activateLoaded({&o});
    frames(1, 0.1f);
    // Halfway from white to black is 0.5. Alpha is 1 in both colours, so the blend leaves it at 1.
    EXPECT_FLOAT_EQ(o.getComponent<rf::UiImage>()->color.r, 0.5f);
    EXPECT_FLOAT_EQ(o.getComponent<rf::UiImage>()->color.a, 1.0f);

    rf::SceneObject& health = engine_.scene().createObject("Health");
    rf::SceneObject& lag = engine_.scene().createLoadedObject("Lag", nullptr, true);
    VexHUDLerpBar* bar = lag.addComponent<VexHUDLerpBar>();
    bar->ReferenceGO = health.ref();
    bar->Speed = 5;
    engine_.scene().activateLoaded({&lag});
    health.transform().setLocalScale({0.2f, 1, 1});
    frames(1, 0.1f);
    // The step is speed times frame time, 5 * 0.1 = 0.5, so the bar moves from 1 to 1 - 0.8 * 0.5
    // = 0.6.
    EXPECT_NEAR(lag.transform().localScale().x, 0.6f, 1e-4f);  // half the gap in 0.1 s
    // Each frame halves what is left of the gap, so after twenty more the remaining 0.4 is far
    // below the tolerance.
    frames(20, 0.1f);
    EXPECT_NEAR(lag.transform().localScale().x, 0.2f, 1e-3f);
}

TEST_F(VisualHelpers, CopyPositionKeepsToTheFloorAndAutoRotateTurnsPerSecond) {
    rf::SceneObject& target = engine_.scene().createObject("Hero");
    target.transform().setPosition({3, 2, -1});
    rf::SceneObject& ring = engine_.scene().createObject("Ring");
    VexCopyPosition* copy = ring.addComponent<VexCopyPosition>();
    copy->targetObject = target.ref();
    copy->floorOffset = 0.05f;
    rf::SceneObject& spinner = engine_.scene().createObject("Spinner");
    VexAutoRotate* spin = spinner.addComponent<VexAutoRotate>();
    spin->Speed = 90;
    frames(10, 0.1f);
    // X and z come from the target, while the height is the floor offset alone; the target's own
    // height of 2 is ignored.
    EXPECT_EQ(ring.transform().position(), rf::Vec3(3, 0.05f, -1));
    EXPECT_NEAR(spinner.transform().eulerAngles().y, 90.0f, 1e-2f);
}

TEST(VexUtilsTimer, ReadsMinutesAndSecondsWithTwoDigits) {
    struct Case {
        float timer;
        const char* text;
    };
    // Fractions are dropped and not rounded (59.99 gives 00:59), negative times read as zero, and
    // minutes neither turn into hours nor stop at two digits.
    for (const Case& c : {Case{75.5f, "01:15"}, Case{3600, "60:00"}, Case{59.99f, "00:59"},
                          Case{0, "00:00"}, Case{-3, "00:00"}, Case{6000, "100:00"}}) {
        EXPECT_EQ(VexUtils::floatToTimerString(c.timer), c.text) << c.timer;
    }
}

TEST(VexUtilsInputs, PlayerOneSharesTheSettingsArrayOthersGetSuffixedNames) {
    std::vector<std::string> settings = {"Horizontal", "Vertical", "Fire1"};
    std::vector<std::string> own;
    std::vector<std::string>& first = VexUtils::SetMultiplayerInputs(1, settings, own);
    // Compares addresses: player one gets the settings array itself, so the later change to it
    // shows through the returned reference, and the second array stays empty.
    EXPECT_EQ(&first, &settings);
    settings[0] = "Changed";
    EXPECT_EQ(first[0], "Changed");
    EXPECT_TRUE(own.empty());

    std::vector<std::string>& third = VexUtils::SetMultiplayerInputs(3, settings, own);
    // Other players' names are written into the array the caller passes in, which must therefore
    // outlive the returned reference. The number is simply appended, so "Fire1" becomes "Fire13"
    // for player 3.
    EXPECT_EQ(&third, &own);
    EXPECT_THAT(own, testing::ElementsAre("Changed3", "Vertical3", "Fire13"));
}

TEST(AnimationCurveEvaluation, InterpolatesBetweenKeysAndWrapsOutsideThem) {
    rf::AnimationCurve fade = rf::AnimationCurve::linear(0, 1, 1, 0);
    EXPECT_FLOAT_EQ(fade.evaluate(0.25f), 0.75f);
    // Without a wrap mode set, times outside the keys take the value of the nearest one.
    EXPECT_FLOAT_EQ(fade.evaluate(-1), 1.0f);
    EXPECT_FLOAT_EQ(fade.evaluate(3), 0.0f);
    fade.postWrap = rf::CurveWrap::Loop;
    // Looping takes 2.25 back to 0.25, where the falling line is at 0.75.
    EXPECT_NEAR(fade.evaluate(2.25f), 0.75f, 1e-5f);
    fade.postWrap = rf::CurveWrap::PingPong;
    // Going back and forth, 1.25 lies a quarter into the way back, which is time 0.75 and value
    // 0.25.
    EXPECT_NEAR(fade.evaluate(1.25f), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(rf::AnimationCurve().evaluate(5), 0.0f);
    // Flat tangents ease in and out: the middle of a 0..1 step is 0.5, a quarter is below.
    rf::AnimationCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(ease.evaluate(0.5f), 0.5f);
    // With flat tangents the cubic 3t² - 2t³ gives about 0.156 at a quarter, where a straight line
    // would give 0.25.
    EXPECT_LT(ease.evaluate(0.25f), 0.25f);
}

}  // namespace
}  // namespace modes
