/*
 * Sets a weapon up: fills the clip, checks the data and builds the pools of inactive bullets or
 * beams. onCreate sets the ammunition counts, then onStart runs initialize, which reads the
 * owner's team, lets validate decide usable_ and builds a pool only for a usable weapon. That
 * order matters because the bullet pool copies the team and relies on the limits validate has
 * checked. Later the code here only keeps the aiming line at the muzzle, switches it off on
 * request and removes the bullet container.
 */
#include "toolkit/vex_weapon.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "toolkit/fighter.h"
#include "toolkit/vex_bullet.h"
#include "toolkit/vex_weapon_laser_beam.h"

namespace toolkit {

void VexWeapon::onCreate() {
    // Counts set earlier are replaced, so a weapon starts with a full clip and all its spare
    // clips.
    ActualBullets = Bullets;
    ActualClips = Clips;
}

void VexWeapon::onStart() {
    initialize();
}

bool VexWeapon::validate() {
    const std::string& name = object().name();
    // This relies on the order of WT: the values below Melee, Pistol to RocketLauncher, are the
    // bullet weapons. A melee weapon falls through to the end with nothing to check.
    if (Type < WT::Melee) {
        if (!BulletPrefab) {
            rf::logWarning("VexWeapon on " + name +
                           ": no bullet template (BulletPrefab); the weapon will not fire");
            return false;
        }
        if (!BulletPrefab->getComponent<VexBullet>()) {
            rf::logWarning("VexWeapon on " + name + ": the bullet template " +
                           BulletPrefab->name() + " has no VexBullet; the weapon will not fire");
            return false;
        }
        // The product is taken in 64 bits so that it cannot overflow before the limit is tested:
        // 100000 x 100000 is 10000000000. An ordinary 4 x 30 gives 120 slots.
        const int64_t slots = int64_t(BulletsPerShoot) * Bullets;
        // Each factor is tested on its own because two negatives would give a positive product: -2
        // x -5 is 10.
        if (usePooling && (BulletsPerShoot <= 0 || Bullets <= 0 || slots > kMaxPoolSlots)) {
            rf::logWarning("VexWeapon on " + name + ": a bullet pool of " + std::to_string(slots) +
                           " slots (BulletsPerShoot x Bullets, 1.." +
                           std::to_string(kMaxPoolSlots) + "); the weapon will not fire");
            return false;
        }
        return checkSpeed();
    }
    if (Type == WT::Laser &&
        (!laserBeamPrefab || BulletsPerShoot <= 0 || BulletsPerShoot > kMaxPoolSlots)) {
        rf::logWarning("VexWeapon on " + name +
                       (laserBeamPrefab ? ": " + std::to_string(BulletsPerShoot) +
                                              " beams (BulletsPerShoot, 1.." +
                                              std::to_string(kMaxPoolSlots) + ")"
                                        : std::string(": no beam template (laserBeamPrefab)")) +
                       "; the weapon will not fire");
        return false;
    }
    return true;
}

bool VexWeapon::checkSpeed() {
    if (std::isfinite(BulletSpeed) && std::isfinite(BulletAccel)) {
        return true;
    }
    rf::logWarning("VexWeapon on " + object().name() +
                   ": BulletSpeed or BulletAccel is not a finite number; the weapon will not fire");
    // Cleared here as well as returned, so a failed check stops the weapon without relying on the
    // caller.
    usable_ = false;
    return false;
}

void VexWeapon::initialize() {
    initialized_ = true;
    if (rf::SceneObject* parent = object().parent()) {
        if (rf::AudioSource* source = parent->getComponent<rf::AudioSource>()) {
            Audio = source;
        }
    }
    if (!AIWeapon) {
        writeHud(false, {});
        if (rf::SceneObject* bar = HUDWeaponBulletsBar.get()) {
            bar->transform().setLocalScale(rf::Vec3::one());
        }
        // The player's team must be known before buildBulletPool copies it to the bullets. AI
        // weapons skip this and keep the team value they already have.
        if (rf::SceneObject* owner = Player.get()) {
            if (const VexFighter* character = fighterOf(*owner, VexFighter::Kind::Character)) {
                team = character->fighterTeam();
            }
        }
    }
    usable_ = validate();
    if (usable_ && Type < WT::Melee && usePooling) {
        buildBulletPool();
    }
    if (usable_ && Type == WT::Laser) {
        buildBeamPool();
    }
    if (rf::SceneObject* flash = ShootFXFLash.get(); flash && ShootFXPos) {
        rf::SceneObject& muzzle =
            rf::instantiate(*flash, ShootFXPos->transform().position(),
                            ShootFXPos->transform().rotation(), ShootFXPos.get());
        muzzle.setActive(false);
        Muzzle = muzzle.ref();
    }
    playerCamera = findPlayerCamera();
    if (useQuickReload) {
        // An end of the window outside the reload is brought inside it: {-0.2, 1.5} becomes {0,
        // 0.99}, while {0.5, 0.7} is left alone.
        rf::Vec2& w = HUDquickReloadTimes;
        w.x = w.x < 0 ? 0.0f : (w.x >= 1 ? 0.98f : w.x);
        w.y = w.y < 0 ? 0.1f : (w.y >= 1 ? 0.99f : w.y);
    }
}

void VexWeapon::muzzlePlacement(rf::Vec3& position, rf::Quat& rotation) const {
    const rf::Transform& t = ShootFXPos ? ShootFXPos->transform() : transform();
    position = t.position();
    rotation = t.rotation();
}

void VexWeapon::buildBulletPool() {
    rf::Scene& scene = rf::liveScene();
    rf::SceneObject& container = scene.createObject(WeaponName + "_Bullets");
    BulletsParent = container.ref();
    // Plain int is enough here, since validate has limited the product to kMaxPoolSlots.
    const int slots = BulletsPerShoot * Bullets;
    GameBullets.clear();
    GameBullets.reserve(size_t(slots));
    rf::Vec3 position;
    rf::Quat rotation;
    muzzlePlacement(position, rotation);
    for (int i = 0; i < slots; ++i) {
        rf::SceneObject& bulletObject =
            scene.instantiate(*BulletPrefab, position, rotation, &container);
        bulletObject.setActive(false);
        bulletObject.setName(WeaponName + "_Bullet_" + std::to_string(i));
        if (VexBullet* bullet = bulletObject.getComponent<VexBullet>()) {
            bullet->team = team;
            bullet->usePooling = true;
            bullet->InitializePooling();
        }
        GameBullets.push_back(bulletObject.ref());
    }
}

// Runs for usable laser weapons whatever usePooling says. With BulletsPerShoot 3 it makes beams 0
// to 2.
void VexWeapon::buildBeamPool() {
    rf::Scene& scene = rf::liveScene();
    rf::SceneObject& container = scene.createObject(WeaponName + "_Beams");
    beamsParent_ = container.ref();
    rf::Vec3 position;
    rf::Quat rotation;
    muzzlePlacement(position, rotation);
    actualBeams.clear();
    actualLaserHits.clear();
    for (int i = 0; i < BulletsPerShoot; ++i) {
        rf::SceneObject& beamObject =
            scene.instantiate(*laserBeamPrefab, position, rotation, &container);
        beamObject.setActive(false);
        beamObject.setName(WeaponName + "_Beam_" + std::to_string(i));
        if (VexWeaponLaserBeam* beam = beamObject.getComponent<VexWeaponLaserBeam>()) {
            beam->InitializeLine(laserWidthFactor, ShootFXPos);
        }
        actualBeams.push_back(beamObject.ref());
        // Stays empty without an impact template but is still pushed, so that index i in
        // actualLaserHits belongs to beam i.
        rf::ObjectRef hitRef;
        if (rf::SceneObject* hitTemplate = laserHitVFX.get()) {
            rf::SceneObject& hit = scene.instantiate(*hitTemplate, position, rotation, &container);
            hit.setActive(false);
            hit.setName(WeaponName + "_Beam_Hit_" + std::to_string(i));
            hitRef = hit.ref();
        }
        actualLaserHits.push_back(hitRef);
    }
    // A turret's laser gets its own aim point as a child, replacing whatever ShootTarget held.
    if (turretWeapon) {
        rf::SceneObject& target = scene.createObject("ShootTarget");
        target.setParent(&object(), true);
        ShootTarget = target.ref();
    }
}

void VexWeapon::onLateFrame() {
    if (AIWeapon) {
        return;
    }
    if (rf::RenderComponent* sight = LaserSight.get(); sight && ShootFXPos) {
        sight->transform().setPosition(ShootFXPos->transform().position());
    }
}

// Switches off the aiming line only; the beam pool is not touched.
void VexWeapon::TurnOffLaser() {
    if (rf::RenderComponent* sight = LaserSight.get()) {
        sight->setEnabled(false);
    }
}

void VexWeapon::onDestroy() {
    // The bullet container was made without the weapon as its parent, so it needs its own destroy.
    // The reference is null when no bullet pool was built.
    if (rf::SceneObject* container = BulletsParent.get()) {
        rf::destroy(*container);
    }
}

}  // namespace toolkit
