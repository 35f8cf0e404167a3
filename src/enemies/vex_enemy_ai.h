// VexEnemyAI: makes a scene object an enemy soldier or pod. It walks a patrol route on its
// floor's navigation mesh, looks (a ray along the sight mask, inside its field of view, ten
// times a second at most) and listens ("Noise" triggers entering its trigger volume) for its
// targets, chases, aims and attacks them with a toolkit weapon, takes damage, freezes and burns,
// and dies by animation, as a ragdoll or in pieces, reporting "EnemyDead" upwards and paying the
// mission's coins once.
//
// Every distance to a target is measured to its head point, the target's position raised by 1.6.
// A hostile enemy targets the objects tagged "Player" and "AIPlayer"; a friendly one (friendlyAI)
// turns itself into an "AIPlayer" of team 0, follows the "Player" objects and targets "Enemy"
// ones. Only targets carrying the top-down character's vitals or an enemy AI are aimed at and
// attacked (target_condition.h).
//
// Frame by frame: UpdateRenderers, UpdateInput, SetState (the state selection), ApplyState (the
// state's actions), ApplyRotation, ApplyTemperature, SetDebug; the rotation lock after all
// per-frame work. The object needs a NavMeshAgent, a Rigidbody, an Animator (controller
// "enemy") and an AudioSource; a pod a child named "Root".
//
// The work is spread over files by concern: vex_enemy_ai.cpp (creation and targets),
// enemy_perception.cpp (sight, hearing, debug text), enemy_states.cpp (state selection, actions,
// movement), enemy_attacks.cpp (weapon and melee), enemy_damage.cpp (damage, temperature, death).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/type_registry.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "toolkit/fighter.h"
#include "toolkit/vex_weapon.h"

namespace enemies {

class VexWaypointsRoute;
class VexBloodSplatter;
class VexCharacterIK;

class VexEnemyAI : public toolkit::VexFighter {
  public:
    enum class enemyType : int32_t { Soldier = 0, Pod = 1 };
    enum class AIState : int32_t {
        Patrol = 0,
        Wander = 1,
        ChasingPlayer = 2,
        AimingPlayer = 3,
        Attacking = 4,
        CheckingSound = 5,
        Dead = 6,
        TowerDefensePath = 7,
        FriendlyFollow = 8,
    };

    // Head point: targets are measured and aimed at this far above their position.
    static constexpr float kHeadHeight = 1.6f;
    // At most one sight ray per this many seconds.
    static constexpr float kSightRayInterval = 0.1f;
    // A noise raises a new alarm only this long after the previous one, seconds.
    static constexpr float kAlarmRefractory = 15;

