/*
 * Classifies a target by probing its components in a fixed order: character fighter, top-down
 * inventory, then enemy AI. The first component found decides and ends the search, so an object
 * carrying several kinds counts as a character before it counts as an enemy.
 */
#include "enemies/target_condition.h"

#include "enemies/vex_enemy_ai.h"
#include "toolkit/fighter.h"
#include "toolkit/top_down_char_inventory.h"

namespace enemies {

TargetCondition targetCondition(const rf::SceneObject& target) {
    using toolkit::VexFighter;
    if (const VexFighter* vitals = toolkit::fighterOf(target, VexFighter::Kind::Character)) {
        return vitals->fighterDead() ? TargetCondition::DeadCharacter
                                     : TargetCondition::AliveCharacter;
    }
    if (const auto* vitals = target.getComponent<toolkit::VexTopDownCharInventory>()) {
        return vitals->isDead ? TargetCondition::DeadCharacter : TargetCondition::AliveCharacter;
    }
    if (const VexEnemyAI* ai = target.getComponent<VexEnemyAI>()) {
        return ai->dead ? TargetCondition::DeadEnemy : TargetCondition::AliveEnemy;
    }
    return TargetCondition::Neither;
}

}  // namespace enemies
