// VexEnemyAI's senses: sight with the combat decision it makes, hearing, and the debug text.
#include <cmath>
#include <string>

#include "combat/combat_contract.h"
#include "enemies/target_condition.h"
#include "enemies/vex_enemy_ai.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace enemies {
namespace {

using State = VexEnemyAI::AIState;

// The state an enemy takes from sight of a living or dead target (the table of the sight
// decision); `fallback` for a dead target, `unchanged` when the target has no fighter component.
State stateFromSight(bool friendly, TargetCondition target, bool attackRange, State current,
                     bool& searchAgain) {
    searchAgain = false;
    // Callers ask only about targets within aimingDistance, so anything outside attack range is
    // aimed at.
    const State engage = attackRange ? State::Attacking : State::AimingPlayer;
    if (friendly) {
        if (target == TargetCondition::AliveEnemy) {
            return engage;
        }
        if (target == TargetCondition::DeadEnemy) {
            searchAgain = true;
            return State::FriendlyFollow;
        }
        // Players and objects without a fighter component are no targets for a friendly AI, so its
        // state stays as it was.
        return current;
    }
    switch (target) {
        case TargetCondition::AliveCharacter:
        case TargetCondition::AliveEnemy:
            return engage;
        case TargetCondition::DeadCharacter:
        case TargetCondition::DeadEnemy:
            searchAgain = true;
            return State::Patrol;
        case TargetCondition::Neither:
            // Between attackDistance and aimingDistance such a target sends the enemy back to
            // patrol; closer in, the state is kept.
            return attackRange ? current : State::Patrol;
    }
    return current;
}

// Whole number nearest to v, halves to even, as text.
std::string rounded(float v) {
    // 2.5 becomes "2" and 3.5 becomes "4" under the default rounding mode.
    return std::to_string(static_cast<long long>(std::nearbyint(v)));
}

}  // namespace

// Sets the point from which distances, view angles and sight rays are measured. SetState() calls
// it before any of them for a living enemy.
void VexEnemyAI::refreshSensor() {
    if (const rf::SceneObject* eyes = eyesAndEarTransform.get()) {
        actualSensorPos = eyes->transform().position();
    } else {
        actualSensorPos = transform().position() + rf::Vec3{0, kHeadHeight, 0};
    }
}

// Turns the angle, the ray and the distance into a state. A target outside the view angle gets no
// ray, and the enemy goes back to checking a sound or patrolling. For one inside it, the ray
// decides on visibility and the distance picks chasing, aiming or attacking.
void VexEnemyAI::CheckPlayerVisibility(float actualLookAngle) {
    const rf::SceneObject* target = playerTransform.get();
    if (!target) {
        return;
    }
    const rf::Vec3 dir = headPoint(*target) - actualSensorPos;
    if (rf::angleBetween(dir, transform().forward()) < actualLookAngle && !doNotAttackPlayer &&
        !dead) {
        const float now = rf::Time::time();
        // playerLastTimeSeen holds the time from which the next ray is allowed, not the last
        // sighting. Between rays the previous playerIsVisible is used.
        if (now >= playerLastTimeSeen) {
            PlayerVisibilityRay(dir);
            playerLastTimeSeen = now + kSightRayInterval;
        }
        // The ray has already chosen the state for a hidden target, so nothing below may overwrite
        // it.
        if (!playerIsVisible) {
            return;
        }
        // The ray may have dropped the target (a friendly AI's target search).
        target = playerTransform.get();
        if (!target) {
            return;
        }
        const float d = rf::distance(actualSensorPos, headPoint(*target));
        playerActualDistance = d;
        // With aimingDistance 10 and attackDistance 5, a target at 12 is chased, one at 8 is aimed
        // at and one at 4 is attacked.
        if (d > aimingDistance) {
            actualState = AIState::ChasingPlayer;
            setAiming(false);
            return;
        }
        bool searchAgain = false;
        const AIState next = stateFromSight(friendlyAI, targetCondition(*target),
                                            d <= attackDistance, actualState, searchAgain);
        // A dead target starts a new search, but the state stored next is still the one chosen
        // from the old target.
        if (searchAgain) {
            FindPlayers();
        }
        actualState = next;
        setAiming(true);
        return;
    }
    actualState = actualAlarmedTimer > 0 ? AIState::CheckingSound : AIState::Patrol;
    setAiming(false);
}