    enemyType type = enemyType::Soldier;
    int32_t Health = 100;
    bool dead = false;
    bool useTemperature = true;
    float temperature = 1;  // 1 normal, below frozen, above burning; within [0, threshold]
    float temperatureThreshold = 2;
    int32_t temperatureDamage = 5;  // hit points about once a second while not at 1
    float onFireSpeedFactor = 0.5f;
    float tempTimer = 0;
    AIState actualState = AIState::Patrol;
    bool stopPlaying = false;
    float chasingSpeed = 1;
    float normalSpeed = 0.75f;
    float aimingSpeed = 0.3f;
    bool stopIfGetHit = true;
    float rotationSpeed = 0.15f;  // turn blend per frame, 0..1
    float randomWaypointAccuracy = 1;
    bool useRootmotion = true;
    bool standInPlace = false;
    bool lockRotation = false;
    rf::Vec3 lockedRotDir;
    bool canAttack = true;
    int32_t team = 1;
    bool friendlyAI = false;
    std::vector<rf::ObjectRef> friends;
    rf::ObjectRef closestFriend;
    float closestFriendDistance = 99999;
    float awarnessDistance = 20;  // sight range, units
    float aimingDistance = 15;    // within it: aim instead of chasing
    float attackDistance = 8;     // within it: attack standing
    float playerActualDistance = 99999;
    float lookAngle = 90;  // half-angle of the field of view, degrees
    float hearingDistance = 20;
    rf::ObjectRef eyesAndEarTransform;
    rf::ObjectRef actualSensorTrans;
    rf::Vec3 actualSensorPos;
    bool aiming = false;
    rf::Ref<rf::Animator> enemyAnimator;
    bool playerIsVisible = false;
    float playerLastTimeSeen = 0;
    float forgetPlayerTimer = 5;
    float actualforgetPlayerTimer = 0;
    rf::Vec3 lastNoisePos;
    float alarmedTimer = 10;
    float actualAlarmedTimer = 0;
    float newtAlarm = 0;
    bool lookForPlayer = false;
    rf::Ref<VexWaypointsRoute> waypointRoute;
    int32_t actualWaypoint = 0;
    std::vector<rf::ObjectRef> waypoints;
    bool waypointPingPong = false;
    bool inverseDirection = false;
    bool waiting = false;
    float timeToWait = 3;
    float actualTimeToWait = 0;
    float waitTimer = 0;
    rf::Vec3 finalGoal;
    bool towerDefenseAI = false;
    rf::ObjectRef towerDefenseTarget;
    int32_t towerDefenseStage = 0;
    bool pathEnded = false;
    rf::Vec3 attackPos;
    bool useArmIK = true;
    rf::ObjectRef WeaponGrip;
    rf::ObjectRef AssignedWeapon;
    rf::Ref<toolkit::VexWeapon> weapon;
    float LastFireTimer = 0;
    float FireRate = 1;
    float attackAngle = 5;  // degrees
    int32_t meleeAttacksOptions = 1;
    int32_t actualMeleeAttack = 0;
    bool chooseRandomMeleeAttack = true;
    std::vector<rf::ObjectRef> play;
    rf::ObjectRef playerTransform;
    int32_t hitAnimsMaxTypes = 1;
    int32_t randomHitAnim = -1;
    rf::ObjectRef spawnFX;
    rf::ObjectRef damageVFX;
    rf::ObjectRef explosionFX;
    bool destroyOnDead = false;
    std::vector<rf::Ref<rf::MeshRenderer>> MeshRenderers;
    rf::Vec3 LastHitPos;
    bool Damaged = false;
    float DamagedTimer = 0;
    bool destroyDeadBody = false;
    float destroyDeadBodyTimer = 5;
    rf::ObjectRef BurnAndFrozenVFXParent;
    rf::ObjectRef frozenVFX;
    rf::ObjectRef actualFrozenVFX;
    rf::ObjectRef burningVFX;
    rf::ObjectRef actualBurningVFX;
    rf::ObjectRef damageSplatVFX;
    rf::Ref<VexBloodSplatter> actualSplatVFX;
    rf::ObjectRef deathVFX;
    rf::ObjectRef actualDeathVFX;
    float deathVFXHeightOffset = -0.1f;
    bool useExplosiveDeath = true;
    bool explosiveDeath = false;
    int32_t damageThreshold = 50;
    rf::ObjectRef explosiveDeathVFX;
    rf::ObjectRef actualExplosiveDeathVFX;
    bool useRagdollDeath = false;
    float ragdollForceFactor = 1;
    rf::Vec3 ragdollForce;
    float FootStepsRate = 0.4f;
    float generalFootStepsVolume = 1;
    std::vector<rf::AudioClipRef> Footsteps;
    float LastFootStepTime = 0;
    rf::Ref<rf::AudioSource> Audio;
    rf::Ref<rf::NavMeshAgent> agent;
    bool doNotAttackPlayer = false;
    bool DebugOn = false;
    rf::Ref<rf::TextMesh> DebugText;
    rf::Ref<VexCharacterIK> CharacterIKController;
    rf::ObjectRef ArmIKTarget;

