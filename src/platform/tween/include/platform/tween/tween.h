// Tween: the functions game code calls to move scene objects smoothly. They use the installed
// object tweens (the AnimationSystem's), advanced in the animation pass by the scaled frame
// time, so at time scale 0 nothing moves and no delay elapses.
//
//   // Sink the helicopter by 2.5 along its own up axis, after 0.1 s, over the default 1 s.
//   rf::Tween::moveBy(heli, {0, -2.5f, 0}, 1, 0.1f, rf::Ease::InOutExpo, rf::Space::Self);
//
// The drop rule: a request identical to a move that waits out its delay or runs on the same
// object (same offset, duration, delay, curve, space and looping) is dropped, so asking for the
// same move every frame gives one move at a time. A move's progress is added to the object's
// position, so other motion and other moves compose with it.
#pragma once

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_system.h"

namespace rf {

class SceneObject;

namespace Tween {

// Moves the object by offset (units) over duration seconds (> 0) after delay seconds (>= 0).
// Returns whether the move was accepted: false when dropped, when the options are out of range
// (logged), or when no tweens are installed (logged once).
bool moveBy(SceneObject& target, Vec3 offset, float duration = 1, float delay = 0,
            Ease ease = Ease::OutExpo, Space space = Space::World, TweenLoop loop = TweenLoop::None,
            int loops = 0);

// Stops every move of the object where it is.
void cancel(SceneObject& target);

}  // namespace Tween
}  // namespace rf
