// What a target of an enemy is, as the enemy's sight decision needs it: a top-down character
// (alive or dead, by its vitals' isDead), an enemy AI (alive or dead), or neither. Only the first
// two kinds are ever aimed at or attacked.
#pragma once

#include "platform/core/scene_object.h"

namespace enemies {

enum class TargetCondition { AliveCharacter, DeadCharacter, AliveEnemy, DeadEnemy, Neither };

TargetCondition targetCondition(const rf::SceneObject& target);

inline bool isDeadTarget(TargetCondition c) {
    return c == TargetCondition::DeadCharacter || c == TargetCondition::DeadEnemy;
}

}  // namespace enemies
