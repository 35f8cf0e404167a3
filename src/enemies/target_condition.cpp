#include "enemies/target_condition.h"

#include "enemies/type_lookup.h"
#include "enemies/vex_enemy_ai.h"

namespace enemies {

TargetCondition targetCondition(const rf::SceneObject& target) {
    // The vitals belong to the top-down character; they are found by their registered name.
    if (const rf::Component* vitals = componentNamed(target, "VexTopDownCharInventory")) {
        return boolField(*vitals, "isDead", false) ? TargetCondition::DeadCharacter
                                                   : TargetCondition::AliveCharacter;
    }
    if (const VexEnemyAI* ai = target.getComponent<VexEnemyAI>()) {
        return ai->dead ? TargetCondition::DeadEnemy : TargetCondition::AliveEnemy;
    }
    return TargetCondition::Neither;
}

}  // namespace enemies
