// How a tower-defense level ends: the defended target falling, or every wave defeated first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../toolkit/character_fixture.h"
#include "enemies/vex_destroyable_actor.h"
#include "enemies/vex_enemy_spawner.h"
#include "modes/modes_types.h"
#include "modes/vex_tower_defense_rules.h"

namespace modes {
namespace {

// Hears what the rules ask of the game setup.
class SetupCalls : public rf::Component {
  public:
    // Kept in the order of arrival, so comparing the whole list also catches a call that came
    // twice or should not have come.
    std::vector<std::string> heard;
    void CallEnemiesToStop() { heard.push_back("CallEnemiesToStop"); }
    void SetLevelComplete() { heard.push_back("SetLevelComplete"); }
    static void describe(rf::TypeBuilder<SetupCalls>& t) {
        t.op("CallEnemiesToStop", &SetupCalls::CallEnemiesToStop);
        t.op("SetLevelComplete", &SetupCalls::SetLevelComplete);
    }
};

// The rules sit on "Defense", below the object that records their calls and above the target, the
// barrel and the spawners. Messages sent upwards from those children therefore pass the rules.
class TowerDefenseRules : public toolkit::test::CharacterTest {
  protected:
    TowerDefenseRules() {
        registerModesTypes();
        // Gives the scene the name that the restart test expects to see loaded again.
        scene().setIdentity("ToolkitArena", 2);
        // The registry outlives a single test while this constructor runs for each one, so the
        // type is added only the first time.
        if (!rf::TypeRegistry::global().find("SetupCalls")) {
            rf::TypeRegistry::global().add<SetupCalls>("SetupCalls");
        }
        rf::SceneObject& setup = scene().createObject("Setup");
        calls = setup.addComponent<SetupCalls>();
        rf::SceneObject& defense = scene().createObject("Defense", &setup);
        rules = defense.addComponent<VexTowerDefenseRules>();
        lost = &scene().createObject("LostPanel");
        lost->setActive(false);
        rules->lostPanel = lost->ref();
        rf::SceneObject& core = scene().createObject("Core", &defense);
        core.setTag("Destroyable");
        target = core.addComponent<enemies::VexDestroyableActor>();
        rules->target = target;
        // Has the same tag and component as the core and differs only in not being the rules'
        // target.
        rf::SceneObject& barrel = scene().createObject("Barrel", &defense);
        barrel.setTag("Destroyable");
        barrel.addComponent<enemies::VexDestroyableActor>();
        for (const char* name : {"Spawner A", "Spawner B"}) {
            auto* s = scene().createObject(name, &defense).addComponent<enemies::VexEnemySpawner>();
            // The spawners produce no enemies of their own; the tests announce their completion
            // through complete().
            s->SpawnerEnabled = false;
            spawners.push_back(s);
        }
        // The rules have counted their spawners by the end of this frame, so tests begin with
        // spawnersLeft at 2.
        frame();
    }

    // Press and release take a frame each, so a second call in the same test is a new press.
    void pressStart() {
        frame({rf::InputEvent::keyDown("Return")});
        frame({rf::InputEvent::keyUp("Return")});
    }
    void complete(enemies::VexEnemySpawner& s) {
        rf::sendMessageUpwards(s.object(), "SpawnerCompleted");
    }

    SetupCalls* calls = nullptr;
    VexTowerDefenseRules* rules = nullptr;
    rf::SceneObject* lost = nullptr;
    enemies::VexDestroyableActor* target = nullptr;
    std::vector<enemies::VexEnemySpawner*> spawners;
};

TEST_F(TowerDefenseRules, TheTargetFallingShowsTheLostPanelStopsTheEnemiesAndOutranksTheWaves) {
    EXPECT_EQ(rules->spawnersLeft, 2);
    // Another destroyable going off decides nothing.
    rf::sendMessageUpwards(*scene().find("Barrel"), "ActorDestroyed");
    EXPECT_FALSE(rules->targetDestroyed);
    target->DestroyActor();
    EXPECT_TRUE(rules->targetDestroyed);
    // Stops the test here if there is no panel, as the next check dereferences it.
    ASSERT_TRUE(rules->actualLostPanel);
    EXPECT_EQ(rules->actualLostPanel->parent(), &rules->object());
    // Both spawners finish after the target has fallen. The level is already lost, so this must
    // neither count as a victory nor add a second call to the setup.
    complete(*spawners[0]);
    complete(*spawners[1]);
    EXPECT_FALSE(rules->wavesDefeated);
    EXPECT_EQ(calls->heard, std::vector<std::string>{"CallEnemiesToStop"});
}

TEST_F(TowerDefenseRules, StartPlaysTheLevelAgainOnlyOnceTheTargetHasFallen) {
    const size_t loads = engine.loadHistory().size();
    pressStart();
    // With the target still standing, the same key must leave the history as it was.
    EXPECT_EQ(engine.loadHistory().size(), loads);
    target->DestroyActor();
    pressStart();
    ASSERT_EQ(engine.loadHistory().size(), loads + 1);
    EXPECT_EQ(engine.loadHistory().back(), "ToolkitArena");
}

TEST_F(TowerDefenseRules, EveryWaveDefeatedWithTheTargetStandingCompletesTheLevel) {
    // One of the two spawners is still to finish, so the setup hears nothing yet.
    complete(*spawners[0]);
    EXPECT_TRUE(calls->heard.empty());
    complete(*spawners[1]);
    EXPECT_TRUE(rules->wavesDefeated);
    // The reverse of the lost case: the waves were beaten first, so the later fall of the target
    // changes nothing and no panel appears.
    target->DestroyActor();
    EXPECT_FALSE(rules->targetDestroyed);
    EXPECT_FALSE(rules->actualLostPanel);
    EXPECT_EQ(calls->heard, std::vector<std::string>{"SetLevelComplete"});
}

}  // namespace
}  // namespace modes
