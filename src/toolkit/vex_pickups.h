// The five pickups: ammunition, grenades, health, keys and weapons. Each names itself for the
// label and gives its effect to the collecting character's inventory.
#pragma once

#include <cstdint>

#include "toolkit/vex_pickup_object.h"

namespace toolkit {

class VexPickupAmmo : public VexPickupObject {
  public:
    // The value divides the weapon's spare clips: all, half or a quarter of them, with a full
    // clip in every case.
    enum class Ammo : int32_t { Full = 1, Medium = 2, Small = 4 };
    Ammo LoadType = Ammo::Full;

    void SetName() override;
    static void describe(rf::TypeBuilder<VexPickupAmmo>& t);

  protected:
    // Refused without a weapon in the slot, or when the clip is full and the spare clips are
    // already at least what the pickup would leave.
    bool give(VexTopDownCharInventory& collector, int activeWeapon) override;
};

class VexPickupGrenades : public VexPickupObject {
  public:
    int quantity = 1;

    void SetName() override;
    static void describe(rf::TypeBuilder<VexPickupGrenades>& t);

  protected:
    bool give(VexTopDownCharInventory& collector, int activeWeapon) override;
};

class VexPickupHealth : public VexPickupObject {
  public:
    void SetName() override;
    static void describe(rf::TypeBuilder<VexPickupHealth>& t);

  protected:
    bool give(VexTopDownCharInventory& collector, int activeWeapon) override;
};

class VexPickupKey : public VexPickupObject {
  public:
    enum class Key : int32_t { Blue, Yellow, Red, Full };
    Key KeyType = Key::Blue;

    void SetName() override;
    static void describe(rf::TypeBuilder<VexPickupKey>& t);

  protected:
    bool give(VexTopDownCharInventory& collector, int activeWeapon) override;
};

class VexPickupWeapon : public VexPickupObject {
  public:
    // Numbers into the weapon list asset, whose order follows these names.
    enum class Weapons : int32_t {
        Pistol,
        Rifle,
        Shotgun,
        RocketLauncher,
        Melee,
        Laser,
        FireThrower,
        IceThrower
    };
    Weapons WeaponType = Weapons::Pistol;

    // The weapon's display name when names are given; otherwise the label keeps its text.
    void SetName() override;
    static void describe(rf::TypeBuilder<VexPickupWeapon>& t);

  protected:
    bool give(VexTopDownCharInventory& collector, int activeWeapon) override;
};

}  // namespace toolkit

namespace rf {
template <>
struct EnumNames<toolkit::VexPickupAmmo::Ammo> {
    // Indexed by value: only 1, 2 and 4 are names.
    static constexpr const char* names[] = {"-", "Full", "Medium", "-", "Small"};
};
template <>
struct EnumNames<toolkit::VexPickupKey::Key> {
    static constexpr const char* names[] = {"Blue", "Yellow", "Red", "Full"};
};
template <>
struct EnumNames<toolkit::VexPickupWeapon::Weapons> {
    static constexpr const char* names[] = {"Pistol", "Rifle", "Shotgun",     "RocketLauncher",
                                            "Melee",  "Laser", "FireThrower", "IceThrower"};
};
}  // namespace rf
