// GunSway: with `weaponSway` a PlayerGun lags behind the look input: after all frame updates its
// local position blends toward its position at start offset by −look × `swayAmount` (each axis
// bounded by `maxSwayAmount`) at `swaySmoothValue` per second.
#pragma once

#include "player/gun_part.h"

namespace player {

class GunSway : public GunPart {
  public:
    using GunPart::GunPart;

    void start();      // keeps the position at start
    void lateFrame();  // after all frame updates
};

}  // namespace player
