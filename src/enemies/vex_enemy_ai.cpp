// VexEnemyAI: registration, the creation step, the target lists and the frame hooks.
#include "enemies/vex_enemy_ai.h"

#include "combat/combat_contract.h"
#include "enemies/vex_blood_splatter.h"
#include "enemies/vex_character_ik.h"
#include "enemies/vex_character_ragdoll.h"
#include "enemies/vex_waypoints_route.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace enemies {

// The order of the steps matters. The waypoints must be there before the first goal is read, and
// the sensor position, tag and team before FindPlayers measures distances and sorts friend from
// foe. The other friendly AIs are told last, when this enemy is set up.
void VexEnemyAI::onStart() {
    if (rf::TextMesh* text = DebugText.get(); text && !DebugOn) {
        text->setEnabled(false);
    }
    SetWaypoints();
    agent = getComponent<rf::NavMeshAgent>();
    if (const rf::SceneObject* fx = spawnFX.get()) {
        rf::instantiate(*fx, transform().position(), rf::Quat::identity());
    }
    if (rf::Rigidbody* body = getComponent<rf::Rigidbody>()) {
        // Adds the rotation freeze to whatever constraints the body already has, so physics cannot
        // tip the character over.
        body->constraints.bits |= rf::kFreezeRotation;
    }
    // Without a sensor object of its own the enemy senses from its own transform, which also gives
    // the next line something to read.
    actualSensorTrans = eyesAndEarTransform ? eyesAndEarTransform : rf::ObjectRef(&object());
    // Has to precede FindPlayers, since GetClosestPlayer measures from this point.
    actualSensorPos = actualSensorTrans->transform().position();
    actualforgetPlayerTimer = forgetPlayerTimer;
    SetTimeToWait();
    Audio = getComponent<rf::AudioSource>();
    if (friendlyAI) {
        // The tag is how others find this AI: hostile enemies search for it to fill their target
        // lists, and the loop at the end of this method uses it too.
        object().setTag(combat::tags::kAIPlayer);
        team = 0;
    }
    FindPlayers();
    enemyAnimator = getComponent<rf::Animator>();
    // Both checks are needed: the list may be empty, and its first entry may refer to nothing.
    if (!waypoints.empty() && waypoints.front()) {
        finalGoal = waypoints.front()->transform().position();
    }
    InstantiateWeapon();
    if (lookForPlayer && !towerDefenseAI) {
        CheckPlayerVisibility(360);
    }
    if (rf::Animator* animator = enemyAnimator.get(); animator && useRootmotion) {
        // onAnimatorMove passes the animation's movement to the agent as a velocity, so the
        // animator must not move the body as well.
        animator->applyRootMotion = false;
    }
    // A ragdoll already on the object keeps its own settings; otherwise one with default values is
    // added.
    if (!getComponent<VexCharacterRagdoll>()) {
        object().addComponent<VexCharacterRagdoll>();
    }
    const rf::Vec3 at = transform().position();
    const rf::Quat rotation = transform().rotation();
    if (useExplosiveDeath && explosiveDeathVFX) {
        // Made ahead and hidden. It hangs under the shared parent, not under the enemy, so it
        // neither moves with the body nor goes away with it.
        actualExplosiveDeathVFX = cloneEffect(explosiveDeathVFX, vfxBloodParent(), false);
    }
    if (const rf::SceneObject* splat = damageSplatVFX.get()) {
        rf::SceneObject& clone = rf::instantiate(*splat, at, rotation, &object());
        actualSplatVFX = clone.getComponent<VexBloodSplatter>();
    }
    rf::SceneObject* effectParent =
        BurnAndFrozenVFXParent ? BurnAndFrozenVFXParent.get() : &object();
    // Unlike the death effects, the frozen and burning clones start active and are attached to the
    // enemy, or to BurnAndFrozenVFXParent if that is set, so they follow it.
    if (frozenVFX) {
        actualFrozenVFX = cloneEffect(frozenVFX, effectParent, true);
    }
    if (burningVFX) {
        actualBurningVFX = cloneEffect(burningVFX, effectParent, true);
    }
    if (deathVFX) {
        actualDeathVFX = cloneEffect(deathVFX, vfxBloodParent(), false);
    }
    // The agent is switched on before GetCLoserWaypoint gives out the first goal.
    if (rf::NavMeshAgent* a = agent.get()) {
        a->setEnabled(true);
    }
    if (!towerDefenseAI) {
        GetCLoserWaypoint();
    }
    // Friendly AIs that started earlier built their target lists without this enemy, so they
    // search again. If this one is friendly itself, it is among those found and repeats its own
    // search.
    std::vector<rf::SceneObject*> friendly;
    object().scene().findWithTag(combat::tags::kAIPlayer, friendly);
    for (rf::SceneObject* o : friendly) {
        if (VexEnemyAI* ai = o->getComponent<VexEnemyAI>()) {
            ai->FindPlayers();
        }
    }
}

