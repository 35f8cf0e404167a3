/*
 * Checks poses computed from a kind, a phase and an optional weight, without a scene or an engine.
 * Some kinds leave the rest pose and come back to it, walking repeats, and others are held at
 * their end. Rotations are judged by their angle, or by where they send an up or down vector. The
 * last test runs a two-layer controller through an animator and checks how its layers combine into
 * one pose.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator_pose.h"
#include "platform/animation/animator_runtime.h"
#include "platform/animation/procedural_pose.h"

namespace rf {
namespace {

float angleFromRest(const PartPose& p) {
    return angleBetween(p.rotation, Quat::identity());
}

// Rest means no rotation and no offset on any part, within small tolerances; a single moved part
// is enough to fail.
bool isRest(const RigPose& pose) {
    for (const PartPose& p : pose.parts) {
        if (angleFromRest(p) > 1e-3f || p.offset.length() > 1e-5f) {
            return false;
        }
    }
    return true;
}

// Named by kind, so the test names read as the kinds.
class OutAndBackPose : public ::testing::TestWithParam<const char*> {};

TEST_P(OutAndBackPose, StartsAndEndsAtRestAndMovesBetween) {
    // Starts as None so that the kind used below has to come from the parser.
    PoseKind kind = PoseKind::None;
    ASSERT_TRUE(parsePoseKind(GetParam(), kind));
    EXPECT_TRUE(isRest(evaluatePose(kind, 0.0f)));
    EXPECT_TRUE(isRest(evaluatePose(kind, 1.0f)));
    EXPECT_FALSE(isRest(evaluatePose(kind, 0.3f)));
    // Phase 0.3 was just shown to move the rig, so rest here can come only from the weight.
    EXPECT_TRUE(isRest(evaluatePose(kind, 0.3f, 0.0f))) << "weight 0 is the rest pose";
}

INSTANTIATE_TEST_SUITE_P(Kinds, OutAndBackPose,
                         ::testing::Values("fire", "reload", "hit", "inspect"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The kind's name becomes the end of the test name, so it must be a
                             // valid identifier fragment.
                             return std::string(info.param);
                         });

TEST(ProceduralPose, WalkSwingsTheLegsInOppositionAndLoops) {
    const RigPose quarter = evaluatePose(PoseKind::Walk, 0.25f);
    // A hanging leg points down, so rotating the down vector gives the leg's direction; its z
    // shows how far it swings forwards or backwards.
    const Vec3 leftFoot = quarter[RigPart::LeftUpperLeg].rotation * Vec3::down();
    const Vec3 rightFoot = quarter[RigPart::RightUpperLeg].rotation * Vec3::down();
    EXPECT_GT(leftFoot.z, 0.3f);    // forwards
    EXPECT_LT(rightFoot.z, -0.3f);  // backwards
    // 1.25 is one whole cycle plus 0.25, so it must give the same leg rotation as 0.25.
    const RigPose nextLoop = evaluatePose(PoseKind::Walk, 1.25f);
    EXPECT_LT(angleBetween(nextLoop[RigPart::LeftUpperLeg].rotation,
                           quarter[RigPart::LeftUpperLeg].rotation),
              1e-2f);
    // Running swings wider than walking.
    EXPECT_GT(angleFromRest(evaluatePose(PoseKind::Run, 0.25f)[RigPart::LeftUpperLeg]),
              angleFromRest(quarter[RigPart::LeftUpperLeg]));
}

TEST(ProceduralPose, HeldPosesReachTheirEnd) {
    const Vec3 hand =
        evaluatePose(PoseKind::Aim, 0.0f)[RigPart::RightUpperArm].rotation * Vec3::down();
    // For a unit vector, z above 0.9 means within about 26 degrees of straight ahead.
    EXPECT_GT(hand.z, 0.9f) << "aiming raises the arms forwards";

    const RigPose dead = evaluatePose(PoseKind::Death, 1.0f);
    const Vec3 up = dead[RigPart::Hips].rotation * Vec3::up();
    EXPECT_NEAR(up.z, -1.0f, 1e-4f) << "death falls backwards";
    EXPECT_LT(dead[RigPart::Hips].offset.y, -0.5f);
    // Unlike the walk, a phase past 1 does not wrap: 5 gives the same hips as 1.
    EXPECT_LT(angleBetween(evaluatePose(PoseKind::Death, 5.0f)[RigPart::Hips].rotation,
                           dead[RigPart::Hips].rotation),
              1e-3f)
        << "and stays down";

    EXPECT_LT(evaluatePose(PoseKind::Holster, 1.0f)[RigPart::Gun].offset.y, -0.3f);
}

TEST(ProceduralPose, WeightBlendsFromRest) {
    const float full = angleFromRest(evaluatePose(PoseKind::Aim, 0.0f)[RigPart::LeftUpperArm]);
    const float half =
        angleFromRest(evaluatePose(PoseKind::Aim, 0.0f, 0.5f)[RigPart::LeftUpperArm]);
    // Half the weight gives about half the angle; the tolerance leaves room for blending that is
    // not exactly linear.
    EXPECT_NEAR(half, full * 0.5f, 0.05f);
}

TEST(ProceduralPose, NamesRoundTrip) {
    // Relies on the kinds being numbered from 0 without gaps up to kPoseKindCount.
    for (int i = 0; i < kPoseKindCount; ++i) {
        PoseKind parsed = PoseKind::None;
        ASSERT_TRUE(parsePoseKind(poseKindName(static_cast<PoseKind>(i)), parsed));
        EXPECT_EQ(static_cast<int>(parsed), i);
    }
    // A failed parse must leave the caller's value alone, so it starts as something other than
    // None.
    PoseKind unchanged = PoseKind::Walk;
    EXPECT_FALSE(parsePoseKind("moonwalk", unchanged));
    EXPECT_EQ(unchanged, PoseKind::Walk);
}

// A walking body with an upper-body reload layer: the layer owns the gun, the legs still walk.
TEST(AnimatorPose, UpperLayerOverridesOnlyThePartsItDrives) {
    AnimatorControllerLoad load = parseAnimatorController(R"({"layers": [
        {"name": "Body", "states": [{"name": "Walk", "length": 1, "loop": true, "pose": "walk"}]},
        {"name": "Arms", "weight": 0, "states": [{"name": "Reload", "length": 1, "pose": "reload"}]}
      ]})",
                                                          "layers.json");
    ASSERT_TRUE(load.errors.empty());
    AnimatorRuntime animator(load.controller);
    // Both clips last 1 s, so 0.25 s puts both at phase 0.25. The "Arms" layer advances too,
    // although its weight is 0.
    animator.update(0.25f, nullptr);  // mid stride, the reload well under way
    const RigPose walk = evaluatePose(PoseKind::Walk, 0.25f);
    const RigPose reload = evaluatePose(PoseKind::Reload, 0.25f);

    RigPose pose;
    poseFromAnimator(animator, pose);
    EXPECT_LT(distance(pose[RigPart::Gun].offset, walk[RigPart::Gun].offset), 1e-6f)
        << "weight 0: no override";

    // No update follows, so the new weight has to show in the next pose with the phases unchanged.
    animator.setLayerWeight(1, 1.0f);
    poseFromAnimator(animator, pose);
    EXPECT_LT(distance(pose[RigPart::Gun].offset, reload[RigPart::Gun].offset), 1e-6f);
    // The reload does not drive the legs, so they keep the walk even at full weight.
    EXPECT_LT(
        angleBetween(pose[RigPart::LeftUpperLeg].rotation, walk[RigPart::LeftUpperLeg].rotation),
        1e-3f);
}

}  // namespace
}  // namespace rf
