// GunTrigger: when a PlayerGun fires, by the trigger kind and rate of its description: the gun's
// ShootButton (`shootbtn`) held or tapped, or the primary pointer held or pressed. A gun fires
// only when it is not empty, reloading, inspecting or running, and a rate-limited gun only when
// more than 1 / `fireRate` seconds have passed since its last shot (a rate of 0 or less never
// fires), at most once per frame.
#pragma once

#include "player/gun_part.h"

namespace player {

class GunTrigger : public GunPart {
  public:
    using GunPart::GunPart;

    // Whether the gun fires this frame. It takes the tap it answers: a tap dropped by the rate
    // alone is taken too, one blocked by anything else waits.
    bool pulled();

  private:
    bool rateAllows() const;
};

}  // namespace player
