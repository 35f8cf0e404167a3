// The objectives under a real game setup: the end zone waits for the chain, and a game over
// followed by a reload resumes the chain at the objective that failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_setup_fixture.h"
#include "modes/vex_end_level_zone.h"
#include "modes/vex_objective.h"
#include "modes/vex_objectives_manager.h"
#include "modes/vex_reach_target.h"

namespace modes::test {
namespace {

class ObjectivesInAMatch : public GameSetupTest {
  protected:
    ObjectivesInAMatch() {
        rf::SceneObject& record = scene().createObject("PlayerInfo");
        info = record.addComponent<VexPlayerInfo>();
        join(1);
        chain(*setup);
    }

    // The manager beside the setup and `count` reach objectives below it; the second one fails
    // (an important objective with a one-second limit) unless reached.
    void chain(VexGameSetup& s, int count = 3) {
        s.mode = VexGameSetup::GameMode::SinglePlayer;
        manager = s.object().addComponent<VexObjectivesManager>();
        manager->delayTimer = 0.5f;
        objectives.clear();
        for (int i = 0; i < count; ++i) {
            rf::SceneObject& o =
                scene().createObject("Objective " + std::to_string(i), &s.object());
            auto* objective = o.addComponent<VexObjective>();
            objective->usePlayerCompass = false;
            objective->useTimeLimit = i == 1;
            objective->timeLimit = 1;
            manager->Objectives.push_back(objective);
            objectives.push_back(objective);
        }
    }

    rf::SceneObject& endZone() {
        rf::SceneObject& zone = scene().createObject("End Zone", &setup->object());
        zone.addComponent<VexEndLevelZone>();
        return zone;
    }
    void standInEndZone(rf::SceneObject& zone) {
        zone.getComponent<VexEndLevelZone>()->onTriggerStay(
            *character(0)->getComponent<rf::Collider>());
    }

    VexPlayerInfo* info = nullptr;
    rf::Ref<VexObjectivesManager> manager;
    std::vector<rf::Ref<VexObjective>> objectives;
};

TEST_F(ObjectivesInAMatch, TheEndZoneCompletesTheLevelOnlyOnceEveryObjectiveIsDone) {
    rf::SceneObject& zone = endZone();
    start();
    run(0.6f);
    ASSERT_TRUE(objectives[0]->objectiveActive);
    standInEndZone(zone);
    EXPECT_EQ(setup->stage, VexGameSetup::GameStage::inGame);
    for (int i = 0; i < 3; ++i) {
        objectives[i]->ObjComplete(true);
        run(0.6f);
        standInEndZone(zone);
        EXPECT_EQ(setup->stage == VexGameSetup::GameStage::levelComplete, i == 2) << i;
    }
}

TEST_F(ObjectivesInAMatch, AnEmptyChainNeverOpensTheEndZone) {
    scene().destroyImmediate(setup->object());
    buildLevel();
    chain(*setup, 0);
    rf::SceneObject& zone = endZone();
    start();
    run(2);
    standInEndZone(zone);
    EXPECT_FALSE(manager->allObjectivesClear);
    EXPECT_EQ(setup->stage, VexGameSetup::GameStage::inGame);
}

TEST_F(ObjectivesInAMatch, EachEndedObjectiveRecordsPlayerOnesPositionAsTheContinuePoint) {
    start();
    run(0.6f);
    character(0)->transform().setPosition({4, 0, -6});
    objectives[0]->ObjComplete(true);
    EXPECT_NEAR(info->lastPlayerPosition.x, 4, 0.01f);
    EXPECT_NEAR(info->lastPlayerPosition.z, -6, 0.01f);
}

TEST_F(ObjectivesInAMatch, AfterAFailedObjectiveTheReloadedLevelResumesAtIt) {
    start();
    run(0.6f);
    objectives[0]->ObjComplete(true);
    run(0.6f);
    ASSERT_TRUE(objectives[1]->objectiveActive);
    run(1.2f);  // the second objective's time runs out: game over
    EXPECT_TRUE(info->loadPrevSettings);
    EXPECT_EQ(info->lastObjectiveActive, 1);

    // The reload: the level is built anew around the surviving record.
    scene().destroyImmediate(setup->object());
    buildLevel();
    chain(*setup);
    start();
    run(0.6f);
    EXPECT_EQ(manager->actualObjective, 1);
    EXPECT_TRUE(objectives[1]->objectiveActive);
    EXPECT_FALSE(objectives[0]->objectiveActive);
    EXPECT_FALSE(objectives[0]->object().activeSelf());
}

}  // namespace
}  // namespace modes::test
