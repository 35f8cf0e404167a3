// The touch controls and the first-person body: the drag field, the fire button, the smoothing
// of the look and the walk, the look limits, and the wall check in the air.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "param_name.h"
#include "platform/physics/collider_kinds.h"
#include "player/fps_controller_tarn.h"
#include "player_fixture.h"

namespace player::test {
namespace {

using FPSControllerTarn::FpsControllerTarn;
using ::testing::ElementsAre;

// Texts of the warnings in the order they were logged. Errors are left out, so an empty result
// does not mean an empty log.
std::vector<std::string> warnings() {
    std::vector<std::string> out;
    for (const rf::LogEntry& e : rf::logEntries()) {
        if (e.level == rf::LogLevel::Warning) {
            out.push_back(e.text);
        }
    }
    return out;
}

// ---- smoothing ----------------------------------------------------------------------------

struct SmoothStep {
    // A speed for SmoothVelocity, an angle in degrees for SmoothRotation.
    float target;
    float smoothTime;
    float expected;  // the value after this step of 0.02 s
};

// The steps share one smoother and must run in order, because it carries its rate of change from
// call to call. The same input therefore gains about 0.37, 0.84, 1.03, 1.05 and then 0.98: it
// speeds up, then eases off toward 9.
TEST(Smoothing, VelocityStepsFollowTheCriticallyDampedCurve) {
    // From 0 toward the running speed 9 with the movement smoothness 0.125 s.
    const SmoothStep steps[] = {{9, 0.125f, 0.371625f},
                                {9, 0.125f, 1.214051f},
                                {9, 0.125f, 2.241717f},
                                {9, 0.125f, 3.290110f},
                                {9, 0.125f, 4.270897f}};
    FpsControllerTarn::SmoothVelocity v;
    for (const SmoothStep& s : steps) {
        EXPECT_NEAR(v.Update(s.target, s.smoothTime, 0.02f), s.expected, 1e-4f);
    }
}

// The short way from 350 to 10 is +20, so the smoother heads for 370. Its value is not wrapped
// back into 0 to 360, which is why the expected numbers pass 360.
TEST(Smoothing, RotationTakesTheShortWayRoundAndNeverOvershoots) {
    // 350 toward 10 goes up through 360, not down through 180.
    const SmoothStep steps[] = {{10, 0.05f, 353.838529f},
                                {10, 0.05f, 359.520028f},
                                {10, 0.05f, 363.847607f},
                                {10, 0.05f, 366.588127f}};
    FpsControllerTarn::SmoothRotation r(350);
    for (const SmoothStep& s : steps) {
        EXPECT_NEAR(r.Update(s.target, s.smoothTime, 0.02f), s.expected, 1e-3f);
    }
    // 200 steps of 0.02 s make 4 s, or 80 smoothing times. The bound is checked at each step, so a
    // brief overshoot fails even if the value returns to 370 afterwards.
    for (int i = 0; i < 200; ++i) {
        EXPECT_LE(r.Update(10, 0.05f, 0.02f), 370.0f);
    }
    EXPECT_FLOAT_EQ(r.Current(), 370.0f);
    // A smoothing time of 0 is taken as 0.0001 s: all but there in one step, no division by 0.
    FpsControllerTarn::SmoothVelocity v;
    EXPECT_NEAR(v.Update(5, 0, 0.02f), 4.99987f, 1e-4f);
}

// ---- touch controls -----------------------------------------------------------------------

class TouchControls : public PlayerTest {
  protected:
    // Builds the drag field and the fire button as two separate elements, so a press lands on one
    // or the other by its position. Body derives from this fixture, so the controller tests are
    // driven by the same touches.
    TouchControls() {
        rf::SceneObject& field = element("CameraLook", kFieldAt, {700, 700});
        field.addComponent<rf::UiImage>();
        look = field.addComponent<FixedTouchField>();
        rf::SceneObject& b = element("ShootButton", kButtonAt, {160, 160});
        b.addComponent<rf::UiImage>();
        button = b.addComponent<ShootButton>();
    }
    // Both point at components owned by objects in the scene; they are set in the constructor.
    FixedTouchField* look = nullptr;
    ShootButton* button = nullptr;
};

// TouchDist is the movement of a single frame, not the total since the press: (310, 296) less
// (300, 300) gives (10, -4), and a frame without movement gives zero again.
TEST_F(TouchControls, TheFieldReportsTheDragSinceThePreviousFrameFromThePressPoint) {
    frame({rf::InputEvent::fingerDown(0, {300, 300})});
    EXPECT_TRUE(look->Pressed);
    EXPECT_EQ(look->TouchDist, (rf::Vec2{0, 0}));
    frame({rf::InputEvent::fingerMove(0, {310, 296})});
    EXPECT_EQ(look->TouchDist, (rf::Vec2{10, -4}));
    frame();
    EXPECT_EQ(look->TouchDist, (rf::Vec2{0, 0}));  // held still
    frame({rf::InputEvent::fingerUp(0, {310, 296})});
    EXPECT_FALSE(look->Pressed);
    EXPECT_EQ(look->TouchDist, (rf::Vec2{0, 0}));
    // Pressed again elsewhere: the first drag counts from the new press, not the old touch.
    frame({rf::InputEvent::fingerDown(0, {500, 100})});
    // Measured from the last touch at (310, 296), this press would report a jump of (190, -196)
    // and swing the view.
    EXPECT_EQ(look->TouchDist, (rf::Vec2{0, 0}));
    frame({rf::InputEvent::fingerMove(0, {505, 100})});
    EXPECT_EQ(look->TouchDist, (rf::Vec2{5, 0}));
}

TEST_F(TouchControls, AMousePressFollowsTheMousePosition) {
    frame({rf::InputEvent::mouseButtonDown(0, {200, 200})});
    // The left mouse button is reported as pointer -1, whereas fingers count from 0, so the field
    // has to take its position from the mouse instead of a touch.
    EXPECT_EQ(look->PointerId, -1);
    frame({rf::InputEvent::mouseMove({230, 180})});
    EXPECT_EQ(look->TouchDist, (rf::Vec2{30, -20}));
}

TEST_F(TouchControls, OneFingerHoldsTheButtonWhileAnotherDragsTheField) {
    // Both fingers land in the same frame, so the two controls must tell them apart by finger
    // number.
    frame({rf::InputEvent::fingerDown(0, kButtonAt), rf::InputEvent::fingerDown(1, {300, 300})});
    frame({rf::InputEvent::fingerMove(1, {320, 300})});
    EXPECT_TRUE(button->Pressed);
    // A click is counted on release: Clicked stays false while the finger holds and turns true
    // when it lifts.
    EXPECT_FALSE(button->Clicked);
    EXPECT_EQ(look->TouchDist, (rf::Vec2{20, 0}));
    frame({rf::InputEvent::fingerUp(0, kButtonAt)});
    EXPECT_FALSE(button->Pressed);
    EXPECT_TRUE(button->Clicked);
    const auto& log = rf::logEntries();
    // Fatal on purpose, since back() on an empty log is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().text, "CLICKED");
}

// ---- the body -----------------------------------------------------------------------------

class Body : public TouchControls {
  protected:
    // A body with its arms 1.6 above it. `setup` runs before the controller's creation.
    FpsControllerTarn& body(const std::function<void(FpsControllerTarn&, rf::Rigidbody&)>& setup,
                            rf::Vec3 at = {0, 1, 0}) {
        // Each call makes new arms and points the member at them. A test that builds several
        // bodies therefore sees the arms of the latest one.
        arms = &scene().createObject("Arms");
        rf::SceneObject& o = scene().createObject("Body");
        // Kept inactive until the end so that creation sees the arms and whatever `setup` changed;
        // limits set after activation would miss it.
        o.setActive(false);
        o.transform().setPosition(at);
        rf::Rigidbody* rb = o.addComponent<rf::Rigidbody>();
        o.addComponent<rf::CapsuleCollider>();
        o.addComponent<rf::AudioSource>();
        FpsControllerTarn* c = o.addComponent<FpsControllerTarn>();
        c->arms = arms;
        c->armPosition = {0, 0.6f, 0};
        // Runs after the defaults above, so a test can override them.
        setup(*c, *rb);
        o.setActive(true);
        return *c;
    }
    // Null until body() has been called.
    rf::SceneObject* arms = nullptr;
};

// One pair of limits as set before creation, the pair expected after the first frame, and the
// exact warnings in the order they are logged.
struct LimitCase {
    float min, max;
    float expectedMin, expectedMax;
    std::vector<std::string> warnings;
    // GoogleTest finds this through the argument type and uses it to print the case, for example
    // "from -120 to 90".
    friend void PrintTo(const LimitCase& c, std::ostream* os) {
        *os << "from " << c.min << " to " << c.max;
    }
};

class LookLimits : public Body, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LookLimits, AreClampedIntoMinus90To90AndSwappedWhenReversed) {
    const LimitCase c = GetParam();
    FpsControllerTarn& controller = body([&](FpsControllerTarn& f, rf::Rigidbody& rb) {
        f.minVerticalAngle = c.min;
        f.maxVerticalAngle = c.max;
        // Kinematic, so the body does not fall while there is no floor under it.
        rb.isKinematic = true;
    });
    frame();
    EXPECT_FLOAT_EQ(controller.minVerticalAngle, c.expectedMin);
    EXPECT_FLOAT_EQ(controller.maxVerticalAngle, c.expectedMax);
    // The whole list is compared, so a valid pair must log no warning and an extra or reordered
    // one fails.
    EXPECT_EQ(warnings(), c.warnings);
}

// These must match the logged texts word for word.
const std::string kRange = "Rotation restrictions should be between -90 and 90 degrees.";
const std::string kOrder = "maxVerticalAngle should be greater than minVerticalAngle.";

// The last case takes both paths: 100 and -100 are clamped to 90 and -90 with a range warning for
// each, then found reversed, which adds the order warning and swaps them to -90 and 90.
INSTANTIATE_TEST_SUITE_P(Limits, LookLimits,
                         ::testing::Values(LimitCase{-90, 90, -90, 90, {}},
                                           LimitCase{-120, 90, -90, 90, {kRange}},
                                           LimitCase{40, 10, 10, 40, {kOrder}},
                                           LimitCase{100, -100, -90, 90, {kRange, kRange, kOrder}}),
                         rf::test::PrintedParamName());

// The finger moves 20 pixels, so the full turn is 20 times mouseSensitivity, which is in degrees
// per pixel. The first checks see part of it, the later ones the whole.
TEST_F(Body, ADragTurnsTheViewByItsPixelsTimesTheDegreesPerPixelSpreadOverTheSmoothing) {
    FpsControllerTarn& controller =
        body([](FpsControllerTarn&, rf::Rigidbody& rb) { rb.isKinematic = true; });
    frame({rf::InputEvent::fingerDown(0, {300, 300})});
    frame({rf::InputEvent::fingerMove(0, {320, 300})});
    frame();
    // Smoothed: part of the turn after the first steps, all of it once the smoothing is over.
    const float early = arms->transform().eulerAngles().y;
    EXPECT_GT(early, 0.1f);
    EXPECT_LT(early, 20 * controller.mouseSensitivity);
    frames(60);
    EXPECT_NEAR(arms->transform().eulerAngles().y, 20 * controller.mouseSensitivity, 1e-3f);
    // The yaw must reach the body as well as the arms, or walking would no longer follow the view.
    EXPECT_NEAR(scene().find("Body")->transform().eulerAngles().y, 20 * controller.mouseSensitivity,
                1e-3f);
    // The drag was purely horizontal, so no pitch may appear.
    EXPECT_NEAR(arms->transform().eulerAngles().x, 0, 1e-3f);
}

TEST_F(Body, TheSameDragTurnsTheSameAt30_60And120FramesASecond) {
    // 300 pixels right and 100 up in half a second, then a second to settle, at each rate.
    std::vector<rf::Vec2> turns;
    for (const float fps : {30.0f, 60.0f, 120.0f}) {
        FpsControllerTarn& controller =
            body([](FpsControllerTarn&, rf::Rigidbody& rb) { rb.isKinematic = true; });
        const float dt = 1 / fps;
        // Half a second is 15, 30 or 60 frames at the three rates.
        const int dragFrames = int(std::lround(0.5f * fps));
        frame({rf::InputEvent::fingerDown(0, {300, 300})}, dt);
        for (int i = 1; i <= dragFrames; ++i) {
            // The share reaches exactly 1 on the last frame, so the finger ends at (600, 400)
            // whatever the rate and the total drag is the same.
            const float share = float(i) / float(dragFrames);
            frame({rf::InputEvent::fingerMove(0, {300 + 300 * share, 300 + 100 * share})}, dt);
        }
        // Lifted where the drag ended, so the lift adds no movement.
        frame({rf::InputEvent::fingerUp(0, {600, 400})}, dt);
        frames(int(fps), dt);
        const rf::Vec3 forward = arms->transform().forward();
        turns.push_back({arms->transform().eulerAngles().y,
                         std::atan2(forward.y, std::hypot(forward.x, forward.z)) * rf::kRadToDeg});
        EXPECT_NEAR(turns.back().x, 300 * controller.mouseSensitivity, 0.01f) << fps;
        EXPECT_NEAR(turns.back().y, 100 * controller.mouseSensitivity, 0.01f) << fps;
        // An old body left active would go on reading the shared look field.
        controller.object().setActive(false);  // the next rate gets a body of its own
    }
}

// The two finger numbers are swapped between the cases, so the look finger is tried both before
// and after the button finger in number.
struct LiftCase {
    const char* name;
    int lookFinger;
    int buttonFinger;
};

class LiftingAFinger : public Body, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftingAFinger, MidDragNeverMovesTheView) {
    const LiftCase c = GetParam();
    FpsControllerTarn& controller =
        body([](FpsControllerTarn&, rf::Rigidbody& rb) { rb.isKinematic = true; });
    // The button finger comes down first, then the look finger, as a player firing and aiming.
    frame({rf::InputEvent::fingerDown(c.buttonFinger, kButtonAt)});
    frame({rf::InputEvent::fingerDown(c.lookFinger, {300, 300})});
    frame({rf::InputEvent::fingerMove(c.lookFinger, {310, 300})});
    EXPECT_EQ(look->TouchDist, (rf::Vec2{10, 0}));
    // The button finger lifts mid-drag: the list of touches shifts, the look does not.
    frame({rf::InputEvent::fingerUp(c.buttonFinger, kButtonAt)});
    // A field that read its touch by place in the list could jump here to the position of another
    // finger; zero shows that it kept to its own.
    EXPECT_EQ(look->TouchDist, (rf::Vec2{0, 0}));
    frame({rf::InputEvent::fingerMove(c.lookFinger, {315, 300})});
    EXPECT_EQ(look->TouchDist, (rf::Vec2{5, 0}));
    frame({rf::InputEvent::fingerUp(c.lookFinger, {315, 300})});
    EXPECT_FALSE(look->Pressed);
    frames(60);
    // The two drags add up: 10 and then 5 pixels.
    EXPECT_NEAR(arms->transform().eulerAngles().y, 15 * controller.mouseSensitivity, 1e-3f);

