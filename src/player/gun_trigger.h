// GunTrigger: when a PlayerGun fires, by the trigger kind and rate of its description. Every kind
// reads the gun's ShootButton (`shootbtn`): held for repeated fire, a tap, or a press. A gun fires
// only when it is not empty, reloading, inspecting or running, and a rate-limited gun only when
// more than 1 / `fireRate` seconds have passed since its last shot (a rate of 0 or less never
// fires), at most once per frame.
#pragma once

#include "player/gun_part.h"

namespace player {

class GunTrigger : public GunPart {
  public:
    using GunPart::GunPart;

    void arm();  // at creation: presses made before do not fire
    // Whether the gun fires this frame. It takes the tap or the press it answers: a tap dropped
    // by the rate alone is taken too, one blocked by anything else waits; a press is taken in its
    // own frame whether it fires or not.
    bool pulled();

  private:
    bool rateAllows() const;

    int seenPresses_ = 0;
};

}  // namespace player