    // --- What weapons and bullets read of a fighter ---
    Kind fighterKind() const override { return Kind::EnemyAI; }
    int32_t fighterTeam() const override { return team; }
    bool fighterDead() const override { return actualState == AIState::Dead; }
    rf::ObjectRef fighterDamageEffect() const override { return damageVFX; }

    // --- Engine hooks ---
    void onStart() override;  // the creation step
    void onFrame() override;
    void onLateFrame() override;
    void onTriggerEnter(rf::Collider& other) override;
    void onAnimatorMove() override;

    // --- Setup, targets and senses (vex_enemy_ai.cpp, enemy_perception.cpp) ---
    void SetWaypoints();
    void FindPlayers();
    void GetClosestPlayer();
    void GetClosestFriends();
    void CheckPlayerVisibility(float actualLookAngle);
    void PlayerVisibilityRay(rf::Vec3 targetDir);
    void CheckPlayerNoise(rf::Vec3 noisePos);
    void GetCLoserWaypoint();
    virtual void SetDebug();
    void SwitchDebug();
    virtual void UpdateInput();

    // --- States and movement (enemy_states.cpp) ---
    virtual void SetState();
    virtual void ApplyState();
    void MoveForward(float speed, rf::Vec3 goal);
    void StopMovement();
    void ChangeWaytpoint();
    void SetWaypoint(rf::Vec3 Pos);
    void SetRandomPosVar(rf::Vec3 goal);
    void SetTimeToWait();
    void LookToTarget(rf::Vec3 target);
    virtual void ApplyRotation();

    // --- Attacks (enemy_attacks.cpp) ---
    void AttackPlayer();
    void AttackTower();
    void UseMeleeWeapon();
    void ShootWeapon();
    void InstantiateWeapon();
    void EnableArmIK(bool active);
    void MeleeEvent();
    void EndMelee() {}
    void CanAttack();
    void SetCanAttack(bool set) { canAttack = set; }
    void FootStep();

    // --- Damage, temperature and death (enemy_damage.cpp) ---
    void ApplyDamage(int damage);
    void ApplyDamageNoVFX(int damage);
    void ApplyDamagePassive(int damage);
    void ApplyTempMod(float temperatureMod);
    void BulletPos(rf::Vec3 BulletPosition);
    virtual void ApplyTemperature();
    virtual void applyTemperatureDamage();
    virtual void UpdateRenderers();
    void RandomHitAnim();
    void Die(bool temperatureDeath);
    void PodDestruction(rf::Vec3 hitDir);
    void SoldierDestruction(bool temperatureDeath);
    void StopAllActivities();

    // The target's head point.
    static rf::Vec3 headPoint(const rf::SceneObject& target) {
        return target.transform().position() + rf::Vec3{0, kHeadHeight, 0};
    }

    static void describe(rf::TypeBuilder<VexEnemyAI>& t);

  private:
    void refreshSensor();
    void patrolLeg();
    void towerDefenseWalk();
    void attackTarget(rf::SceneObject& target, bool alertTriggers);
    // Whom the weapon aims at: the tower-defense target or the player in sight.
    rf::ObjectRef currentVictim() const;
    void setAiming(bool on);
    rf::SceneObject* vfxBloodParent();
    rf::SceneObject* cloneEffect(const rf::ObjectRef& effect, rf::SceneObject* parent, bool active);
    void setRendererFloat(const char* property, float value);
    void setEffectActive(const rf::ObjectRef& effect, bool active);
};

}  // namespace enemies

namespace rf {
template <>
struct EnumNames<enemies::VexEnemyAI::enemyType> {
    static constexpr const char* names[] = {"Soldier", "Pod"};
};
template <>
struct EnumNames<enemies::VexEnemyAI::AIState> {
    static constexpr const char* names[] = {"Patrol",       "Wander",           "ChasingPlayer",
                                            "AimingPlayer", "Attacking",        "CheckingSound",
                                            "Dead",         "TowerDefensePath", "FriendlyFollow"};
};
}  // namespace rf
