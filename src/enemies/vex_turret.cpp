/*
 * Watches a sphere trigger for objects with the wanted tags, turns a weapon slot towards the
 * nearest one it has a line to, and fires on a timer. Trigger events keep playerGO and
 * targetsInRange; each frame scanTargets turns them into actualState and actualTargetPos, and
 * onFrame then either chases or swings the slot back to rest. onStart clones the weapon into the
 * slot and settles its team and stats before the firing interval is read from it. A shot in chase
 * raises animate, which onLateFrame uses to move the gun along a curve.
 */
#include "enemies/vex_turret.h"

#include <algorithm>

#include "combat/combat_contract.h"
#include "enemies/vex_enemy_ai.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/physics.h"
#include "toolkit/top_down_char_inventory.h"
#include "toolkit/vex_weapon.h"

namespace enemies {

namespace {
// The same height as VexEnemyAI::kHeadHeight, as a vector; arc, distance, ray and aim all use this
// raised point.
constexpr rf::Vec3 kHeadHeight{0, 1.6f, 0};
}

void VexTurret::describe(rf::TypeBuilder<VexTurret>& t) {
    using T = VexTurret;
    t.field("isActive", &T::isActive).field("actualState", &T::actualState);
    t.field("awarnessDistance", &T::awarnessDistance).field("rotationSpeed", &T::rotationSpeed);
    t.field("rotationLimit", &T::rotationLimit).field("timeLimit", &T::timeLimit);
    t.field("actualTimeLimit", &T::actualTimeLimit).field("initialRot", &T::initialRot);
    t.field("attackPlayers", &T::attackPlayers).field("attackEnemies", &T::attackEnemies);
    t.field("weaponSlot", &T::weaponSlot).field("weapon", &T::weapon).field("Target", &T::Target);
    t.field("weaponComp", &T::weaponComp).field("weaponGO", &T::weaponGO);
    t.field("overrideWeaponStats", &T::overrideWeaponStats);
    t.field("bulletDamage", &T::bulletDamage).field("bulletSpeed", &T::bulletSpeed);
    t.field("bulletAccel", &T::bulletAccel).field("fireRate", &T::fireRate);
    t.field("clipSize", &T::clipSize).field("reloadTime", &T::reloadTime);
    t.field("useAnimation", &T::useAnimation).field("animate", &T::animate);
    t.field("shootingMovement", &T::shootingMovement).field("movementFactor", &T::movementFactor);
    t.field("animationSpeed", &T::animationSpeed).field("animationTimer", &T::animationTimer);
    t.field("shootTimer", &T::shootTimer).field("actualTimer", &T::actualTimer);
    t.field("showArea", &T::showArea).field("areaMesh", &T::areaMesh);
    t.field("applyColors", &T::applyColors);
    t.field("attackEverythingColor", &T::attackEverythingColor);
    t.field("attackEnemiesColor", &T::attackEnemiesColor);
    t.field("attackPlayerColor", &T::attackPlayerColor);
    t.field("playerGO", &T::playerGO).field("targetsInRange", &T::targetsInRange);
    t.field("actualTargetPos", &T::actualTargetPos).field("enemyDead", &T::enemyDead);
    t.field("DebugOn", &T::DebugOn);
    t.op("OverrideWeaponParameters", &T::OverrideWeaponParameters);
    t.op("SetAreaVisuals", &T::SetAreaVisuals).op("ChangeState", &T::ChangeState);
}

void VexTurret::onStart() {
    playerGO.clear();
    rf::SceneObject* slot = weaponSlot.get();
    const rf::SceneObject* source = weapon.get();
    // Without both a slot and a weapon, the sphere keeps its own radius and no rest rotation is
    // recorded.
    if (slot && source) {
        rf::SceneObject& clone = rf::instantiate(*source, slot->transform().position(),
                                                 slot->transform().rotation(), slot);
        weaponGO = clone.ref();
        weaponComp = clone.getComponent<toolkit::VexWeapon>();
        if (toolkit::VexWeapon* w = weaponComp.get()) {
            w->Player = object().ref();
            // Target is the marker object that scanTargets moves onto the chosen candidate, so the
            // weapon follows the choice without being told again.
            w->AIEnemyTarget = Target;
            w->AIWeapon = true;
            w->turretWeapon = true;
            // A turret that attacks only players shares team 1, the default of VexEnemyAI; one
            // that attacks only enemies takes team 0, that of friendly AI. With neither flag the
            // weapon keeps its own team.
            if (attackPlayers && attackEnemies) {
                w->team = 3;
            } else if (attackPlayers) {
                w->team = 1;
            } else if (attackEnemies) {
                w->team = 0;
            }
        }
        initialRot = slot->transform().rotation();
        if (auto* sphere = object().getComponent<rf::SphereCollider>()) {
            sphere->radius = awarnessDistance;
        }
        // Must precede the read of FireRate below, or the turret would fire at the template's
        // interval. The timer starts full, so the first shot waits one whole interval.
        if (overrideWeaponStats) {
            OverrideWeaponParameters();
        }
        if (const toolkit::VexWeapon* w = weaponComp.get()) {
            actualTimer = shootTimer = w->FireRate;
        }
    }
    if (areaMesh) {
        SetAreaVisuals(showArea);
    }
}

void VexTurret::OverrideWeaponParameters() {
    toolkit::VexWeapon* w = weaponComp.get();
    if (!w) {
        return;
    }
    // The turret's own interval, shootTimer, is copied from this in onStart only; a later call
    // changes the weapon but not that interval.
    w->FireRate = fireRate;
    w->BulletDamage = bulletDamage;
    w->BulletSpeed = bulletSpeed;
    w->BulletAccel = bulletAccel;
    w->Bullets = clipSize;
    w->ReloadTime = reloadTime;
}

void VexTurret::SetAreaVisuals(bool active) {
    rf::MeshRenderer* area = areaMesh.get();
    if (!area) {
        return;
    }
    // Scales by the diameter, so a distance of 10 gives 20. The shader gets half the arc: a limit
    // of 90 is passed as 45.
    area->transform().setLocalScale(rf::Vec3::one() * (2 * awarnessDistance));
    area->setFloat("_Angle", rotationLimit * 0.5f);
    area->setEnabled(active);
    if (!applyColors) {
        return;
    }
    if (attackPlayers && attackEnemies) {
        area->setColor("_BaseColor", attackEverythingColor);
    } else if (attackPlayers) {
        area->setColor("_BaseColor", attackPlayerColor);
    } else if (attackEnemies) {
        area->setColor("_BaseColor", attackEnemiesColor);
    }
}

void VexTurret::ChangeState() {
    // Only a chase falls back to Idle; another state is left as it is.
    if (actualState == turretState::ChasingTarget) {
        actualState = turretState::Idle;
    }
}

bool VexTurret::attacks(const rf::SceneObject& o) const {
    return (attackPlayers && o.compareTag(combat::tags::kPlayer)) ||
           (attackEnemies && o.compareTag(combat::tags::kEnemy));
}

void VexTurret::onTriggerEnter(rf::Collider& other) {
    if (isActive && attacks(other.object())) {
        playerGO.push_back(other.object().ref());
        targetsInRange = true;
    }
}

void VexTurret::onTriggerExit(rf::Collider& other) {
    if (!isActive || !attacks(other.object())) {
        return;
    }
    const rf::SceneObject* gone = &other.object();
    std::erase_if(playerGO, [gone](const rf::ObjectRef& c) { return c.get() == gone; });
    // While others remain in range the state is left for the next scan to decide.
    if (playerGO.empty()) {
        targetsInRange = false;
        ChangeState();
    }
}

// Looks for the nearest visible candidate. It returns false only after dropping a dead one, and
// onFrame then ends without turning or firing; the scan starts afresh on the next frame.
bool VexTurret::scanTargets() {
    const rf::Vec3 slot = weaponSlot->transform().position();
    float best = awarnessDistance;
    for (size_t i = 0; i < playerGO.size(); ++i) {
        rf::SceneObject* candidate = playerGO[i].get();
        if (!candidate) {
            continue;
        }
        if (const auto* inventory = candidate->getComponent<toolkit::VexTopDownCharInventory>()) {
            enemyDead = inventory->isDead;
        } else if (const auto* ai = candidate->getComponent<VexEnemyAI>()) {
            enemyDead = ai->dead;
        }
        if (enemyDead) {
            // The erase shifts the later entries, so the loop is left at once instead of going on
            // with a stale index.
            playerGO.erase(playerGO.begin() + static_cast<std::ptrdiff_t>(i));
            ChangeState();
            return false;
        }
        const rf::Vec3 head = candidate->transform().position() + kHeadHeight;
        const rf::Vec3 dir = head - slot;
        // The arc is centred on the turret's own forward, not the slot's, so aiming does not move
        // it. A limit of 90 admits angles below 48.6 to either side, slightly more than the 45
        // given to the area display.
        if (!(rf::angleBetween(dir, transform().forward()) < rotationLimit * 0.54f)) {
            ChangeState();
            continue;
        }
        const float d = rf::distance(slot, head);
        // best starts at the awareness distance and shrinks with each accepted candidate: at 10,
        // targets at 8 and then 5 are both accepted and the second replaces the first. On a tie
        // the earlier one stays.
        if (d >= best) {
            continue;
        }
        rf::RaycastHit hit;
        if (!rf::Physics::raycast(slot, dir, hit)) {
            continue;
        }
        const rf::SceneObject* struck = hit.object.get();
        // The first thing struck must itself be attackable. A wall blocks the line, while another
        // wanted target in front does not.
        if (struck && attacks(*struck)) {
            actualTargetPos = head;
            if (rf::SceneObject* target = Target.get()) {
                // The marker goes to the candidate's base position, while actualTargetPos holds
                // the head point above it.
                target->transform().setPosition(candidate->transform().position());
            }
            actualState = turretState::ChasingTarget;
            best = d;
        } else {
            ChangeState();
        }
    }
    return true;
}

void VexTurret::chase() {
    rf::Transform& slot = weaponSlot->transform();
    const float dt = rf::Time::deltaTime();
    const rf::Quat r0 = slot.rotation();
    const rf::Vec3 towards = actualTargetPos - slot.position();
    // A zero vector has no direction to look along, so the slot then keeps its rotation. Otherwise
    // it covers a share of the turn: speed 5 at a frame time of 0.02 blends by 0.1.
    if (towards.sqrLength() > 0) {
        slot.setRotation(rf::Quat::lerp(r0, rf::Quat::lookRotation(towards), rotationSpeed * dt));
    }
    // The timer runs only during a chase, so an interrupted interval resumes with the next target.
    if (actualTimer < 0) {
        actualTimer = shootTimer;
        if (toolkit::VexWeapon* w = weaponComp.get()) {
            w->Shoot();
            // Read after Shoot, so the gun does not move if the weapon is reloading by then.
            animate = !w->Reloading;
            animationTimer = 0;
        }
    } else {
        actualTimer -= dt;
    }
    // Levels the slot to yaw alone, after the shot, so this frame's pitch is still on it when
    // Shoot runs.
    slot.setRotation(rf::Quat::euler(0, slot.eulerAngles().y, 0));
}

void VexTurret::onFrame() {
    const float dt = rf::Time::deltaTime();
    // A timeLimit of 0 means no limit. Once it has passed, isActive goes off, which also makes the
    // trigger handlers ignore whatever enters or leaves.
    if (timeLimit > 0) {
        actualTimeLimit += dt;
        if (actualTimeLimit >= timeLimit) {
            isActive = false;
        }
    }
    if (!weaponSlot || !isActive) {
        return;
    }
    if (targetsInRange && !scanTargets()) {
        return;
    }
    if (actualState == turretState::ChasingTarget) {
        chase();
    } else if (actualState == turretState::Idle) {
        rf::Transform& slot = weaponSlot->transform();
        // Covers a share of the remaining turn, 0.08 at a frame time of 0.02, so the slot slows as
        // it nears its rest rotation.
        slot.setRotation(rf::Quat::lerp(slot.rotation(), initialRot, 4 * dt));
    }
}

void VexTurret::onLateFrame() {
    rf::SceneObject* gun = weaponGO.get();
    if (!animate || !useAnimation || !gun) {
        return;
    }
    rf::Vec3 at = gun->transform().localPosition();
    // Replaces the gun's local z outright, so the curve's values are positions, not offsets. When
    // the movement ends the gun stays at the last value read.
    at.z = shootingMovement.evaluate(animationTimer * movementFactor);
    gun->transform().setLocalPosition(at);
    animationTimer += rf::Time::deltaTime() * animationSpeed;
    // The end is in scaled time: an animationSpeed of 4 passes 2 after about half a second. A new
    // shot restarts it from 0.
    if (animationTimer > 2) {
        animate = false;
    }
}

}  // namespace enemies
