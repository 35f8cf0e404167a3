// VexEnemyAI from frame to frame: the state selection, each state's actions, walking on the
// navigation mesh and turning.
#include "combat/combat_contract.h"
#include "enemies/vex_enemy_ai.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace enemies {
namespace {

// Damping times of the "Speed" parameter: walking by the agent, by root motion, and stopping.
constexpr float kSpeedDamp = 0.25f;
constexpr float kRootMotionSpeedDamp = 0.4f;
constexpr float kStopDamp = 0.5f;
// Patrol: arrived within this of the goal; slows to aimingSpeed for this last stretch.
constexpr float kArrived = 1;
// With 3 left to go the enemy walks at normalSpeed, with 1.5 at aimingSpeed, and with 0.5 it has
// arrived.
constexpr float kSlowStretch = 2;
// The agent walks this much faster than the animation's "Speed".
constexpr float kAgentSpeedBoost = 0.8f;
// A checking enemy stops this close to the noise; a follower this close to its friend.
constexpr float kNoiseReached = 2;
constexpr float kFollowDistance = 4;
// Tower defense: a leg ends this close to its waypoint; the target is attacked from within this
// share of attackDistance.
constexpr float kTowerLegEnd = 1.5f;
constexpr float kTowerAttackShare = 0.8f;
// Below this temperature the agent no longer turns the enemy.
constexpr float kAgentTurnFrozen = 0.05f;

}  // namespace

// Picks the state that ApplyState() then acts on. Death outranks everything, then come tower
// defense, friendly AI and the ordinary enemy. Only the last two reach the sight check at the end,
// which may write the state itself.
void VexEnemyAI::SetState() {
    const float dt = rf::Time::deltaTime();
    if (Health <= 0 || dead) {
        actualState = AIState::Dead;
        if (destroyDeadBody) {
            // Counts down across frames, so a body disappears only while this method keeps being
            // called for it.
            destroyDeadBodyTimer -= dt;
            if (destroyDeadBodyTimer <= 0) {
                rf::destroy(object());
            }
        }
        return;
    }
    refreshSensor();
    if (towerDefenseAI) {
        // Written again on each call, so a state set elsewhere does not last for a living tower
        // attacker.
        actualState = AIState::TowerDefensePath;
        const rf::SceneObject* target = towerDefenseTarget.get();
        playerActualDistance = target ? rf::distance(actualSensorPos, headPoint(*target)) : 0;
        return;
    }
    if (friendlyAI) {
        GetClosestPlayer();
        GetClosestFriends();
        if (const rf::SceneObject* f = closestFriend.get()) {
            closestFriendDistance = rf::distance(transform().position(), f->transform().position());
        }
        if (!playerTransform) {
            actualState = AIState::FriendlyFollow;
            return;
        }
    } else {
        if (actualAlarmedTimer > 0) {
            actualAlarmedTimer -= dt;
        }
        // Leaves the state as it is, which is how the Wander set by StopAllActivities() survives.
        if (play.empty() || Health < 1 || doNotAttackPlayer) {
            return;
        }
        GetClosestPlayer();
        if (const rf::SceneObject* target = playerTransform.get()) {
            playerActualDistance = rf::distance(actualSensorPos, headPoint(*target));
        }
        // An alarm outranks sight here. The sight check still happens in ApplyState() for
        // CheckingSound, and seeing the target clears the timer.
        if (actualAlarmedTimer > 0) {
            actualState = AIState::CheckingSound;
            return;
        }
        if (playerActualDistance > awarnessDistance) {
            actualState = AIState::Patrol;
            return;
        }
    }
    CheckPlayerVisibility(lookAngle);
    // An unseen target is dropped at once, so the chasing, aiming and attacking branches have
    // nothing to act on until GetClosestPlayer() finds a target again.
    if (!playerIsVisible) {
        playerTransform.reset();
        playerActualDistance = 999;
    }
}

