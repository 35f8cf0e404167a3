/*
 * Builds one rig pose from an animator by stacking its layers from index 0 up, each blended over
 * the result so far by its weight.
 */
#include "platform/animation/animator_pose.h"

namespace rf {

void poseFromAnimator(const AnimatorRuntime& animator, RigPose& out) {
    out = RigPose{};
    for (int layer = 0; layer < animator.layerCount(); ++layer) {
        const AnimatorStateInfo current = animator.currentState(layer);
        RigPose layerPose = out;
        RigPartMask driven = applyPose(layerPose, current.pose, current.normalizedTime, 1.0f);
        if (animator.isInTransition(layer)) {
            // Cross-fade: parts only the source drives fade back to the layers below.
            const AnimatorStateInfo next = animator.nextState(layer);
            RigPose nextPose = out;
            // The union keeps a part that only one of the two states drives in both blends below.
            driven |= applyPose(nextPose, next.pose, next.normalizedTime, 1.0f);
            layerPose = blendPoses(layerPose, nextPose, animator.transitionProgress(layer), driven);
        }
        out = blendPoses(out, layerPose, animator.layerWeight(layer), driven);
    }
}

}  // namespace rf
