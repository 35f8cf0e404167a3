// VexEnemyAI's damage handlers, temperature, damage flash, death and the stop-everything call.
#include "combat/combat_contract.h"
#include "enemies/vex_blood_splatter.h"
#include "enemies/vex_character_ragdoll.h"
#include "enemies/vex_destroy_timer.h"
#include "enemies/vex_enemy_ai.h"
#include "mission/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_kinds.h"
#include "platform/render/particle_system.h"

namespace enemies {
namespace {

// Multiplied by the frame time to give the share of the flash lost per frame. At 60 frames a
// second that is 0.25, so the flash goes 1, 0.75, 0.56 and so on.
constexpr float kFlashFade = 15;
// The pod's "Root" is thrown away from the hit by this much per unit of distance.
constexpr float kPodPush = -10;
// Heights of the push and of the hit point in the soldier's ragdoll death and the gib force.
constexpr float kBodyCentre = 1.5f;
constexpr float kHitHeight = 1.6f;

}  // namespace

// Must be called before the damage it belongs to, since the damage and death handlers read
// LastHitPos for their directions. The height is dropped here, and the death code adds fixed
// heights back.
void VexEnemyAI::BulletPos(rf::Vec3 BulletPosition) {
    LastHitPos = {BulletPosition.x, 0, BulletPosition.z};
}

void VexEnemyAI::ApplyTempMod(float temperatureMod) {
    // 1 is the neutral temperature: ApplyTemperature() treats lower values as frozen and higher
    // ones as burning. The sum is held between 0 and temperatureThreshold.
    temperature = rf::clamp(temperature + temperatureMod, 0.0f, temperatureThreshold);
}

// A pod keeps its state until the next state selection, so `dead` guards a second death in the
// same frame as well.
void VexEnemyAI::ApplyDamage(int damage) {
    if (actualState == AIState::Dead || dead) {
        return;
    }
    EnableArmIK(false);
    if (toolkit::VexWeapon* w = weapon.get(); w && w->Type == toolkit::VexWeapon::WT::Melee) {
        // A hit interrupts a melee holder until CanAttack() is called. Holders of other weapons
        // lose just the arm IK.
        canAttack = false;
    }
    const rf::Vec3 here = transform().position();
    const rf::Vec3 hitDir = rf::Vec3{LastHitPos.x, 0, LastHitPos.z} - here;
    if (rf::Animator* animator = enemyAnimator.get()) {
        if (type == enemyType::Pod) {
            // Side is 1 when the hit came from in front of the pod and 0 when it came from behind
            // or exactly from the side.
            animator->setInt("Side", rf::dot(hitDir, transform().forward()) > 0 ? 1 : 0);
        }
        animator->setTrigger("Hit");
        animator->setInt("Type", rf::random::range(0, hitAnimsMaxTypes));
    }
    Damaged = true;
    // Starts the flash at full strength; UpdateRenderers() fades it from here.
    DamagedTimer = 1;
    if (const rf::SceneObject* target = playerTransform.get(); target && !towerDefenseAI) {
        if (rf::NavMeshAgent* a = agent.get()) {
            a->resetPath();
        }
        // Has to run before the state changes, because a fresh alarm is accepted only from Patrol.
        // With ChasingPlayer already set, CheckPlayerNoise() would return before recording the
        // position.
        CheckPlayerNoise(target->transform().position());
        actualState = AIState::ChasingPlayer;
    }
    Health -= damage;
    if (VexBloodSplatter* splat = actualSplatVFX.get()) {
        splat->transform().lookAt(LastHitPos);
        splat->Splat();
    }
    if (stopIfGetHit) {
        if (rf::NavMeshAgent* a = agent.get()) {
            a->setVelocity({});
        }
    }
    if (Health <= 0) {
        // Only the killing hit is compared, not the damage added up. With a threshold of 50, a
        // last hit of 60 bursts the body, while a last hit of 10 after many others does not.
        if (damage >= damageThreshold) {
            explosiveDeath = true;
        }
        if (VexBloodSplatter* splat = actualSplatVFX.get()) {
            // Taken out of the enemy's hierarchy before Die(), which can destroy the enemy's
            // object.
            splat->object().setParent(nullptr);
        }
        Die(false);
    }
}

void VexEnemyAI::ApplyDamageNoVFX(int damage) {
    ApplyDamagePassive(damage);
}

// Takes health without the hit animation, flash, splatter or alarm of ApplyDamage(). A death from
// here counts as a temperature death, which leaves out the push on the ragdoll and the death
// effect.
void VexEnemyAI::ApplyDamagePassive(int damage) {
    if (actualState == AIState::Dead || dead) {
        return;
    }
    Health -= damage;
    if (Health <= 0) {
        if (damage >= damageThreshold) {
            explosiveDeath = true;
        }
        if (VexBloodSplatter* splat = actualSplatVFX.get()) {
            splat->object().setParent(nullptr);
        }
        Die(true);
    }
}

void VexEnemyAI::ApplyTemperature() {
    if (temperature != 1) {
        // Gathers one second of unneutral temperature per damage tick. The timer is not cleared
        // when the temperature returns to 1, so a part second counts towards the next tick.
        if (tempTimer < 1) {
            tempTimer += rf::Time::deltaTime();
        }
        if (tempTimer >= 1) {
            tempTimer = 0;
            applyTemperatureDamage();
        }
    }
    // The two mixes exclude each other: a temperature of 0.4 gives frozen 0.6 and burning 0, and
    // 1.5 gives frozen 0 and burning 0.5.
    setRendererFloat("_FrozenMix", rf::clamp01(1 - temperature));
    setRendererFloat("_BurningMix", rf::clamp01(temperature - 1));
    setEffectActive(actualFrozenVFX, temperature < 1);
    setEffectActive(actualBurningVFX, temperature > 1);
}

void VexEnemyAI::applyTemperatureDamage() {
    if (temperature != 1) {
        ApplyDamagePassive(temperatureDamage);
    }
}

void VexEnemyAI::UpdateRenderers() {
    if (!Damaged || MeshRenderers.empty()) {
        return;
    }
    // The fade takes a share of what is left and so only creeps towards 0. The snap below ends it,
    // and the exact 0 is still written to the renderers before later calls return early.
    DamagedTimer = rf::lerp(DamagedTimer, 0.0f, kFlashFade * rf::Time::deltaTime());
    if (rf::approximately(DamagedTimer, 0)) {
        DamagedTimer = 0;
        Damaged = false;
    }
    setRendererFloat("_DamageFX", DamagedTimer);
}

void VexEnemyAI::setRendererFloat(const char* property, float value) {
    for (const rf::Ref<rf::MeshRenderer>& r : MeshRenderers) {
        // Materials without the property are skipped, so the enemy's meshes may use different
        // shaders.
        if (rf::MeshRenderer* renderer = r.get(); renderer && renderer->hasProperty(property)) {
            renderer->setFloat(property, value);
        }
    }
}

void VexEnemyAI::setEffectActive(const rf::ObjectRef& effect, bool active) {
    // Compares first because ApplyTemperature() asks for the same state again and again, and
    // setActive() is needed only on a change.
    if (rf::SceneObject* o = effect.get(); o && o->activeSelf() != active) {
        o->setActive(active);
    }
}

void VexEnemyAI::RandomHitAnim() {
    randomHitAnim = randomHitAnim < hitAnimsMaxTypes ? randomHitAnim + 1 : 0;
}

void VexEnemyAI::Die(bool temperatureDeath) {
    EnableArmIK(false);
    sendMessageUpwards(combat::messages().enemyDead);
    // Without the enemy tag the body no longer passes the sight test of friendly AIs, which look
    // for that tag.
    object().setTag(combat::tags::kUntagged);
    // Points from the enemy towards the hit; PodDestruction() reverses it through the negative
    // kPodPush.
    const rf::Vec3 hitDir = LastHitPos - transform().position();
    if (const rf::SceneObject* fx = explosionFX.get()) {
        if (rf::SceneObject* root = object().findChild("Root")) {
            rf::instantiate(*fx, root->transform().position(), rf::Quat::identity(), root);
        } else {
            rf::logWarningOnce("enemy \"" + object().name() +
                               "\" has no child \"Root\" for its explosionFX");
        }
    }
    if (type == enemyType::Soldier) {
        // The soldier's path sets the Dead state itself. The pod's does not, and relies on `dead`
        // being set below and on the next SetState().
        SoldierDestruction(temperatureDeath);
    } else {
        PodDestruction(hitDir);
    }
    dead = true;
    if (GameManager* run = GameManager::instance.get()) {
        run->AddMoney();
    }
}

void VexEnemyAI::SoldierDestruction(bool temperatureDeath) {
    actualState = AIState::Dead;
    if (rf::Animator* animator = enemyAnimator.get()) {
        animator->setBool("Dead", true);
    }
    rf::Scene& scene = object().scene();
    if (rf::CapsuleCollider* capsule = getComponent<rf::CapsuleCollider>()) {
        capsule->setEnabled(false);
    }
    if (rf::Rigidbody* body = getComponent<rf::Rigidbody>()) {
        body->isKinematic = true;
    }
    if (rf::NavMeshAgent* a = agent.get()) {
        scene.destroyImmediate(*a);
    }
    const rf::Vec3 here = transform().position();
    if (useRagdollDeath) {
        if (VexCharacterRagdoll* ragdoll = getComponent<VexCharacterRagdoll>()) {
            ragdoll->ActivateRagdoll();
            // Points from the hit to the body. With the enemy at the origin and the hit at (0, 0,
            // -1) it is (0, -0.1, 1), then scaled by the factor and by a random 0.8 to 1.2.
            ragdollForce =
                ((here + rf::Vec3{0, kBodyCentre, 0}) - (LastHitPos + rf::Vec3{0, kHitHeight, 0})) *
                ragdollForceFactor * rf::random::range(0.8f, 1.2f);
            // A temperature death has no hit of its own, so the ragdoll drops without a push
            // instead of using an old hit position.
            if (!temperatureDeath) {
                ragdoll->SetForceToRagdoll(LastHitPos + rf::Vec3{0, kHitHeight, 0}, ragdollForce,
                                           BurnAndFrozenVFXParent.get());
            }
        }
    }
    // The gibs take the body's place and pose, and the early return leaves out the normal death
    // effect. They are activated before the message that gives them the centre of the blast.
    if (explosiveDeath && actualExplosiveDeathVFX) {
        rf::SceneObject& gibs = *actualExplosiveDeathVFX;
        gibs.transform().setPositionAndRotation(here, transform().rotation());
        gibs.setActive(true);
        rf::sendMessage(gibs, combat::messages().setExplosiveForce,
                        rf::MessageArg(LastHitPos + rf::Vec3{0, kBodyCentre, 0}));
        // Not destroyImmediate(): Die() goes on to write members after this method returns.
        rf::destroy(object());
        return;
    }
    if (rf::SceneObject* fx = actualDeathVFX.get(); fx && !temperatureDeath) {
        // Placed at height 0 first because LastHitPos is at height 0 too, which makes the look
        // direction level. The real height is set afterwards and does not tilt the effect.
        fx->transform().setPosition({here.x, 0, here.z});
        fx->transform().lookAt(LastHitPos);
        fx->transform().setPosition({here.x, deathVFXHeightOffset, here.z});
        fx->setActive(true);
        std::vector<rf::ParticleSystem*> systems;
        fx->getComponentsInChildren(systems);
        for (rf::ParticleSystem* p : systems) {
            p->play();
        }
    }
}

void VexEnemyAI::PodDestruction(rf::Vec3 hitDir) {
    rf::Scene& scene = object().scene();
    if (rf::Rigidbody* body = getComponent<rf::Rigidbody>()) {
        scene.destroyImmediate(*body);
    }
    if (rf::CapsuleCollider* capsule = getComponent<rf::CapsuleCollider>()) {
        scene.destroyImmediate(*capsule);
    }
    if (rf::NavMeshAgent* a = agent.get()) {
        scene.destroyImmediate(*a);
    }
    if (rf::Animator* animator = enemyAnimator.get()) {
        animator->setEnabled(false);
    }
    if (rf::SceneObject* root = object().findChild("Root")) {
        if (rf::SphereCollider* sphere = root->getComponent<rf::SphereCollider>()) {
            sphere->setEnabled(true);
        }
        if (rf::Rigidbody* body = root->getComponent<rf::Rigidbody>()) {
            body->isKinematic = false;
            // The impulse grows with the distance to the hit: a hit position 2 units in front
            // pushes the root back with 20.
            body->addForce(hitDir * kPodPush, rf::PushMode::Impulse);
        }
    } else {
        rf::logWarningOnce("pod \"" + object().name() + "\" has no child \"Root\" to fall");
    }
    if (destroyOnDead) {
        if (VexDestroyTimer* timer = getComponent<VexDestroyTimer>()) {
            timer->setEnabled(true);
        }
    }
    object().setName(object().name() + "_DEAD");
}

void VexEnemyAI::StopAllActivities() {
    rf::logInfo("Stop Moving");
    // With the player list emptied below, SetState() returns early for an enemy that is neither
    // friendly nor a tower attacker. Wander therefore stays, and ApplyState() keeps it standing.
    stopPlaying = true;
    actualState = AIState::Wander;
    if (rf::Animator* animator = enemyAnimator.get()) {
        animator->setFloat("Speed", 0);
        animator->setBool("Aiming", false);
    }
    play.clear();
}

}  // namespace enemies