    // And the other way round: the look finger lifts while the button is held.
    frame({rf::InputEvent::fingerDown(c.lookFinger, {300, 300})});
    frame({rf::InputEvent::fingerDown(c.buttonFinger, kButtonAt)});
    frame({rf::InputEvent::fingerMove(c.lookFinger, {290, 300})});
    frame({rf::InputEvent::fingerUp(c.lookFinger, {290, 300})});
    frames(60);
    EXPECT_TRUE(button->Pressed);
    // The second drag goes 10 pixels left, so 15 less 10 leaves 5. The lift itself must add
    // nothing.
    EXPECT_NEAR(arms->transform().eulerAngles().y, 5 * controller.mouseSensitivity, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FingerOrders, LiftingAFinger,
                         ::testing::Values(LiftCase{"LookFingerFirstInTheList", 0, 1},
                                           LiftCase{"ButtonFingerFirstInTheList", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Body, TheLookStickTurnsAtItsSpeedPastTheDeadZone) {
    FpsControllerTarn& controller =
        body([](FpsControllerTarn&, rf::Rigidbody& rb) { rb.isKinematic = true; });
    // A deflection of 0.15 must count as rest, or a worn stick would turn the view by itself.
    frame({rf::InputEvent::gamepadConnected(5), rf::InputEvent::gamepadAxis(5, "rightx", 0.15f)});
    frames(30);
    EXPECT_NEAR(arms->transform().eulerAngles().y, 0, 1e-3f);  // inside the dead zone
    frame({rf::InputEvent::gamepadAxis(5, "rightx", 1)});
    // With the frame above this holds the stick over for 30 frames, or 0.5 s, hence half of
    // stickLookSpeed below. The tolerance of one degree leaves room for a frame more or less at
    // low speeds.
    frames(29);
    frame({rf::InputEvent::gamepadAxis(5, "rightx", 0)});
    frames(60);
    EXPECT_NEAR(arms->transform().eulerAngles().y, controller.stickLookSpeed * 0.5f, 1.0f);
}

TEST_F(Body, LookingUpStopsJustShortOfTheLimit) {
    body([](FpsControllerTarn&, rf::Rigidbody& rb) { rb.isKinematic = true; });
    frame();
    // Starts at 89.995 degrees up, already past the stop at 89.99, so the controller has to bring
    // the view back as well as block further drags.
    arms->transform().setRotation(rf::Quat::euler(-89.995f, 0, 0));
    frame({rf::InputEvent::fingerDown(0, {300, 300})});
    for (int i = 0; i < 10; ++i) {
        frame({rf::InputEvent::fingerMove(0, {300, 310.0f + 10 * i})});
        // Euler angles read back coarsely this close to straight up: measure the view itself.
        const rf::Vec3 f = arms->transform().forward();
        const float up = std::atan2(f.y, std::hypot(f.x, f.z)) * rf::kRadToDeg;
        // The bound is 89.992 with its tolerance, below the starting 89.995: a view left where it
        // began would fail.
        EXPECT_LE(up, 90 - 0.01f + 2e-3f);
        // The lower bound catches a view that flips over or is thrown far back from the limit.
        EXPECT_GE(up, 89.9f);
    }
}

// W with Left Shift runs at 9. The same smoothing must then bring the body back to rest once both
// keys are released.
TEST_F(Body, HorizontalVelocityIsSmoothedTowardTheRunningSpeedAndBackToRest) {
    rf::SceneObject& floor = scene().createObject("Floor");
    floor.addComponent<rf::BoxCollider>()->size = {100, 1, 100};
    floor.transform().setPosition({0, -0.5f, 0});
    FpsControllerTarn& controller = body([](FpsControllerTarn&, rf::Rigidbody&) {});
    rf::Rigidbody& rb = *controller.object().getComponent<rf::Rigidbody>();
    // Time to settle on the floor, whose top is at y = 0, before the grounded flag is read.
    frames(30);
    EXPECT_TRUE(controller._isGrounded);
    frame({rf::InputEvent::keyDown("W"), rf::InputEvent::keyDown("Left Shift")});
    frames(60);
    EXPECT_NEAR(rb.velocity().z, 9, 0.3f);
    EXPECT_NEAR(rb.velocity().x, 0, 0.01f);
    frame({rf::InputEvent::keyUp("W"), rf::InputEvent::keyUp("Left Shift")});
    frames(60);
    EXPECT_NEAR(rb.velocity().z, 0, 0.05f);
}

TEST_F(Body, InTheAirAWallCloserThanFourPercentOfTheRadiusStopsThePush) {
    // Two hovering bodies side by side, each walking toward a wall: one 0.01 from it (inside
    // the 0.02 the cast reaches), one a metre away.
    auto hoverBefore = [&](float x, float wallGap) {
        rf::SceneObject& wall = scene().createObject("Wall");
        wall.addComponent<rf::BoxCollider>()->size = {4, 4, 0.2f};
        // The capsule's radius is 0.5, so its front is at z = 0.5.
        wall.transform().setPosition({x, 1, 0.5f + wallGap + 0.1f});
        // Without gravity or a floor the body stays in the air at y = 1, where the wall check
        // applies.
        return body([](FpsControllerTarn&, rf::Rigidbody& rb) { rb.useGravity = false; }, {x, 1, 0})
            .object()
            .getComponent<rf::Rigidbody>();
    };
    rf::Rigidbody* nearWall = hoverBefore(0, 0.01f);
    // 20 units to the side, so the walls, each 4 wide, cannot touch the other body.
    rf::Rigidbody* farFromWall = hoverBefore(20, 1.0f);
    frame({rf::InputEvent::keyDown("W")});
    frames(5);
    EXPECT_NEAR(nearWall->velocity().z, 0, 1e-4f);
    // The control for the check above: the same key does move a body in the air, so the zero comes
    // from the near wall and not from missing input.
    EXPECT_GT(farFromWall->velocity().z, 1.0f);
}

}  // namespace
}  // namespace player::test