void VexEnemyAI::ApplyState() {
    const rf::SceneObject* target = playerTransform.get();
    switch (actualState) {
        case AIState::Patrol:
            if (standInPlace) {
                StopMovement();
            } else if (!waypoints.empty()) {
                patrolLeg();
            }
            break;
        case AIState::Wander:
            StopMovement();
            break;
        case AIState::ChasingPlayer:
            if (target) {
                if (standInPlace) {
                    StopMovement();
                } else {
                    MoveForward(chasingSpeed, target->transform().position());
                }
            }
            break;
        case AIState::AimingPlayer:
            if (target) {
                if (standInPlace) {
                    StopMovement();
                } else {
                    MoveForward(aimingSpeed, target->transform().position());
                }
                // Turning comes before the attack because attackTarget() compares the forward
                // direction with attackAngle; the turn can bring the target inside it in the same
                // frame.
                LookToTarget(target->transform().position());
                AttackPlayer();
            }
            break;
        case AIState::Attacking:
            if (target) {
                LookToTarget(target->transform().position());
                AttackPlayer();
                StopMovement();
            } else {
                // The target was lost during the attack: the large distance stands in for a real
                // one while another target is sought.
                playerActualDistance = 999;
                GetClosestPlayer();
            }
            break;
        case AIState::CheckingSound:
            if (!standInPlace &&
                rf::distance(transform().position(), lastNoisePos) >= kNoiseReached) {
                MoveForward(normalSpeed, lastNoisePos);
            } else {
                StopMovement();
            }
            // Sight is tested on the way to the noise as well, and can replace this state with
            // chasing, aiming or attacking.
            CheckPlayerVisibility(lookAngle);
            break;
        case AIState::Dead:
            StopMovement();
            break;
        case AIState::TowerDefensePath:
            towerDefenseWalk();
            break;
        case AIState::FriendlyFollow: {
            if (rf::Animator* animator = enemyAnimator.get();
                animator && animator->getBool("Aiming")) {
                animator->setBool("Aiming", false);
            }
            const rf::SceneObject* f = closestFriend.get();
            if (!standInPlace && closestFriendDistance >= kFollowDistance && f) {
                MoveForward(normalSpeed, f->transform().position());
            } else {
                StopMovement();
            }
            CheckPlayerVisibility(lookAngle);
            break;
        }
    }
}

// Walks to finalGoal, marks the arrival, stands until the wait is over and then moves on to the
// next waypoint. Without an agent the distance counts as 0, which means arrived.
void VexEnemyAI::patrolLeg() {
    const rf::NavMeshAgent* a = agent.get();
    const float r = a ? a->remainingDistance() : 0;
    if (r >= kArrived && !waiting) {
        MoveForward(r >= kSlowStretch ? normalSpeed : aimingSpeed, finalGoal);
        return;
    }
    if (r < kArrived && !waiting) {
        if (waitTimer < actualTimeToWait) {
            waiting = true;
        }
        return;
    }
    StopMovement();
    if (waitTimer < actualTimeToWait) {
        // Time is counted only while standing. ChangeWaytpoint() clears both the timer and the
        // waiting flag for the next leg.
        waitTimer += rf::Time::deltaTime();
    } else {
        ChangeWaytpoint();
    }
}

// Goes through three stages: 0 follows the waypoints, 1 approaches the target after the last of
// them, and 2 stands and attacks.
void VexEnemyAI::towerDefenseWalk() {
    if (waypoints.empty()) {
        return;
    }
    if (!pathEnded) {
        towerDefenseStage = 0;
        const rf::NavMeshAgent* a = agent.get();
        if (a && a->remainingDistance() >= kTowerLegEnd) {
            MoveForward(normalSpeed, finalGoal);
        } else {
            // Unlike a patrol, no wait is made at a waypoint: the next leg starts straight away.
            ChangeWaytpoint();
        }
        return;
    }
    if (actualWaypoint != static_cast<int32_t>(waypoints.size()) - 1) {
        return;
    }
    const rf::SceneObject* target = towerDefenseTarget.get();
    // With attackDistance 10 the enemy walks on until it is within 8, so it does not stop at the
    // very edge of its reach.
    if (playerActualDistance > kTowerAttackShare * attackDistance) {
        towerDefenseStage = 1;
        // Forgets the old standing spot, so StopMovement() takes a new one at the next stop.
        attackPos = rf::Vec3{};
        if (target) {
            MoveForward(normalSpeed, target->transform().position());
        }
        return;
    }
    towerDefenseStage = 2;
    StopMovement();
    if (target) {
        LookToTarget(target->transform().position());
        AttackTower();
    }
}

// With four waypoints a looping patrol goes 0, 1, 2, 3, 0 and a ping-pong one 0, 1, 2, 3, 2, 1, 0,
// 1. Tower defense ignores ping-pong and runs the list once.
void VexEnemyAI::ChangeWaytpoint() {
    waiting = false;
    const int n = static_cast<int>(waypoints.size());
    if (n == 0) {
        return;
    }
    int i = actualWaypoint;
    if (!waypointPingPong || towerDefenseAI) {
        if (i + 1 < n) {
            ++i;
        } else if (towerDefenseAI) {
            // The index stays on the last waypoint, which towerDefenseWalk() requires before it
            // turns to the target.
            pathEnded = true;
        } else {
            i = 0;
        }
    } else if (!inverseDirection) {
        if (i + 1 < n) {
            ++i;
        } else {
            inverseDirection = true;
            // Steps back from the end at once, so the last waypoint is not visited twice in a row.
            i = n - 2;
        }
    } else {
        if (i > 0) {
            --i;
        } else {
            inverseDirection = false;
            i = 1;
        }
    }
    // Needed for a single waypoint, where turning round gives -1 or 1; both become 0.
    actualWaypoint = rf::clamp(i, 0, n - 1);
    waitTimer = 0;
    SetTimeToWait();
    if (const rf::SceneObject* w = waypoints[static_cast<size_t>(actualWaypoint)].get()) {
        SetWaypoint(w->transform().position());
    }
}

