// The procedural pose an AnimatorRuntime shows this frame: each layer's current state (cross-faded
// with the destination of a blend) applied over the layers below it by the layer's weight.
// Layer 0 starts from the rest pose at full weight; a state whose pose kind drives only some
// parts (an upper-body reload, say) leaves the others to the layers below.
#pragma once

#include "platform/animation/animator_runtime.h"
#include "platform/animation/procedural_pose.h"

namespace rf {

// Writes the combined pose of every layer into `out`. Allocates nothing.
void poseFromAnimator(const AnimatorRuntime& animator, RigPose& out);

}  // namespace rf
