/*
 * Notes the gun's rest position once, then eases the local position toward that position plus a
 * bounded offset, so start() has to run before the first lateFrame().
 */
#include "player/gun_sway.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "player/gun_input.h"
#include "player/player_gun.h"

namespace player {

void GunSway::start() {
    gun_.initialSwayPosition = gun_.transform().localPosition();
}

void GunSway::lateFrame() {
    if (!gun_.weaponSway) {
        return;
    }
    const float bound = gun_.maxSwayAmount;
    // With the defaults a look input of 5 gives -5 × 0.02 = -0.1, held to -0.06.
    const float moveX =
        rf::clamp(-rf::Input::getAxis(gun_input::kLookX) * gun_.swayAmount, -bound, bound);
    const float moveY =
        rf::clamp(-rf::Input::getAxis(gun_input::kLookY) * gun_.swayAmount, -bound, bound);
    const rf::Vec3 target = gun_.initialSwayPosition + rf::Vec3{moveX, moveY, 0};
    rf::Transform& t = gun_.transform();
    // The fraction stops at 1 so that a long frame does not ask for a point beyond the target: 0.5
    // s × 4 would be 2.
    t.setLocalPosition(rf::lerp(t.localPosition(), target,
                                std::min(1.0f, rf::Time::deltaTime() * gun_.swaySmoothValue)));
}

}  // namespace player