void VexEnemyAI::SetTimeToWait() {
    // The wait lies between 0.25 and 1.75 times timeToWait: for 4 seconds, from 1 to 7.
    actualTimeToWait = timeToWait + rf::random::range(-0.75f * timeToWait, 0.75f * timeToWait);
}

void VexEnemyAI::SetRandomPosVar(rf::Vec3 goal) {
    const float r = randomWaypointAccuracy;
    // Spreads the goal over a square around the point and keeps its height, so enemies sharing a
    // waypoint do not all head for one spot.
    finalGoal = goal + rf::Vec3{rf::random::range(-r, r), 0, rf::random::range(-r, r)};
}

void VexEnemyAI::SetWaypoint(rf::Vec3 Pos) {
    SetRandomPosVar(Pos);
    // finalGoal is stored even without an agent; only the destination depends on one.
    if (rf::NavMeshAgent* a = agent.get()) {
        a->setDestination(finalGoal);
    }
}

// Sets the goal and the pace. Without root motion the agent's speed is set along with the
// animation; with root motion only the animation's parameters are, and the agent's speed is left
// alone.
void VexEnemyAI::MoveForward(float speed, rf::Vec3 goal) {
    rf::NavMeshAgent* a = agent.get();
    if (!a) {
        return;
    }
    a->setDestination(goal);
    rf::Animator* animator = enemyAnimator.get();
    const float dt = rf::Time::deltaTime();
    const float cold = rf::clamp01(temperature);
    if (!useRootmotion) {
        if (useTemperature) {
            if (temperature <= 1) {
                // At speed 2 and temperature 0.5 the agent moves at 2.8 * 0.5 = 1.4 and the
                // animation aims for 1. At 0.2 the agent drops to 0.56, but the animation stays at
                // 1 because its factor stops at 0.5.
                a->speed = (speed + kAgentSpeedBoost) * cold;
                if (animator) {
                    animator->setFloat("Speed", rf::clamp(temperature, 0.5f, 1.0f) * speed,
                                       kSpeedDamp, dt);
                }
            }
            if (animator) {
                animator->setFloat("Temperature", cold);
            }
        } else {
            a->speed = speed + kAgentSpeedBoost;
            if (animator) {
                animator->setFloat("Speed", speed, kSpeedDamp, dt);
            }
        }
        return;
    }
    if (animator) {
        animator->setFloat("Speed", speed, kRootMotionSpeedDamp, dt);
        if (useTemperature && temperature <= 1) {
            animator->setFloat("Temperature", rf::clamp(temperature, 0.0f, onFireSpeedFactor));
        }
    }
}

void VexEnemyAI::StopMovement() {
    rf::NavMeshAgent* a = agent.get();
    if (!a) {
        return;
    }
    rf::Animator* animator = enemyAnimator.get();
    if (towerDefenseAI) {
        // A zero attackPos means that no spot has been taken yet. The first call stores the
        // current position and later ones put the enemy back there, so it cannot be pushed away
        // while it attacks.
        if (attackPos == rf::Vec3{}) {
            attackPos = transform().position();
        }
        transform().setPosition(attackPos);
        a->setVelocity({});
        if (animator) {
            animator->setFloat("Speed", 0);
        }
        return;
    }
    a->setVelocity({});
    if (animator) {
        animator->setFloat("Speed", 0, kStopDamp, rf::Time::deltaTime());
    }
}

void VexEnemyAI::LookToTarget(rf::Vec3 target) {
    const rf::Vec3 dir = target - transform().position();
    // A target at the enemy's own position gives no direction to turn to.
    if (dir.length() <= rf::kNormaliseEpsilon) {
        return;
    }
    const rf::Quat wanted = rf::Quat::lookRotation(dir);
    // Each call takes a share of the remaining turn: with rotationSpeed 0.1 and 90 degrees to go,
    // 81 are left. Cold shrinks the share, and at temperature 0 the enemy does not turn at all.
    transform().setRotation(
        rf::Quat::slerp(transform().rotation(), wanted, rotationSpeed * rf::clamp01(temperature)));
}

void VexEnemyAI::ApplyRotation() {
    // Keeps only the turn about the vertical axis, since LookToTarget() also tilts the enemy
    // towards a target at another height.
    transform().setLocalEulerAngles({0, transform().localEulerAngles().y, 0});
    if (rf::NavMeshAgent* a = agent.get()) {
        a->updateRotation = !(useTemperature && temperature < kAgentTurnFrozen);
    }
}

}  // namespace enemies