// Judges by the first object struck, so anything in the sight mask that stands in between hides
// the target. A ray that strikes nothing within awarnessDistance leaves the last result and the
// state alone.
void VexEnemyAI::PlayerVisibilityRay(rf::Vec3 targetDir) {
    rf::RaycastHit hit;
    if (!rf::Physics::raycast(actualSensorPos, targetDir, hit, awarnessDistance,
                              combat::layers::kSightMask)) {
        return;
    }
    const rf::SceneObject* struck = hit.object.get();
    bool visible = false;
    if (!friendlyAI) {
        visible = struck && (struck->compareTag(combat::tags::kPlayer) ||
                             struck->compareTag(combat::tags::kAIPlayer));
        if (!visible) {
            playerIsVisible = false;
            actualState = AIState::Patrol;
            return;
        }
    } else {
        const VexEnemyAI* other = struck ? struck->getComponent<VexEnemyAI>() : nullptr;
        // The tag alone is enough for an object without VexEnemyAI; one that has it must also be
        // alive.
        visible = struck && struck->compareTag(combat::tags::kEnemy) && !(other && other->dead);
        if (!visible) {
            playerIsVisible = false;
            actualState = AIState::FriendlyFollow;
            return;
        }
    }
    playerIsVisible = true;
    // Seeing the target ends the alarm, so SetState() stops choosing CheckingSound. Clearing
    // newtAlarm makes the next noise count as a fresh one.
    actualAlarmedTimer = 0;
    newtAlarm = 0;
}

// Sends the enemy to a noise if the navigation mesh can reach it. The goal is set on the agent
// first and the old one put back when the noise turns out to be unreachable. Friendly,
// tower-defense, dead and non-attacking enemies ignore noises.
void VexEnemyAI::CheckPlayerNoise(rf::Vec3 noisePos) {
    if (doNotAttackPlayer || dead || towerDefenseAI || friendlyAI) {
        return;
    }
    rf::NavMeshAgent* a = agent.get();
    if (!a) {
        return;
    }
    // Saved before SetWaypoint(), which overwrites the agent's destination.
    const rf::Vec3 previous = a->destination();
    const bool hadPath = a->hasPath();
    // This goal is scattered at random around the noise. The exact position replaces it at the
    // end, once the alarm is accepted.
    SetWaypoint(noisePos);
    // Only the path's status is used, so a two-corner buffer is enough.
    rf::Vec3 corners[2];
    const bool reachable =
        a->calculatePath(noisePos, corners, 2).status != rf::NavPathStatus::Invalid;
    if (a->remainingDistance() == 0 || !reachable) {
        if (hadPath) {
            a->setDestination(previous);
        } else {
            a->resetPath();
        }
        return;
    }
    const float now = rf::Time::time();
    // A fresh alarm needs the Patrol state and plays the alert. A noise within kAlarmRefractory
    // seconds of the last accepted one skips both and just renews the position and the timer. Each
    // accepted noise moves that window on.
    if (newtAlarm == 0 || now >= newtAlarm + kAlarmRefractory) {
        if (actualState != AIState::Patrol) {
            return;
        }
        if (rf::Animator* animator = enemyAnimator.get()) {
            animator->setTrigger("Alert");
        }
    }
    lastNoisePos = noisePos;
    newtAlarm = now;
    actualAlarmedTimer = alarmedTimer;
    a->setDestination(noisePos);
}

void VexEnemyAI::UpdateInput() {
    // "EnemyDebug" is bound to F1 in the shipped input map.
    if (rf::Input::getButtonUp("EnemyDebug")) {
        SwitchDebug();
    }
}

void VexEnemyAI::SwitchDebug() {
    DebugOn = !DebugOn;
    if (rf::TextMesh* text = DebugText.get()) {
        text->setEnabled(DebugOn);
    }
}

void VexEnemyAI::SetDebug() {
    rf::TextMesh* text = DebugText.get();
    if (!text || !DebugOn) {
        return;
    }
    // Indexed by the enum's value, so the order must follow AIState. A state added without a name
    // here is shown as its number.
    static constexpr const char* kNames[] = {"Patrol",       "Wander",           "ChasingPlayer",
                                             "AimingPlayer", "Attacking",        "CheckingSound",
                                             "Dead",         "TowerDefensePath", "FriendlyFollow"};
    const auto index = static_cast<size_t>(actualState);
    std::string s = index < std::size(kNames) ? kNames[index] : std::to_string(int(actualState));
    s += "\nAlarmed= " + rounded(actualAlarmedTimer);
    s += "\nForgetPlayer= " + rounded(actualforgetPlayerTimer);
    if (friendlyAI) {
        if (const rf::SceneObject* target = playerTransform.get()) {
            s += "\nEnemyDistance= " +
                 rounded(rf::distance(transform().position(), target->transform().position()));
            s += "\nactualEnemy= " + target->name();
            s += std::string("\nCanAttack= ") + (canAttack ? "True" : "False");
        } else {
            s += "\nFriendDistance= " + std::to_string(closestFriendDistance);
        }
    }
    text->text = s;
    switch (actualState) {
        case AIState::Patrol:
        case AIState::FriendlyFollow:
            text->color = rf::Color::white();
            break;
        case AIState::ChasingPlayer:
            text->color = rf::Color::green() * 3;
            break;
        case AIState::AimingPlayer:
            text->color = rf::Color::yellow() * 2;
            break;
        case AIState::Attacking:
            text->color = rf::Color::red() * 2;
            break;
        case AIState::CheckingSound:
            text->color = rf::Color::cyan();
            break;
        case AIState::Dead:
            text->color = rf::Color::grey();
            break;
        default:
            break;
    }
}

}  // namespace enemies
