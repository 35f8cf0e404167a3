/*
 * Computes rig poses from formulas: a pose kind and a normalised time give each rig part an offset
 * and a rotation relative to rest. fullPose picks the function for the kind, posedParts says which
 * parts that kind owns, and blendPoses mixes only those parts into an existing pose. applyPose
 * joins the three so that kinds can be layered, and evaluatePose does the same starting from rest.
 * A part that a pose function writes must also be in the kind's posedParts mask, or its movement
 * is dropped.
 */
#include "platform/animation/procedural_pose.h"

#include <cmath>

namespace rf {
namespace {

constexpr RigPartMask kArms =
    rigPartBit(RigPart::LeftUpperArm) | rigPartBit(RigPart::LeftLowerArm) |
    rigPartBit(RigPart::RightUpperArm) | rigPartBit(RigPart::RightLowerArm);

// Indexed by the value of PoseKind, so the order must match the enum; parsePoseKind turns an index
// back into a kind.
constexpr const char* kPoseNames[kPoseKindCount] = {
    "none", "idle", "walk", "run", "aim", "fire", "reload", "hit", "death", "inspect", "holster",
};
// Indexed by the value of RigPart, so the order must match that enum.
constexpr const char* kPartNames[kRigPartCount] = {
    "hips",
    "spine",
    "head",
    "left_upper_arm",
    "left_lower_arm",
    "right_upper_arm",
    "right_lower_arm",
    "left_upper_leg",
    "left_lower_leg",
    "right_upper_leg",
    "right_lower_leg",
    "gun",
};

// Rotations about the part's own axes. Positive x pitches a forward-pointing part down and
// swings a hanging limb backwards; negative x raises it forwards.
Quat pitch(float deg) {
    return Quat::angleAxis(deg, Vec3::right());
}
Quat yaw(float deg) {
    return Quat::angleAxis(deg, Vec3::up());
}
Quat roll(float deg) {
    return Quat::angleAxis(deg, Vec3::forward());
}

// Wraps negative times too, because floor rounds down: -0.25 gives 0.75.
float fraction(float t) {
    return t - std::floor(t);
}
// Slope is zero at both ends, so moves start and stop gently: 0.25 gives 0.0625 * 2.5, about
// 0.156.
float smoothStep(float t) {
    const float c = clamp01(t);
    return c * c * (3.0f - 2.0f * c);
}
// 0 at both ends of the clip, 1 in the middle: for moves that go out and come back.
float outAndBack(float t) {
    // The sine can round to just below zero at t = 1; the clamp in smoothStep absorbs that.
    return smoothStep(std::sin(kPi * clamp01(t)));
}
// A sharp rise to 1 at `peak`, then an easing settle back to 0 at the end of the clip.
float kick(float t, float peak) {
    // Needs peak below 1, or the settling part divides by zero. With peak 0.1, t = 0.05 gives 0.5
    // on the way up and t = 0.55 gives 0.5 on the way down.
    const float c = clamp01(t);
    if (c < peak) {
        return c / peak;
    }
    return 1.0f - smoothStep((c - peak) / (1.0f - peak));
}

// One whole sine wave per clip, so the end meets the start and a loop shows no seam. The head
// pitches against the spine: 1.5 degrees on the spine comes with -0.8 on the head.
void idle(RigPose& p, float t) {
    const float s = std::sin(2.0f * kPi * fraction(t));
    p[RigPart::Spine].rotation = pitch(1.5f * s);
    p[RigPart::Head].rotation = pitch(-0.8f * s);
    p[RigPart::Gun].offset = {0, 0.005f * s, 0};
}

// Swings, bends and lean are in degrees, bob and gunBob are offsets. The constants below are
// filled by position, so reordering the fields changes the gaits.
struct StrideShape {
    float legSwing, kneeBend, armSwing, elbowBend, lean, bob, gunBob;
};
constexpr StrideShape kWalkShape{25, 25, 20, -10, 0, 0.02f, 0.01f};
constexpr StrideShape kRunShape{45, 60, 35, -70, 10, 0.05f, 0.03f};

void stride(RigPose& p, float t, const StrideShape& k) {
    const float phase = 2.0f * kPi * fraction(t);
    const float s = std::sin(phase);
    // Runs at twice the stride rate, giving one bob per step. At t = 0.25 the legs are furthest
    // apart (s = 1) and the hips lowest (bounce = -1); at t = 0 the legs pass and the hips are
    // highest.
    const float bounce = std::cos(2.0f * phase);
    p[RigPart::Hips].offset = {0, k.bob * bounce, 0};
    p[RigPart::Hips].rotation = yaw(5.0f * s);
    p[RigPart::Spine].rotation = pitch(k.lean) * yaw(-5.0f * s);
    // Each arm swings against the leg on its own side: walking at s = 1, the left leg pitches -25
    // degrees, forwards, and the left arm 20, backwards.
    p[RigPart::LeftUpperLeg].rotation = pitch(-k.legSwing * s);
    p[RigPart::RightUpperLeg].rotation = pitch(k.legSwing * s);
    // Knees bend while the leg swings back under the body.
    p[RigPart::LeftLowerLeg].rotation = pitch(k.kneeBend * std::fmax(0.0f, s));
    // fmax stops a knee from bending the wrong way. The knees use opposite halves of the cycle:
    // walking at s = 1, the left bends 25 degrees and the right 0.
    p[RigPart::RightLowerLeg].rotation = pitch(k.kneeBend * std::fmax(0.0f, -s));
    p[RigPart::LeftUpperArm].rotation = pitch(k.armSwing * s);
    p[RigPart::RightUpperArm].rotation = pitch(-k.armSwing * s);
    p[RigPart::LeftLowerArm].rotation = pitch(k.elbowBend);
    p[RigPart::RightLowerArm].rotation = pitch(k.elbowBend);
    p[RigPart::Gun].offset = {0.01f * s, k.gunBob * bounce, 0};
}

// Takes no time, so the pose is constant; easing into it is up to the blend weight.
void aim(RigPose& p) {
    p[RigPart::LeftUpperArm].rotation = pitch(-80) * yaw(15);
    p[RigPart::RightUpperArm].rotation = pitch(-80) * yaw(-10);
    p[RigPart::LeftLowerArm].rotation = pitch(-15);
    p[RigPart::RightLowerArm].rotation = pitch(-10);
    p[RigPart::Gun].offset = {0, 0.05f, 0.05f};
}

// Recoil peaks a tenth of the way in and is back at rest by the end, so another shot can follow
// without a jump.
void fire(RigPose& p, float t) {
    const float k = kick(t, 0.1f);
    p[RigPart::Gun].offset = {0, 0.01f * k, -0.06f * k};
    p[RigPart::Gun].rotation = pitch(-8.0f * k);
    p[RigPart::LeftLowerArm].rotation = pitch(-6.0f * k);
    p[RigPart::RightLowerArm].rotation = pitch(-6.0f * k);
}

void reload(RigPose& p, float t) {
    const float k = outAndBack(t);
    p[RigPart::Gun].offset = {0, -0.15f * k, -0.05f * k};
    p[RigPart::Gun].rotation = pitch(25.0f * k) * roll(30.0f * k);
    p[RigPart::LeftUpperArm].rotation = pitch(-20.0f * k);
    p[RigPart::LeftLowerArm].rotation = pitch(-30.0f * k);
}

void hit(RigPose& p, float t) {
    const float k = kick(t, 0.15f);
    p[RigPart::Spine].rotation = pitch(-15.0f * k);
    p[RigPart::Head].rotation = pitch(-10.0f * k);
}

// Does not return to rest: times past 1 hold the fallen pose. At t = 0.5 fall is 0.25, so the hips
// have pitched only -22.5 of their -90 degrees.
void death(RigPose& p, float t) {
    const float c = clamp01(t);
    const float fall = c * c;  // accelerates like a body toppling
    p[RigPart::Hips].rotation = pitch(-90.0f * fall);
    p[RigPart::Hips].offset = {0, -0.9f * fall, -0.2f * fall};
    p[RigPart::Head].rotation = pitch(-10.0f * fall);
    p[RigPart::LeftUpperArm].rotation = roll(-30.0f * fall);
    p[RigPart::RightUpperArm].rotation = roll(30.0f * fall);
    p[RigPart::LeftLowerLeg].rotation = pitch(20.0f * fall);
    p[RigPart::RightLowerLeg].rotation = pitch(20.0f * fall);
}

void inspect(RigPose& p, float t) {
    const float k = outAndBack(t);
    p[RigPart::Gun].offset = {-0.05f * k, 0.05f * k, 0};
    p[RigPart::Gun].rotation = yaw(-30.0f * k) * roll(70.0f * k);
    p[RigPart::RightLowerArm].rotation = pitch(-20.0f * k);
}

// Ends with the gun still lowered, unlike reload and inspect, which come back.
void holster(RigPose& p, float t) {
    const float k = smoothStep(t);
    p[RigPart::Gun].offset = {0, -0.4f * k, -0.1f * k};
    p[RigPart::Gun].rotation = pitch(60.0f * k);
    p[RigPart::LeftUpperArm].rotation = pitch(10.0f * k);
    p[RigPart::RightUpperArm].rotation = pitch(10.0f * k);
}

// The full-weight pose of a kind, from rest.
RigPose fullPose(PoseKind kind, float t) {
    RigPose p;
    switch (kind) {
        case PoseKind::None:
            break;
        case PoseKind::Idle:
            idle(p, t);
            break;
        case PoseKind::Walk:
            stride(p, t, kWalkShape);
            break;
        case PoseKind::Run:
            stride(p, t, kRunShape);
            break;
        case PoseKind::Aim:
            aim(p);
            break;
        case PoseKind::Fire:
            fire(p, t);
            break;
        case PoseKind::Reload:
            reload(p, t);
            break;
        case PoseKind::Hit:
            hit(p, t);
            break;
        case PoseKind::Death:
            death(p, t);
            break;
        case PoseKind::Inspect:
            inspect(p, t);
            break;
        case PoseKind::Holster:
            holster(p, t);
            break;
    }
    return p;
}

}  // namespace

const char* poseKindName(PoseKind kind) {
    return kPoseNames[static_cast<int>(kind)];
}

// Matching is exact and case-sensitive. On failure out is left untouched, so the caller keeps its
// earlier value.
bool parsePoseKind(std::string_view name, PoseKind& out) {
    for (int i = 0; i < kPoseKindCount; ++i) {
        if (name == kPoseNames[i]) {
            out = static_cast<PoseKind>(i);
            return true;
        }
    }
    return false;
}

const char* rigPartName(RigPart part) {
    return kPartNames[static_cast<int>(part)];
}

// May name parts the pose function leaves alone, such as the lower arms for Holster; blending then
// draws those towards rest instead of keeping the pose underneath.
RigPartMask posedParts(PoseKind kind) {
    switch (kind) {
        case PoseKind::None:
            return 0;
        case PoseKind::Idle:
            return rigPartBit(RigPart::Spine) | rigPartBit(RigPart::Head) |
                   rigPartBit(RigPart::Gun);
        case PoseKind::Walk:
        case PoseKind::Run:
        case PoseKind::Death:
            return kAllRigParts;
        case PoseKind::Aim:
        case PoseKind::Holster:
            return kArms | rigPartBit(RigPart::Gun);
        case PoseKind::Fire:
            return rigPartBit(RigPart::LeftLowerArm) | rigPartBit(RigPart::RightLowerArm) |
                   rigPartBit(RigPart::Gun);
        case PoseKind::Reload:
            return rigPartBit(RigPart::LeftUpperArm) | rigPartBit(RigPart::LeftLowerArm) |
                   rigPartBit(RigPart::Gun);
        case PoseKind::Hit:
            return rigPartBit(RigPart::Spine) | rigPartBit(RigPart::Head);
        case PoseKind::Inspect:
            return rigPartBit(RigPart::RightLowerArm) | rigPartBit(RigPart::Gun);
    }
    return 0;
}

// Parts outside the mask are copied from a. Weights of 0 and 1 copy without interpolating, so
// those results are exact; between them, offsets of 0.1 and 0.3 at weight 0.25 give 0.15.
RigPose blendPoses(const RigPose& a, const RigPose& b, float t, RigPartMask mask) {
    const float w = clamp01(t);
    RigPose out = a;
    if (w <= 0.0f) {
        return out;
    }
    for (int i = 0; i < kRigPartCount; ++i) {
        if ((mask & (1u << i)) == 0) {
            continue;
        }
        if (w >= 1.0f) {
            out.parts[i] = b.parts[i];
            continue;
        }
        out.parts[i].offset = lerp(a.parts[i].offset, b.parts[i].offset, w);
        out.parts[i].rotation = Quat::slerp(a.parts[i].rotation, b.parts[i].rotation, w);
    }
    return out;
}

// Layers over what inOut already holds: Walk and then Aim at full weight keeps the walking legs
// but replaces arms and gun. The mask is returned even when weight is 0 and nothing changed.
RigPartMask applyPose(RigPose& inOut, PoseKind kind, float normalisedTime, float weight) {
    const RigPartMask mask = posedParts(kind);
    if (mask != 0) {
        inOut = blendPoses(inOut, fullPose(kind, normalisedTime), weight, mask);
    }
    return mask;
}

RigPose evaluatePose(PoseKind kind, float normalisedTime, float weight) {
    RigPose pose;
    applyPose(pose, kind, normalisedTime, weight);
    return pose;
}

}  // namespace rf