// Places a copy at the enemy's position and rotation under the given parent. An unset effect gives
// null, which leaves the caller's reference empty.
rf::SceneObject* VexEnemyAI::cloneEffect(const rf::ObjectRef& effect, rf::SceneObject* parent,
                                         bool active) {
    const rf::SceneObject* fx = effect.get();
    if (!fx) {
        return nullptr;
    }
    rf::SceneObject& clone =
        rf::instantiate(*fx, transform().position(), transform().rotation(), parent);
    if (!active) {
        clone.setActive(false);
    }
    return &clone;
}

rf::SceneObject* VexEnemyAI::vfxBloodParent() {
    rf::Scene& scene = object().scene();
    // Found by name and created on first need, so the enemies of a scene share one parent. The
    // name here and in createObject must stay the same, or each call would make another object.
    if (rf::SceneObject* parent = scene.find("VFXBloodParent")) {
        return parent;
    }
    return &scene.createObject("VFXBloodParent");
}

void VexEnemyAI::SetWaypoints() {
    // Route and waiting time come together from the route object. Without one there is nothing to
    // patrol, so a patrolling enemy switches to following; other states are left alone.
    if (VexWaypointsRoute* route = waypointRoute.get()) {
        waypoints = route->waypoints;
        timeToWait = route->timeToWait;
    } else if (actualState == AIState::Patrol) {
        actualState = AIState::FriendlyFollow;
    }
}

// Rebuilds the lists from the scene's tags. A hostile enemy targets players and friendly AIs. A
// friendly AI takes players as friends and the objects tagged as enemies as targets. The nearest
// entry is then chosen from the new list.
void VexEnemyAI::FindPlayers() {
    rf::Scene& scene = object().scene();
    std::vector<rf::SceneObject*> found;
    if (!friendlyAI) {
        scene.findWithTag(combat::tags::kPlayer, found);
        play.assign(found.begin(), found.end());
        found.clear();
        scene.findWithTag(combat::tags::kAIPlayer, found);
        for (rf::SceneObject* o : found) {
            if (VexEnemyAI* ai = o->getComponent<VexEnemyAI>()) {
                // The friendly AI just measures again over the list it has. New enemies get into
                // that list through its own FindPlayers, which onStart calls for it.
                ai->GetClosestPlayer();
            }
            // Added whether or not the object carries a VexEnemyAI, so the tag alone makes it a
            // target.
            play.emplace_back(o);
        }
        GetClosestPlayer();
        return;
    }
    scene.findWithTag(combat::tags::kPlayer, found);
    friends.assign(found.begin(), found.end());
    GetClosestFriends();
    found.clear();
    scene.findWithTag(combat::tags::kEnemy, found);
    play.assign(found.begin(), found.end());
    GetClosestPlayer();
}

