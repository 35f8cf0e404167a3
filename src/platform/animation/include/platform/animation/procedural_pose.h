// Procedural poses for the primitive-shape humanoid rig: from a pose kind and a normalised clip
// time, the local rotation and offset of each named part relative to its rest pose. There are no
// keyframed clips; every animator state names one of these kinds and the clip time drives it.
//
// Rest pose: the rig stands upright facing +Z, arms hanging down, legs straight down, the gun
// held in front pointing forward (+Z). A part's pose is relative to that rest pose, expressed in
// its parent's frame (the hierarchy itself belongs to whoever builds the rig). The functions are
// pure: no state, no allocation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/math.h"

namespace rf {

// What a state's procedural clip does.
enum class PoseKind : uint8_t {
    None,     // drives nothing: lower layers show through
    Idle,     // slow breathing of the spine, a slight bob of the gun; loops once per clip
    Walk,     // legs and arms swing in opposition, one full stride cycle per clip
    Run,      // a wider swing with bent knees and a forward lean, one stride cycle per clip
    Aim,      // arms raised forward, gun brought up to the eye line; held
    Fire,     // a short recoil kick of the gun and forearms, peaking early and settling by the end
    Reload,   // the gun dips and tilts, then returns by the end of the clip
    Hit,      // a flinch of spine and head, back to rest by the end
    Death,    // falls backwards over the clip and stays down
    Inspect,  // the gun turns over to show its side, then comes back
    Holster,  // the gun lowers out of view over the clip and stays there
};
inline constexpr int kPoseKindCount = 11;

// The fixed parts of the humanoid rig.
enum class RigPart : uint8_t {
    Hips,
    Spine,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    RightUpperArm,
    RightLowerArm,
    LeftUpperLeg,
    LeftLowerLeg,
    RightUpperLeg,
    RightLowerLeg,
    Gun,
};
inline constexpr int kRigPartCount = 12;

// Bit set of rig parts: bit (1 << part).
using RigPartMask = uint32_t;
inline constexpr RigPartMask kAllRigParts = (1u << kRigPartCount) - 1;
constexpr RigPartMask rigPartBit(RigPart part) {
    return 1u << static_cast<int>(part);
}

// One part's displacement from rest, in its parent's frame.
struct PartPose {
    Vec3 offset;                       // translation from the rest position, units
    Quat rotation = Quat::identity();  // rotation from the rest orientation
};

// Every part of the rig; index by RigPart. Default-constructed: the rest pose.
struct RigPose {
    std::array<PartPose, kRigPartCount> parts{};

    PartPose& operator[](RigPart part) { return parts[static_cast<int>(part)]; }
    const PartPose& operator[](RigPart part) const { return parts[static_cast<int>(part)]; }
};

// "idle", "walk", ... as the kinds are named above, lower case; "none" for None.
const char* poseKindName(PoseKind kind);
// False when the name is not a pose kind; `out` is then unchanged.
bool parsePoseKind(std::string_view name, PoseKind& out);
// "hips", "spine", "head", "left_upper_arm", ..., "gun".
const char* rigPartName(RigPart part);

// The parts a pose kind drives; the others are left to lower layers.
RigPartMask posedParts(PoseKind kind);

// The pose at normalised time t (looping kinds use the fraction of t, held kinds clamp t to
// [0, 1]) blended from rest by weight (clamped to [0, 1]).
RigPose evaluatePose(PoseKind kind, float normalisedTime, float weight = 1.0f);

// Blends the parts the kind drives from their values in `inOut` towards the kind's pose by
// weight (clamped to [0, 1]); the other parts stay as they are. Returns the driven parts.
RigPartMask applyPose(RigPose& inOut, PoseKind kind, float normalisedTime, float weight);

// Per part: offsets lerped, rotations slerped, from a towards b by t (clamped), for the parts
// in mask; the others are copied from a.
RigPose blendPoses(const RigPose& a, const RigPose& b, float t, RigPartMask mask = kAllRigParts);

}  // namespace rf
