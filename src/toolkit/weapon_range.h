// The weapon range's pieces: practice dummies that count the damage they take, stands that fire
// their weapon at its own rate, and the range that chooses which stand fires.
//
// WeaponRange by name: NextWeapon (the next stand fires alone, in list order), AllWeapons (every
// stand fires), CeaseFire (none fires). The harness reaches them with its "send" event.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "toolkit/fighter.h"

namespace toolkit {

class VexWeapon;

// A practice target: a destroyable of its own team whose health falls by the damage it is sent.
// It flashes its renderers when struck. Health stops at 0; the dummy stays.
class RangeDummy : public VexFighter {
  public:
    int team = 3;
    int health = 5000;
    int damageTaken = 0;    // total of every damage message
    int hits = 0;           // damage messages received
    float temperature = 0;  // sum of the temperature changes received
    rf::Vec3 lastHitPosition;

    Kind fighterKind() const override { return Kind::Destroyable; }
    int32_t fighterTeam() const override { return team; }

    void BulletPos(rf::Vec3 from) { lastHitPosition = from; }
    void ApplyTempMod(float change) { temperature += change; }
    void ApplyDamage(int damage);
    void ApplyDamageNoVFX(int damage) { ApplyDamage(damage); }
    void onFrame() override;

    static void describe(rf::TypeBuilder<RangeDummy>& t);

  private:
    void setFlash(float amount);
    float flash_ = 0;
};

// Fires `weapon` at `target` while `firing`, one shot (or swing) every FireRate seconds, and
// reloads it when its clip is empty, as an enemy would.
class WeaponRangeStand : public rf::Component {
  public:
    rf::Ref<VexWeapon> weapon;
    rf::ObjectRef label;  // text lit while the stand fires
    bool firing = false;
    int shotsFired = 0;  // shots (or swings) released
    float nextShot = 0;  // seconds until the next one may go

    void onFrame() override;

    static void describe(rf::TypeBuilder<WeaponRangeStand>& t);
};

// It also widens `view` on narrow screens so that every stand stays in sight: the vertical
// field of view is at least `fieldOfView`, and wide enough to show `horizontalFieldOfView`.
class WeaponRange : public rf::Component {
  public:
    std::vector<rf::ObjectRef> stands;  // objects carrying WeaponRangeStand, in list order
    int active = 0;                     // stand that fires alone; -1: none
    bool allFire = false;
    rf::Ref<rf::Camera> view;
    float fieldOfView = 60;            // degrees, vertical, on wide screens
    float horizontalFieldOfView = 88;  // degrees kept in sight on any screen

    void NextWeapon();
    void AllWeapons();
    void CeaseFire();
    void onStart() override { apply(); }
    void onLateFrame() override;

    static void describe(rf::TypeBuilder<WeaponRange>& t);

  private:
    void apply();
};

}  // namespace toolkit
