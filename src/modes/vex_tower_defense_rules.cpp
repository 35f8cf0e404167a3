/*
 * Decides a level from two kinds of report, ActorDestroyed and SpawnerCompleted. Each sets its own
 * flag and checks both flags first, so one outcome is settled and one message goes upwards. The
 * spawners must be counted in onStart before their reports arrive, and onFrame acts only after a
 * loss.
 */
#include "modes/vex_tower_defense_rules.h"

#include <vector>

#include "enemies/vex_destroyable_actor.h"
#include "enemies/vex_enemy_spawner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace modes {

void VexTowerDefenseRules::describe(rf::TypeBuilder<VexTowerDefenseRules>& t) {
    using R = VexTowerDefenseRules;
    t.field("target", &R::target).field("lostPanel", &R::lostPanel);
    t.field("actualLostPanel", &R::actualLostPanel).field("spawnersLeft", &R::spawnersLeft);
    t.field("targetDestroyed", &R::targetDestroyed).field("wavesDefeated", &R::wavesDefeated);
    t.op("ActorDestroyed", &R::ActorDestroyed).op("SpawnerCompleted", &R::SpawnerCompleted);
}

void VexTowerDefenseRules::onStart() {
    std::vector<enemies::VexEnemySpawner*> spawners;
    object().getComponentsInChildren(spawners);
    spawnersLeft = static_cast<int32_t>(spawners.size());
}

void VexTowerDefenseRules::ActorDestroyed() {
    // Other destroyables below this object may go off too; only the target decides.
    const enemies::VexDestroyableActor* core = target.get();
    // A target that still stands means the report came from another actor. With no target to ask,
    // the report counts as a loss.
    if (targetDestroyed || wavesDefeated || (core && !core->Destroyed)) {
        return;
    }
    targetDestroyed = true;
    rf::logInfo("The defended target is destroyed");
    if (const rf::SceneObject* panel = lostPanel.get()) {
        actualLostPanel = &rf::instantiate(*panel, rf::Vec3{}, rf::Quat::identity(), &object());
    }
    sendMessageUpwards(rf::messageId("CallEnemiesToStop"));
}

void VexTowerDefenseRules::SpawnerCompleted() {
    spawnersLeft -= 1;
    // With 3 spawners the first two reports leave 2 and 1 and return; the third reaches 0 and
    // wins, unless the target fell earlier.
    if (spawnersLeft > 0 || targetDestroyed || wavesDefeated) {
        return;
    }
    wavesDefeated = true;
    rf::logInfo("Every wave is defeated");
    sendMessageUpwards(rf::messageId("SetLevelComplete"));
}

void VexTowerDefenseRules::onFrame() {
    if (targetDestroyed && rf::Input::getButtonDown("Player1Start")) {
        rf::Engine::get().requestLoad(object().scene().name());
    }
}

}  // namespace modes