void VexEnemyAI::GetClosestPlayer() {
    if (play.empty()) {
        playerTransform.reset();
        // A large stored distance lets the next target win the comparison below; a small one left
        // from a lost target would keep farther ones out.
        playerActualDistance = 9999;
        actualState = AIState::Patrol;
        return;
    }
    // Starts from the stored distance: another target wins only when strictly nearer.
    for (const rf::ObjectRef& candidate : play) {
        const rf::SceneObject* o = candidate.get();
        // The list holds references taken at the last search, and an object may have gone since.
        if (!o) {
            continue;
        }
        // Runs from this enemy's sensor to the candidate's head point, not between the two object
        // origins.
        const float d = rf::distance(actualSensorPos, headPoint(*o));
        // With 12 stored, a candidate at 15 is passed over and one at 9 becomes the target, with 9
        // as the new mark to beat.
        if (d < playerActualDistance) {
            playerTransform = candidate;
            playerActualDistance = d;
        }
    }
}

// Works like GetClosestPlayer, with the stored distance as the mark to beat, but measures between
// object positions. If no friend is nearer, or the list is empty, closestFriend stays as it was.
void VexEnemyAI::GetClosestFriends() {
    for (const rf::ObjectRef& candidate : friends) {
        const rf::SceneObject* o = candidate.get();
        if (!o) {
            continue;
        }
        const float d = rf::distance(transform().position(), o->transform().position());
        if (d < closestFriendDistance) {
            closestFriend = candidate;
            closestFriendDistance = d;
        }
    }
}

