// GunHud: a PlayerGun's heads-up texts: the weapon name (or "OUT OF AMMO"), the rounds in the
// magazine and its size, and the time scale, which the time-scale inputs set.
#pragma once

#include <string>

#include "player/gun_part.h"

namespace player {

class GunHud : public GunPart {
  public:
    using GunPart::GunPart;

    void start();
    void timeScaleInputs();
    void showAmmo();
    void showWeaponText(bool outOfAmmo);

  private:
    void setWeaponText(const std::string& text);
};

}  // namespace player
