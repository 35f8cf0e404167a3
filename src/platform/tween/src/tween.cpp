/*
 * Forwards the free Tween functions to the running engine's ObjectTweens, looked up afresh on each
 * call.
 */
#include "platform/tween/tween.h"

#include "platform/core/log.h"
#include "platform/tween/object_tweens.h"

namespace rf::Tween {

bool moveBy(SceneObject& target, Vec3 offset, float duration, float delay, Ease ease, Space space,
            TweenLoop loop, int loops) {
    ObjectTweens* tweens = objectTweens();
    if (tweens == nullptr) {
        logWarningOnce("Tween: no tweens are installed; moves are ignored");
        return false;
    }
    // Positional initialisation: the order must match the fields of TweenMove, or values land in
    // the wrong option.
    return tweens->moveBy(target, offset, {duration, delay, ease, space, loop, loops});
}

void cancel(SceneObject& target) {
    if (ObjectTweens* tweens = objectTweens()) {
        tweens->cancel(target);
    }
}

}  // namespace rf::Tween
