// GunPart: the base of the parts a PlayerGun owns (sights, magazine, trigger, muzzle effects,
// sway, HUD, arm actions). A part is a member of its gun, reads and writes the gun's fields
// through `gun_` and lives exactly as long as the gun, so it is neither copied nor moved.
#pragma once

namespace player {

class PlayerGun;

class GunPart {
  public:
    explicit GunPart(PlayerGun& gun) : gun_(gun) {}
    GunPart(const GunPart&) = delete;
    GunPart& operator=(const GunPart&) = delete;

  protected:
    ~GunPart() = default;
    PlayerGun& gun_;
};

}  // namespace player