// The first goal is the waypoint nearest to the enemy in a straight line, so an enemy placed
// anywhere on its route starts by walking to the closest point of it and then goes on in order.
void VexEnemyAI::GetCLoserWaypoint() {
    if (waypoints.empty()) {
        return;
    }
    float best = 0;
    // -1 means nothing found yet and also makes the first valid waypoint win, so best needs no
    // large starting value.
    int nearest = -1;
    for (size_t i = 0; i < waypoints.size(); ++i) {
        const rf::SceneObject* w = waypoints[i].get();
        if (!w) {
            continue;
        }
        const float d = rf::distance(transform().position(), w->transform().position());
        // Distances 8, 3 and 5 give index 1. On a tie the earlier waypoint stays, as the test is
        // strict.
        if (nearest < 0 || d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    // Reached with a list that has entries, none of which refers to an object any more; the
    // current goal is then kept.
    if (nearest < 0) {
        return;
    }
    actualWaypoint = nearest;
    // This entry was found valid in the loop above, so it can be followed without another check.
    SetWaypoint(waypoints[static_cast<size_t>(nearest)]->transform().position());
}

void VexEnemyAI::onFrame() {
    // Stops the steps below but not the other hooks: onLateFrame, onAnimatorMove and
    // onTriggerEnter do not look at stopPlaying.
    if (stopPlaying) {
        return;
    }
    UpdateRenderers();
    UpdateInput();
    SetState();
    ApplyState();
    ApplyRotation();
    if (useTemperature) {
        ApplyTemperature();
    }
    SetDebug();
}

void VexEnemyAI::onLateFrame() {
    // Applied in the late step so that the locked angles replace whatever turn onFrame made,
    // ApplyRotation included.
    if (lockRotation) {
        transform().setEulerAngles(lockedRotDir);
    }
}

void VexEnemyAI::onAnimatorMove() {
    rf::NavMeshAgent* a = agent.get();
    rf::Animator* animator = enemyAnimator.get();
    const float dt = rf::Time::deltaTime();
    // A paused game can give a frame time of 0, and the division below would then yield no usable
    // velocity.
    if (a && animator && useRootmotion && dt > 0) {
        // Distance per frame becomes distance per second: a step of 0.05 in 0.02 s is a velocity
        // of 2.5.
        a->setVelocity(animator->deltaPosition() / dt);
    }
}

void VexEnemyAI::onTriggerEnter(rf::Collider& other) {
    // Noise is modelled as a trigger volume with its own tag; its position, not that of the
    // contact, is passed on as the source.
    if (other.object().compareTag(combat::tags::kNoise)) {
        CheckPlayerNoise(other.transform().position());
    }
}

// Sets the animator's parameter and nothing else: the aiming field is left to the caller.
void VexEnemyAI::setAiming(bool on) {
    if (rf::Animator* animator = enemyAnimator.get()) {
        animator->setBool("Aiming", on);
    }
}

// Scene data and messages refer to members by these strings, so they must stay as spelt, odd ones
// such as "newtAlarm" included, even if a member is renamed.
void VexEnemyAI::describe(rf::TypeBuilder<VexEnemyAI>& t) {
    using E = VexEnemyAI;
    t.field("type", &E::type).field("Health", &E::Health).field("dead", &E::dead);
    t.field("useTemperature", &E::useTemperature).field("temperature", &E::temperature);
    t.field("temperatureThreshold", &E::temperatureThreshold);
    t.field("temperatureDamage", &E::temperatureDamage);
    t.field("onFireSpeedFactor", &E::onFireSpeedFactor).field("tempTimer", &E::tempTimer);
    t.field("actualState", &E::actualState).field("stopPlaying", &E::stopPlaying);
    t.field("chasingSpeed", &E::chasingSpeed).field("normalSpeed", &E::normalSpeed);
    t.field("aimingSpeed", &E::aimingSpeed).field("stopIfGetHit", &E::stopIfGetHit);
    t.field("rotationSpeed", &E::rotationSpeed);
    t.field("randomWaypointAccuracy", &E::randomWaypointAccuracy);
    t.field("useRootmotion", &E::useRootmotion).field("standInPlace", &E::standInPlace);
    t.field("lockRotation", &E::lockRotation).field("lockedRotDir", &E::lockedRotDir);
    t.field("canAttack", &E::canAttack).field("team", &E::team);
    t.field("friendlyAI", &E::friendlyAI).field("friends", &E::friends);
    t.field("closestFriend", &E::closestFriend);
    t.field("closestFriendDistance", &E::closestFriendDistance);
    t.field("awarnessDistance", &E::awarnessDistance);
    t.field("aimingDistance", &E::aimingDistance).field("attackDistance", &E::attackDistance);
    t.field("playerActualDistance", &E::playerActualDistance);
    t.field("lookAngle", &E::lookAngle).field("hearingDistance", &E::hearingDistance);
    t.field("eyesAndEarTransform", &E::eyesAndEarTransform);
    t.field("actualSensorTrans", &E::actualSensorTrans);
    t.field("actualSensorPos", &E::actualSensorPos).field("aiming", &E::aiming);
    t.field("enemyAnimator", &E::enemyAnimator);
    t.field("playerIsVisible", &E::playerIsVisible);
    t.field("playerLastTimeSeen", &E::playerLastTimeSeen);
    t.field("forgetPlayerTimer", &E::forgetPlayerTimer);
    t.field("actualforgetPlayerTimer", &E::actualforgetPlayerTimer);
    t.field("lastNoisePos", &E::lastNoisePos).field("alarmedTimer", &E::alarmedTimer);
    t.field("actualAlarmedTimer", &E::actualAlarmedTimer).field("newtAlarm", &E::newtAlarm);
    t.field("lookForPlayer", &E::lookForPlayer).field("waypointRoute", &E::waypointRoute);
    t.field("actualWaypoint", &E::actualWaypoint).field("waypoints", &E::waypoints);
    t.field("waypointPingPong", &E::waypointPingPong);
    t.field("inverseDirection", &E::inverseDirection).field("waiting", &E::waiting);
    t.field("timeToWait", &E::timeToWait).field("actualTimeToWait", &E::actualTimeToWait);
    t.field("waitTimer", &E::waitTimer).field("finalGoal", &E::finalGoal);
    t.field("towerDefenseAI", &E::towerDefenseAI);
    t.field("towerDefenseTarget", &E::towerDefenseTarget);
    t.field("towerDefenseStage", &E::towerDefenseStage).field("pathEnded", &E::pathEnded);
    t.field("attackPos", &E::attackPos).field("useArmIK", &E::useArmIK);
    t.field("WeaponGrip", &E::WeaponGrip).field("AssignedWeapon", &E::AssignedWeapon);
    t.field("LastFireTimer", &E::LastFireTimer).field("FireRate", &E::FireRate);
    t.field("attackAngle", &E::attackAngle);
    t.field("meleeAttacksOptions", &E::meleeAttacksOptions);
    t.field("actualMeleeAttack", &E::actualMeleeAttack);
    t.field("chooseRandomMeleeAttack", &E::chooseRandomMeleeAttack);
    t.field("play", &E::play).field("playerTransform", &E::playerTransform);
    t.field("hitAnimsMaxTypes", &E::hitAnimsMaxTypes).field("randomHitAnim", &E::randomHitAnim);
    t.field("spawnFX", &E::spawnFX).field("damageVFX", &E::damageVFX);
    t.field("explosionFX", &E::explosionFX).field("destroyOnDead", &E::destroyOnDead);
    t.field("MeshRenderers", &E::MeshRenderers).field("LastHitPos", &E::LastHitPos);
    t.field("Damaged", &E::Damaged).field("DamagedTimer", &E::DamagedTimer);
    t.field("destroyDeadBody", &E::destroyDeadBody);
    t.field("destroyDeadBodyTimer", &E::destroyDeadBodyTimer);
    t.field("BurnAndFrozenVFXParent", &E::BurnAndFrozenVFXParent);
    t.field("frozenVFX", &E::frozenVFX).field("actualFrozenVFX", &E::actualFrozenVFX);
    t.field("burningVFX", &E::burningVFX).field("actualBurningVFX", &E::actualBurningVFX);
    t.field("damageSplatVFX", &E::damageSplatVFX).field("actualSplatVFX", &E::actualSplatVFX);
    t.field("deathVFX", &E::deathVFX).field("actualDeathVFX", &E::actualDeathVFX);
    t.field("deathVFXHeightOffset", &E::deathVFXHeightOffset);
    t.field("useExplosiveDeath", &E::useExplosiveDeath);
    t.field("explosiveDeath", &E::explosiveDeath).field("damageThreshold", &E::damageThreshold);
    t.field("explosiveDeathVFX", &E::explosiveDeathVFX);
    t.field("actualExplosiveDeathVFX", &E::actualExplosiveDeathVFX);
    t.field("useRagdollDeath", &E::useRagdollDeath);
    t.field("ragdollForceFactor", &E::ragdollForceFactor).field("ragdollForce", &E::ragdollForce);
    t.field("FootStepsRate", &E::FootStepsRate);
    t.field("generalFootStepsVolume", &E::generalFootStepsVolume);
    t.field("Footsteps", &E::Footsteps).field("LastFootStepTime", &E::LastFootStepTime);
    t.field("Audio", &E::Audio).field("agent", &E::agent);
    t.field("doNotAttackPlayer", &E::doNotAttackPlayer).field("DebugOn", &E::DebugOn);
    t.field("DebugText", &E::DebugText);
    t.field("CharacterIKController", &E::CharacterIKController);
    t.field("ArmIKTarget", &E::ArmIKTarget);
    t.field("weapon", &E::weapon);
    // From here on come the methods that can be called by name. ApplyDamage is the one that the
    // blast of a VexDestroyableActor reaches on objects tagged as enemies, so its name has to
    // match the message.
    t.op("FindPlayers", &E::FindPlayers);
    t.op("ApplyDamage", &E::ApplyDamage).op("ApplyDamageNoVFX", &E::ApplyDamageNoVFX);
    t.op("ApplyTempMod", &E::ApplyTempMod).op("BulletPos", &E::BulletPos);
    t.op("MeleeEvent", &E::MeleeEvent).op("EndMelee", &E::EndMelee);
    t.op("FootStep", &E::FootStep).op("CanAttack", &E::CanAttack);
    t.op("SetCanAttack", &E::SetCanAttack).op("SetTimeToWait", &E::SetTimeToWait);
    t.op("RandomHitAnim", &E::RandomHitAnim).op("StopAllActivities", &E::StopAllActivities);
    t.op("SwitchDebug", &E::SwitchDebug);
}

}  // namespace enemies
