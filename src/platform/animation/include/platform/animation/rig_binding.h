// RigBinding: the descendant objects of an animated object that show its procedural pose. Each
// rig part is the first descendant (depth first, the object itself excluded) carrying the
// part's object name:
//
//   Hips  Spine  Head  LeftUpperArm  LeftLowerArm  RightUpperArm  RightLowerArm
//   LeftUpperLeg  LeftLowerLeg  RightUpperLeg  RightLowerLeg  Gun
//
// A part's placement when it is first bound is its rest placement; the pose then moves it from
// there: local position = rest position + the pose offset (in the parent's frame), local
// rotation = rest rotation turned by the pose rotation about the part's own rest axes. Parts
// that are missing are skipped, so a first-person rig may carry only arms and a gun.
#pragma once

#include <array>

#include "platform/animation/procedural_pose.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rf {

class SceneObject;

class RigBinding {
  public:
    // The object name that stands for a part ("Hips", "LeftUpperArm", ...).
    static const char* partObjectName(RigPart part);

    // Finds the parts under root. A part found again on the same object keeps the rest
    // placement it was first bound with, so binding again after posing loses nothing.
    void bind(SceneObject& root);
    // Number of parts found by the last bind() that still exist.
    int boundCount() const;
    bool empty() const { return boundCount() == 0; }

    // Places every bound part at its rest placement moved by the pose. Allocates nothing.
    void apply(const RigPose& pose) const;
    // Puts every bound part back at its rest placement.
    void restore() const { apply(RigPose{}); }

  private:
    struct Part {
        ObjectRef object;
        Vec3 restPosition;
        Quat restRotation = Quat::identity();
    };
    std::array<Part, kRigPartCount> parts_{};
};

}  // namespace rf
