/*
 * Fixes the conventions of the maths types: handedness, order of rotation products, reported Euler
 * ranges, and the results for degenerate input such as zero vectors or a zero divisor. Vectors are
 * compared per component through expectNear, because rotations carry rounding error. Exact
 * comparison is kept for results that must be a particular constant.
 */
#include "platform/core/math.h"
#include "param_name.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

// The default tolerance suits single rotations; the Euler read-back passes a wider one.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// With x right, y up and z forward, a positive turn about up takes forward to right. Changing the
// sign of any of these would mirror every rotation.
TEST(Rotation, FollowsTheLeftHandRule) {
    expectNear(Quat::angleAxis(90, Vec3::up()) * Vec3::forward(), Vec3::right());
    expectNear(Quat::angleAxis(90, Vec3::right()) * Vec3::forward(), Vec3::down());
    expectNear(Quat::angleAxis(90, Vec3::forward()) * Vec3::right(), Vec3::up());
}

TEST(Rotation, ProductAppliesTheRightFactorFirstInTheLeftFrame) {
    const Quat yaw = Quat::angleAxis(90, Vec3::up());
    const Quat pitch = Quat::angleAxis(90, Vec3::right());
    // Pitch about the local x axis of a body that has turned right: nose goes down.
    expectNear((yaw * pitch) * Vec3::forward(), Vec3::down());
    // Pitch acts first and takes up to forward, then yaw takes forward to right. With the factors
    // swapped the result would be forward.
    expectNear((yaw * pitch) * Vec3::up(), Vec3::right());
}

struct EulerCase {
    Vec3 in;
    Vec3 reported;
    friend void PrintTo(const EulerCase& c, std::ostream* os) {
        *os << c.in.x << " " << c.in.y << " " << c.in.z;
    }
};

class EulerReporting : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReporting, ReadsBackInTheEngineRanges) {
    const EulerCase c = GetParam();
    const Vec3 e = Quat::euler(c.in).eulerAngles();
    // Reported angles lie from 0 up to 360, so -90 reads as 270 and 370 as 10.
    expectNear(e, c.reported, 2e-3f);
    const Quat again = Quat::euler(e);
    // Different triples can describe one rotation, as (100, 0, 0) and (80, 180, 180) do, so the
    // rotations themselves are compared as well.
    EXPECT_LT(angleBetween(again, Quat::euler(c.in)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EulerReporting,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
                      EulerCase{{0, 370, 0}, {0, 10, 0}}, EulerCase{{-30, 0, 0}, {330, 0, 0}},
                      EulerCase{{30, 45, 10}, {30, 45, 10}},
                      EulerCase{{-10, -20, -30}, {350, 340, 330}},
                      // Pitch past the pole comes back as a smaller pitch with yaw and roll
                      // flipped, as the engine reports it.
                      EulerCase{{100, 0, 0}, {80, 180, 180}}, EulerCase{{90, 30, 0}, {90, 30, 0}}),
    rf::test::PrintedParamName());

TEST(LookRotation, FacesTheDirectionWithWorldUp) {
    const Quat q = Quat::lookRotation({1, 0, 0});
    expectNear(q * Vec3::forward(), {1, 0, 0});
    expectNear(q * Vec3::up(), {0, 1, 0});
    // A zero direction has nothing to face and gives the identity.
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
    // Looking along world up leaves the usual up vector no use as a reference, so this case must
    // not divide by a zero length.
    const Quat straightUp = Quat::lookRotation(Vec3::up());
    expectNear(straightUp * Vec3::forward(), Vec3::up());
    EXPECT_TRUE(straightUp.isFinite());
    // Opposite directions have no unique rotation axis, and any valid half turn passes.
    expectNear(Quat::fromToRotation(Vec3::forward(), {0, 0, -1}) * Vec3::forward(), {0, 0, -1});
}

TEST(Matrix, InverseUndoesTrs) {
    const Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 2, 2});
    expectNear(m.inverse().transformPoint(m.transformPoint({4, 5, 6})), {4, 5, 6});
    // Rotation and scale leave the origin in place, so it maps to the translation alone.
    expectNear(m.transformPoint(Vec3::zero()), {1, 2, 3});
}

// The signed difference runs from the first angle to the second the short way, so 350 to 10 is 20,
// and a half turn stays positive. Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
// Integer division truncates towards zero, so -7 / 2 is -3. The comparison tolerance is not a
// fixed amount near zero, hence 1e-30 differs from 0. Scaling a colour scales its alpha too.
TEST(Scalars, HelpersFollowTheEngineConventions) {
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(deltaAngle(0, 180), 180);
    EXPECT_EQ(roundHalfEven(2.5f), 2);
    EXPECT_EQ(roundHalfEven(3.5f), 4);
    EXPECT_EQ(roundHalfEven(-0.5f), 0);
    EXPECT_EQ(divOrZero(7, 0), 0);
    EXPECT_EQ(divOrZero(-7, 2), -3);
    EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(approximately(0.0f, 1e-30f));
    EXPECT_EQ((Vec3{1e-6f, 0, 0}).normalized(), Vec3::zero());
    EXPECT_EQ(Color::green() * 0.25f, (Color{0, 0.25f, 0, 0.25f}));
    EXPECT_FLOAT_EQ(angleBetween(Vec3::zero(), Vec3::up()), 0);
}

TEST(SmoothDamp, ApproachesWithoutOvershoot) {
    float v = 0, x = 0;
    float previous = 0;
    for (int i = 0; i < 50; ++i) {
        // v is updated by each call and has to be carried into the next. Fifty steps of 0.02 s
        // make 1 s, ten times the smoothing time, enough to settle near 10.
        x = smoothDamp(x, 10, v, 0.1f, 0.02f);
        EXPECT_GE(x, previous);
        EXPECT_LE(x, 10.0f);
        previous = x;
    }
    EXPECT_NEAR(x, 10, 0.01f);
    // A step that would carry past the target lands on it with zero velocity.
    v = 100;
    // At a speed of 100, one 0.02 s step would cover about 2 units, past the target at 1.
    EXPECT_FLOAT_EQ(smoothDamp(0, 1, v, 0.1f, 0.02f), 1.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    // Angles go the short way round.
    v = 0;
    // The short way from 350 to 10 leads up through 360, so the result grows instead of falling
    // towards 10.
    EXPECT_GT(smoothDampAngle(350, 10, v, 0.1f, 0.02f), 350);
}

}  // namespace
}  // namespace rf
