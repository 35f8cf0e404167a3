// VexEnemyAI's attacks: aiming at the target, firing or swinging the weapon, the weapon's
// attachment at creation, arm IK, and the animation events of attacks and footsteps.
#include "enemies/vex_character_ik.h"
#include "enemies/vex_enemy_ai.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace enemies {

void VexEnemyAI::AttackPlayer() {
    if (rf::SceneObject* target = playerTransform.get()) {
        attackTarget(*target, true);
    }
}

void VexEnemyAI::AttackTower() {
    if (rf::SceneObject* target = towerDefenseTarget.get()) {
        attackTarget(*target, false);
    }
}

// Runs the shared checks of both attacks: angle, weapon, then fire interval. The direction starts
// at actualSensorPos, which SetState() refreshes, so the state selection has to come first in a
// frame.
void VexEnemyAI::attackTarget(rf::SceneObject& target, bool alertTriggers) {
    const rf::Vec3 dir = headPoint(target) - actualSensorPos;
    if (rf::angleBetween(dir, transform().forward()) >= attackAngle) {
        return;
    }
    // The alert animation is cancelled as soon as the target is within the attack angle, even if
    // no weapon is held or the interval has not passed.
    if (alertTriggers) {
        if (rf::Animator* animator = enemyAnimator.get()) {
            animator->resetTrigger("Alert");
            animator->setTrigger("CancelAlert");
        }
    }
    toolkit::VexWeapon* w = weapon.get();
    if (!w || (alertTriggers && doNotAttackPlayer)) {
        return;
    }
    const float now = rf::Time::time();
    if (now >= LastFireTimer + FireRate) {
        // The interval restarts before the weapon is used, so an attempt refused because canAttack
        // is false still uses it up.
        LastFireTimer = now;
        if (w->Type == toolkit::VexWeapon::WT::Melee) {
            UseMeleeWeapon();
        } else {
            ShootWeapon();
        }
    }
}

void VexEnemyAI::ShootWeapon() {
    toolkit::VexWeapon* w = weapon.get();
    if (!canAttack || !w) {
        return;
    }
    if (const rf::ObjectRef victim = currentVictim()) {
        w->AIEnemyTarget = victim;
    }
    w->Shoot();
    // Read after Shoot(), so a magazine found empty at this point starts a reload instead of
    // playing the shot animation.
    if (!w->Reloading) {
        if (w->ActualBullets < 1) {
            w->Reload();
        } else if (rf::Animator* animator = enemyAnimator.get()) {
            animator->setTrigger("Shoot");
        }
    }
}

void VexEnemyAI::UseMeleeWeapon() {
    toolkit::VexWeapon* w = weapon.get();
    if (!canAttack || !w) {
        return;
    }
    if (const rf::ObjectRef victim = currentVictim()) {
        w->AIEnemyTarget = victim;
    }
    rf::Animator* animator = enemyAnimator.get();
    if (!animator) {
        return;
    }
    // This only starts the swing. The blow itself lands in MeleeEvent(), when the animation
    // reaches that event.
    animator->setTrigger("MeleeAttack");
    if (chooseRandomMeleeAttack) {
        animator->setInt("MeleeType", rf::random::range(0, meleeAttacksOptions));
        return;
    }
    animator->setInt("MeleeType", actualMeleeAttack);
    // Steps through the attacks in order: with 3 options the values go 0, 1, 2, 0. With one option
    // it stays at 0.
    actualMeleeAttack = actualMeleeAttack + 1 < meleeAttacksOptions ? actualMeleeAttack + 1 : 0;
}

rf::ObjectRef VexEnemyAI::currentVictim() const {
    // A tower-defense enemy attacks its target, never the players.
    return towerDefenseAI ? towerDefenseTarget : playerTransform;
}

void VexEnemyAI::MeleeEvent() {
    // The victim is looked up again at the moment of the blow, so a target dropped during the
    // swing is not hit.
    rf::SceneObject* victim = currentVictim().get();
    if (toolkit::VexWeapon* w = weapon.get(); w && victim) {
        w->AIAttackMelee(victim->transform().position(), rf::ObjectRef(victim));
    }
}

// Gives back what ApplyDamage() takes away on a hit: the arm IK, and the permission to attack that
// melee holders lose.
void VexEnemyAI::CanAttack() {
    canAttack = true;
    EnableArmIK(true);
}

void VexEnemyAI::InstantiateWeapon() {
    rf::SceneObject* grip = WeaponGrip.get();
    const rf::SceneObject* original = AssignedWeapon.get();
    if (!grip || !original) {
        return;
    }
    rf::SceneObject& clone = rf::instantiate(*original, grip->transform().position(),
                                             grip->transform().rotation(), grip);
    // Replaces the rotation given at creation, so the weapon sits at a fixed 90 degrees about x
    // relative to the grip.
    clone.transform().setLocalEulerAngles({90, 0, 0});
    toolkit::VexWeapon* w = clone.getComponent<toolkit::VexWeapon>();
    weapon = w;
    if (!w) {
        return;
    }
    w->Player = &object();
    w->team = team;
    w->AIWeapon = true;
    if (rf::RenderComponent* laser = w->LaserSight.get()) {
        laser->setEnabled(false);
    }
    if (w->Type == toolkit::VexWeapon::WT::Melee) {
        // With both distances equal there is no aiming band: the sight decision goes from chasing
        // straight to attacking.
        w->MeleeRadius = attackDistance;
        aimingDistance = attackDistance;
    }
    // The weapon's own interval overrides the enemy's, and attackTarget() then times attacks by
    // it.
    FireRate = w->FireRate;
    if (playerTransform) {
        w->AIEnemyTarget = playerTransform;
    }
    if (!useArmIK) {
        return;
    }
    if (rf::SceneObject* armIk = clone.findChild("ArmIK")) {
        ArmIKTarget = armIk;
        VexCharacterIK* ik = getComponent<VexCharacterIK>();
        if (!ik) {
            ik = object().addComponent<VexCharacterIK>();
        }
        CharacterIKController = ik;
        // The hand target is a child of the cloned weapon, so it has to be set anew for each clone
        // before the IK is switched on.
        ik->leftHandTarget = armIk;
        EnableArmIK(true);
    } else if (CharacterIKController) {
        EnableArmIK(false);
    }
}

void VexEnemyAI::EnableArmIK(bool active) {
    if (VexCharacterIK* ik = CharacterIKController.get(); ik && useArmIK) {
        ik->ikActive = active;
    }
}

void VexEnemyAI::FootStep() {
    const float now = rf::Time::time();
    // Step events that arrive within FootStepsRate seconds of the last played one are dropped.
    if (Footsteps.empty() || now < LastFootStepTime + FootStepsRate) {
        return;
    }
    const size_t pick =
        Footsteps.size() > 1 ? static_cast<size_t>(rf::random::range(0, int(Footsteps.size()))) : 0;
    rf::Animator* animator = enemyAnimator.get();
    // Loudness follows the animated speed: speed 2 with a factor of 0.2 gives 0.4, or 0.2 while
    // aiming. Without an animator the volume is 0.
    float volume = (animator ? animator->getFloat("Speed") : 0) * generalFootStepsVolume;
    if (aiming) {
        volume *= 0.5f;
    }
    if (rf::AudioSource* audio = Audio.get()) {
        audio->playOneShot(Footsteps[pick], volume);
    }
    LastFootStepTime = now;
}

}  // namespace enemies
