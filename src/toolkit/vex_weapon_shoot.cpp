// Aiming and firing of VexWeapon: auto-aim, spread and fan, beams and pooled bullets.
#include <cmath>

#include "combat/combat_contract.h"
#include "modes/vex_light_animator.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "toolkit/fighter.h"
#include "toolkit/vex_bullet.h"
#include "toolkit/vex_weapon.h"
#include "toolkit/vex_weapon_laser_beam.h"

namespace toolkit {

namespace tags = combat::tags;

// Picks the nearest living enemy inside the angle and distance limits and turns the muzzle towards
// it. EnemyTargetAuto at zero means none was found; Shoot puts it back to zero afterwards, since a
// leftover value would count as a target here.
void VexWeapon::AutoAim() {
    const rf::Transform& owner = Player ? Player->transform() : transform();
    // Caps the search too: an enemy 100 or more away is ignored even if AutoAimDistance is larger.
    float closest = 100;
    candidates_.clear();
    rf::liveScene().findWithTag(tags::kEnemy, candidates_);
    for (rf::SceneObject* enemy : candidates_) {
        const VexFighter* ai = fighterOf(*enemy, VexFighter::Kind::EnemyAI);
        if (!ai) {
            continue;
        }
        const rf::Vec3 toEnemy = enemy->transform().position() - owner.position();
        const float d = toEnemy.length();
        const float a = rf::angleBetween(owner.forward(), toEnemy);
        if (a <= AutoAimAngle && d < AutoAimDistance && d < closest && !ai->fighterDead()) {
            EnemyTargetAuto = enemy->transform().position() + rf::Vec3{0, 1, 0};
            closest = d;
        }
    }
    // Enemy first, then ShootTarget; with neither, FinalTarget keeps its previous value.
    if (EnemyTargetAuto != rf::Vec3::zero()) {
        FinalTarget = EnemyTargetAuto;
    } else if (ShootTarget) {
        FinalTarget = ShootTarget->transform().position();
    }
    if (ShootFXPos) {
        ShootFXPos->transform().lookAt(FinalTarget);
    }
}

// Aims 1.5 above the target's origin. Without a target the last FinalTarget stays in force.
void VexWeapon::AIAutoAim() {
    if (AIEnemyTarget) {
        FinalTarget = AIEnemyTarget->transform().position() + rf::Vec3{0, 1.5f, 0};
    }
}

void VexWeapon::PlayShootAudio() {
    if (!ShootSFX.empty()) {
        const size_t index =
            ShootSFX.size() == 1 ? 0 : size_t(rf::random::range(0, int(ShootSFX.size())));
        if (rf::AudioSource* source = Audio.get()) {
            source->playOneShot(ShootSFX[index], rf::random::range(0.6f, 1.0f));
        }
    }
    // The noise message goes out even when there is no sound to play, but only for a weapon with
    // an owner that is not AI driven.
    if (!AIWeapon && Player) {
        rf::sendMessage(*Player, combat::messages().makeNoise, rf::MessageArg(shootingNoise),
                        rf::SendOptions::RequireReceiver);
    }
}

// Fires one shot of BulletsPerShoot projectiles: choose the target, test whether firing is
// allowed, then aim and launch each projectile in turn. Beams and bullets each spend one from the
// clip, so if it empties midway the guards in fireBeam and fireBullet make the remaining passes
// launch nothing.
void VexWeapon::Shoot() {
    if (!initialized_) {
        initialize();
    }
    if (!AIWeapon && !turretWeapon) {
        AutoAim();
    } else {
        AIAutoAim();
    }
    // checkSpeed is consulted only for a usable weapon whose type comes before Melee, so the order
    // of the enum matters here.
    const bool canFire = usable_ && (Type >= WT::Melee || checkSpeed());
    if (!canFire) {
        UpdateWeaponGUI();
        EnemyTargetAuto = rf::Vec3::zero();
        return;
    }
    // Sounds once per shot, not once per projectile, and an empty clip stays silent.
    if (ActualBullets > 0) {
        PlayShootAudio();
    }
    // Angle between neighbouring projectiles: a 40 degree fan of 4 gives 10. The test avoids
    // dividing by zero.
    const float step = BulletsPerShoot > 0 ? radialAngleDirection / float(BulletsPerShoot) : 0.0f;
    float fan = 0;
    for (int i = 0; i < BulletsPerShoot; ++i) {
        aimProjectile(step, fan);
        if (Type == WT::Laser) {
            fireBeam();
        } else if (Type < WT::Melee) {
            fireBullet();
        }
        UpdateWeaponGUI();
        EnemyTargetAuto = rf::Vec3::zero();
    }
}

// Turns the muzzle for one projectile; the firing methods then read their direction from it. The
// caller keeps fan across the loop, as it holds the angle already covered.
void VexWeapon::aimProjectile(float step, float& fan) {
    rf::SceneObject* muzzle = ShootFXPos.get();
    if (!muzzle) {
        return;
    }
    const rf::Vec3 from = Player ? Player->transform().position() : transform().position();
    // The random offset grows with distance, so the angular spread stays about the same: AccDiv 2
    // shifts the target by up to 1 per axis at 50 away and up to 2 at 100.
    const float d = rf::distance(from, FinalTarget) / 100.0f;
    const rf::Vec3 offset{rf::random::range(-AccDiv, AccDiv) * d,
                          rf::random::range(-AccDiv, AccDiv) * d,
                          rf::random::range(-AccDiv, AccDiv) * d};
    muzzle->transform().lookAt(FinalTarget + offset);
    if (BulletsPerShoot > 1 && radialAngleDirection > 0) {
        // Centres the fan on the aim line: 4 projectiles over 40 degrees turn by -15, -5, 5 and
        // 15. It must follow lookAt, which would otherwise overwrite the turn.
        muzzle->transform().rotate(rf::Vec3::up(), step / 2 + fan - radialAngleDirection / 2,
                                   rf::Space::Self);
        fan += step;
    }
}

// Shows the next pooled beam and its impact effect, damages what the ray meets and spends one
// bullet. Nothing happens while reloading, with an empty clip, or without beams or a muzzle.
void VexWeapon::fireBeam() {
    rf::SceneObject* muzzle = ShootFXPos.get();
    if (actualBeams.empty() || !muzzle || Reloading || ActualBullets <= 0) {
        return;
    }
    const rf::Transform& m = muzzle->transform();
    // Used when the ray meets nothing: 50 ahead of the muzzle, or 1.2 above ShootTarget's origin
    // if there is one.
    rf::Vec3 fallbackEnd = m.position() + m.forward() * 50.0f;
    rf::Vec3 fallbackFacing = m.forward();
    if (const rf::SceneObject* target = ShootTarget.get()) {
        fallbackEnd = target->transform().position() + rf::Vec3{0, 1.2f, 0};
        fallbackFacing = target->transform().forward();
    }
    // The beam and its impact effect share this index. The modulo keeps it inside the pool
    // whatever the counter holds.
    const size_t slot = size_t(ActualGameBullet) % actualBeams.size();
    rf::Vec3 impactPoint = fallbackEnd;
    rf::Vec3 impactFacing = fallbackFacing;
    if (rf::SceneObject* beamObject = actualBeams[slot].get()) {
        beamObject->transform().setPositionAndRotation(m.position(), m.rotation());
        beamObject->setActive(true);
        VexWeaponLaserBeam* beam = beamObject->getComponent<VexWeaponLaserBeam>();
        if (beam) {
            beam->Activate(laserLiveTime);
        }
        rf::RaycastHit hit;
        // The ray follows the muzzle's forward axis, so the spread set by aimProjectile decides
        // what is struck.
        if (rf::Physics::raycast(m.position(), m.forward(), hit, rf::kInfiniteDistance,
                                 combat::layers::kDefaultRayMask)) {
            impactPoint = hit.point;
            impactFacing = hit.normal;
            if (beam) {
                beam->SetPositions(m.position(), hit.point);
            }
            strikeWithBeam(hit);
        } else if (beam) {
            beam->SetPositions(m.position(), fallbackEnd);
        }
    }
    // The impact list may be shorter than the beam pool; slots beyond it simply show no effect.
    if (slot < actualLaserHits.size()) {
        if (rf::SceneObject* impact = actualLaserHits[slot].get()) {
            impact->setActive(true);
            impact->transform().setPositionAndRotation(impactPoint,
                                                       rf::Quat::lookRotation(impactFacing));
            if (rf::ParticleSystem* particles =
                    impact->getComponentInChildren<rf::ParticleSystem>()) {
                particles->play();
            }
        }
    }
    ActualGameBullet += 1;
    emitMuzzle();
    if (ActualGameBullet >= int(actualBeams.size())) {
        ActualGameBullet = 0;
    }
    animateLight();
    ActualBullets -= 1;
    shakeCamera();
    // True only for the beam that empties the clip, so the reload is requested once.
    if (ActualBullets == 0) {
        Reload();
    }
}

// Applies the beam's damage and temperature to a fighter or destroyable that the weapon's team may
// hit. Objects with other tags take nothing.
void VexWeapon::strikeWithBeam(const rf::RaycastHit& hit) {
    rf::SceneObject* struck = hit.object.get();
    if (!struck) {
        return;
    }
    combat::Hit delivery;
    delivery.attackerTeam = team;
    delivery.from = hit.point;
    delivery.temperature = tempModFactor;
    delivery.damage = BulletDamage;
    if (struck->compareTag(tags::kPlayer) || struck->compareTag(tags::kEnemy) ||
        struck->compareTag(tags::kAIPlayer)) {
        // Only the player tag maps to a Character; enemies and AI players are both looked up as
        // EnemyAI.
        const auto kind = struck->compareTag(tags::kPlayer) ? VexFighter::Kind::Character
                                                            : VexFighter::Kind::EnemyAI;
        const VexFighter* fighter = fighterOf(*struck, kind);
        if (!fighter || !combat::teamsMayHit(team, fighter->fighterTeam())) {
            return;
        }
        // Fetched before the hit is delivered, so the effect does not depend on what the hit does
        // to the fighter.
        const rf::ObjectRef blood = fighter->fighterDamageEffect();
        delivery.withEffects = generatesBloodDamage;
        combat::deliverHit(*struck, delivery);
        if (generatesBloodDamage && blood) {
            rf::instantiate(*blood, hit.point, rf::Quat::lookRotation(hit.normal));
        }
    } else if (struck->compareTag(tags::kDestroyable)) {
        const VexFighter* actor = fighterOf(*struck, VexFighter::Kind::Destroyable);
        if (!actor || !combat::teamsMayHit(team, actor->fighterTeam())) {
            return;
        }
        rf::Rigidbody* body = hit.rigidbody.get();
        delivery.sendTeam = false;
        combat::deliverHit(*struck, delivery);
        if (body) {
            // The factor is negative, so the force of 200 to 400 pushes against the surface
            // normal, into the struck object.
            body->addForceAtPosition(hit.normal * rf::random::range(-400.0f, -200.0f), hit.point);
        }
    }
}

// Launches one bullet from the muzzle, either newly created or taken from the pool, then copies
// the weapon's values onto it and spends one round.
void VexWeapon::fireBullet() {
    rf::SceneObject* muzzle = ShootFXPos.get();
    if (!BulletPrefab || !muzzle || Reloading || ActualBullets < 1) {
        return;
    }
    const rf::Vec3 position = muzzle->transform().position();
    const rf::Quat rotation = muzzle->transform().rotation();
    rf::SceneObject* bulletObject = nullptr;
    if (!usePooling) {
        bulletObject = &rf::instantiate(*BulletPrefab, position, rotation);
        if (VexBullet* bullet = bulletObject->getComponent<VexBullet>()) {
            bullet->usePooling = false;
        }
        bulletObject->setActive(true);
    } else {
        if (GameBullets.empty()) {
            return;
        }
        // Slots are reused in turn with no check whether the bullet is still flying, so a small
        // pool can recall one in flight.
        bulletObject = GameBullets[size_t(ActualGameBullet) % GameBullets.size()].get();
        if (!bulletObject) {
            return;
        }
        bulletObject->transform().setPositionAndRotation(position, rotation);
    }
    // Physics and collision are switched on for new and reused bullets alike, whatever state the
    // last flight left them in.
    if (rf::Rigidbody* body = bulletObject->getComponent<rf::Rigidbody>()) {
        body->isKinematic = false;
    }
    if (rf::Collider* collider = bulletObject->getComponent<rf::Collider>()) {
        collider->setEnabled(true);
    }
    VexBullet* bullet = bulletObject->getComponent<VexBullet>();
    if (bullet) {
        // Set before ResetPooling and activation, so both run with the new lifetime in place.
        bullet->timeToLive = bulletTimeToLive;
    }
    if (usePooling) {
        if (bullet) {
            bullet->ResetPooling();
        }
        bulletObject->setActive(true);
        ActualGameBullet += 1;
        if (ActualGameBullet >= int(GameBullets.size())) {
            ActualGameBullet = 0;
        }
    }
    emitMuzzle();
    if (bullet) {
        bullet->Damage = BulletDamage;
        bullet->temperatureMod = tempModFactor;
        bullet->BulletSpeed = BulletSpeed;
        bullet->BulletAccel = BulletAccel;
        if (usePooling) {
            // Scaled from OriginalScale rather than the current scale, since a reused bullet would
            // otherwise grow each time: size 2 stays double instead of becoming 4 times.
            bulletObject->transform().setLocalScale(bullet->OriginalScale * BulletSize);
        }
    }
    animateLight();
    ActualBullets -= 1;
    shakeCamera();
    if (ActualBullets == 0) {
        Reload();
    }
}

void VexWeapon::emitMuzzle() {
    rf::SceneObject* flash = Muzzle.get();
    if (!flash) {
        return;
    }
    // Takes the weapon's rotation, not the muzzle's, which aimProjectile may have turned for
    // spread.
    flash->transform().setRotation(transform().rotation());
    flash->setActive(true);
    if (rf::ParticleSystem* particles = flash->getComponentInChildren<rf::ParticleSystem>()) {
        particles->play();
    }
}

void VexWeapon::animateLight() {
    if (rf::Light* light = ShootFXLight.get()) {
        if (auto* animator = light->getComponent<modes::VexLightAnimator>()) {
            animator->AnimateLight(true);
        }
    }
}

void VexWeapon::shakeCamera() {
    if (VexShakeCamera* camera = playerCamera.get()) {
        // Shots by AI weapons shake the camera at half strength.
        camera->Shake(AIWeapon ? shootShakeFactor / 2 : shootShakeFactor, 0.2f);
    }
}

}  // namespace toolkit
