// The mission run: start of a run, the win and loss checks, hits, coins and stored progress.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission/stored_progress.h"
#include "mission/tower_layout.h"
#include "mission_fixture.h"
#include "param_name.h"

namespace mission::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Base for the run tests. The enemy of a guarded run stands on an active floor from the moment the
// tower is cloned, so the count at 2.5 s finds one target and only hits or an explicit GameOver
// can end the run.
class GameManagerTest : public MissionTest {
  protected:
    // A run over one tower of `floors` floors with one enemy, so it neither wins nor loses alone.
    GameManager& guardedRun(int floors = 3) {
        return missionRun({&towerTemplate("Tower", floors, 1)});
    }
};

// The expected heights follow 2.5 * floors - 3.5: 2 floors give 1.5, 3 give 4.0 and 6 give 11.5.
struct HeightCase {
    int floors;
    float height;
    friend void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.floors << " floors"; }
};

class StartHeight : public GameManagerTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(StartHeight, TheHelicopterStartsAboveTheTowerByItsFloorCount) {
    GameManager& run = guardedRun(GetParam().floors);
    engine.runFrame(kFrame);
    EXPECT_EQ(run.towerTemplate()->childCount(), static_cast<size_t>(GetParam().floors));
    const rf::Vec3 at = helicopter->transform().position();
    EXPECT_FLOAT_EQ(at.y, GetParam().height);
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Floors, StartHeight,
                         ::testing::Values(HeightCase{2, 1.5f}, HeightCase{3, 4.0f},
                                           HeightCase{6, 11.5f}),
                         rf::test::PrintedParamName());

TEST_F(GameManagerTest, AStartFromAFreshStoreShowsMissionOneAndBuildsTheFirstTower) {
    GameManager& run =
        missionRun({&towerTemplate("Tower A", 3, 1), &towerTemplate("Tower B", 4, 1)});
    // The run does its start work in this frame, after the fixture has filled its fields; the
    // texts and the tower are checked only afterwards.
    engine.runFrame(kFrame);
    EXPECT_EQ(run.CurrentLevel, 0);
    EXPECT_EQ(run.level->text, "MISSION 1");
    EXPECT_EQ(run.Health->text, "10");
    // The plus sign belongs to the starting text only; after the first kill the text reads "$10".
    EXPECT_EQ(run.CoinText->text, "+$0");
    EXPECT_EQ(run.life, 10);
    EXPECT_FALSE(run.started);
    EXPECT_TRUE(rigObjects[0]->activeSelf());
    EXPECT_FALSE(rigObjects[1]->activeSelf());
    // The clone is a live root with the template's name and floors.
    rf::SceneObject* clone = engine.scene().findRoot("Tower A");
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->activeInHierarchy());
    EXPECT_EQ(clone->childCount(), 3u);
    // Only the tower picked by the level is cloned; the other stays a template.
    EXPECT_EQ(engine.scene().findRoot("Tower B"), nullptr);
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(GameManagerTest, TheStoredLevelAndPlayerPickTheTowerTheRigAndTheMissionNumber) {
    // The stored level counts from 0: 3 picks the fourth tower and shows "MISSION 4". That tower
    // was made with 2 + 3 = 5 floors, hence the start height for 5 below.
    prefs.setInt("Level", 3);
    prefs.setInt("Player", 1);
    std::vector<rf::SceneObject*> towers;
    for (int i = 0; i < 5; ++i) {
        towers.push_back(&towerTemplate("Tower " + std::to_string(i + 1), 2 + i, 1));
    }
    GameManager& run = missionRun(towers);
    engine.runFrame(kFrame);
    EXPECT_EQ(run.level->text, "MISSION 4");
    EXPECT_EQ(run.towerTemplate()->name(), "Tower 4");
    EXPECT_NE(engine.scene().findRoot("Tower 4"), nullptr);
    EXPECT_FLOAT_EQ(helicopter->transform().position().y, helicopterStartHeight(5));
    EXPECT_FALSE(rigObjects[0]->activeSelf());
    EXPECT_TRUE(rigObjects[1]->activeSelf());
}

TEST_F(GameManagerTest, NoEnemyIsCountedBeforeTwoAndAHalfSecondsThenTheEmptyTowerIsWon) {
    GameManager& run = missionRun({&towerTemplate("Tower", 3)});
    // 147 frames, 3 short of the 150 that make 2.5 s; the next 6 frames cross that point.
    runSeconds(2.45f);
    EXPECT_FALSE(run.started);
    EXPECT_THAT(loads(), IsEmpty());
    runSeconds(0.1f);
    EXPECT_THAT(loads(), ElementsAre("GameWin"));
    // The fallback of -1 tells a stored value from a missing key. Level 0 was played, so 1 is
    // stored.
    EXPECT_EQ(prefs.getInt("Level", -1), 1);
}

TEST_F(GameManagerTest, AWinStoresTheLevelPlayedPlusOne) {
    prefs.setInt("Level", 6);
    std::vector<rf::SceneObject*> towers;
    for (int i = 0; i < 8; ++i) {
        towers.push_back(&towerTemplate("Tower " + std::to_string(i + 1), 2));
    }
    missionRun(towers);
    runSeconds(3);
    EXPECT_THAT(loads(), ElementsAre("GameWin"));
    EXPECT_EQ(prefs.getInt("Level", -1), 7);
}

TEST_F(GameManagerTest, EnemiesWokenBeforeTheCountHoldTheWinUntilTheLastGoes) {
    GameManager& run = missionRun({&towerTemplate("Tower", 3, 2)});
    runSeconds(3);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.targets, 2);
    std::vector<rf::SceneObject*> enemies;
    engine.scene().findWithTag("Enemy", enemies);
    ASSERT_EQ(enemies.size(), 2u);
    // The targets are counted afresh from the tag while the run goes on, so losing the tag is
    // enough to lower the number in the next frame.
    enemies[0]->setTag("Untagged");  // a toolkit enemy drops its tag when it dies
    engine.runFrame(kFrame);
    EXPECT_EQ(run.targets, 1);
    EXPECT_THAT(loads(), IsEmpty());
    rf::destroy(*enemies[1]);  // any other enemy counts until it is destroyed
    engine.runFrame(kFrame);
    // The win shows only in the second frame after the destroy call, so the first one must still
    // pass without a load.
    EXPECT_THAT(loads(), IsEmpty());
    engine.runFrame(kFrame);
    EXPECT_THAT(loads(), ElementsAre("GameWin"));
}

TEST_F(GameManagerTest, TenHitsEndTheMissionAndTheNinthSetsTheLastLifeEdge) {
    GameManager& run = guardedRun();
    runSeconds(3);
    // The loop reads the trigger from the animator's runtime, which has to exist first.
    ASSERT_NE(run.DamageVFX->runtime(), nullptr);
    // Score changes life, text and animator parameters at once, so they are checked before the
    // frame is run; the frame may use up the "Hit" trigger, and the next round has to see it set
    // again. "Die" goes on at hit 9, when one life is left.
    for (int hit = 1; hit <= 9; ++hit) {
        run.Score();
        EXPECT_EQ(run.life, 10 - hit);
        EXPECT_EQ(run.Health->text, std::to_string(10 - hit));
        EXPECT_EQ(run.DamageVFX->getBool("Die"), hit == 9) << "after hit " << hit;
        EXPECT_TRUE(run.DamageVFX->runtime()->isTriggerSet("Hit")) << "after hit " << hit;
        engine.runFrame(kFrame);
    }
    EXPECT_THAT(loads(), IsEmpty());
    // The tenth hit only brings life to 0; the scene is asked for by the run's own check in the
    // next frame.
    run.Score();
    EXPECT_EQ(run.Health->text, "0");
    engine.runFrame(kFrame);
    EXPECT_THAT(loads(), ElementsAre("GameOver"));
    EXPECT_EQ(prefs.getInt("Level", -1), -1);
}

TEST_F(GameManagerTest, TwoHitsInOneFrameAtTheLastLifeStillEndIt) {
    GameManager& run = guardedRun();
    runSeconds(3);
    // Nine hits without a frame between them leave life at 1.
    for (int i = 0; i < 9; ++i) {
        run.Score();
    }
    engine.runFrame(kFrame);
    EXPECT_THAT(loads(), IsEmpty());
    run.Score();
    run.Score();
    // Life goes 1, 0, -1 before the run looks at it, so the loss check has to accept values below
    // zero and not just zero itself.
    EXPECT_EQ(run.life, -1);
    engine.runFrame(kFrame);
    EXPECT_THAT(loads(), ElementsAre("GameOver"));
}

TEST_F(GameManagerTest, HitsDuringTheStartDelayCountAndLoseAtTheFirstRunningFrame) {
    GameManager& run = guardedRun();
    runSeconds(1);
    for (int i = 0; i < 10; ++i) {
        run.Score();
    }
    // 60 + 84 frames make 2.4 s: life has been 0 for a while, yet the loss waits until the run has
    // started. The 12 frames that follow reach 2.6 s.
    runSeconds(1.4f);
    EXPECT_THAT(loads(), IsEmpty());
    runSeconds(0.2f);
    EXPECT_THAT(loads(), ElementsAre("GameOver"));
}

TEST_F(GameManagerTest, KillsPayTenCoinsToTheRunAndAtOnceToTheStoredTotalEvenInALoss) {
    // The stored total grows with each kill, 35 to 45 to 55, while the run's own coins start from
    // 0.
    prefs.setInt("COINS", 35);
    GameManager& run = guardedRun();
    engine.runFrame(kFrame);
    EXPECT_EQ(run.CoinText->text, "+$0");
    run.AddMoney();
    EXPECT_EQ(run.CoinText->text, "$10");
    EXPECT_EQ(prefs.getInt("COINS", 0), 45);
    run.AddMoney();
    EXPECT_EQ(run.CoinText->text, "$20");
    EXPECT_EQ(run.coins, 20);
    EXPECT_EQ(prefs.getInt("COINS", 0), 55);
    run.GameOver();
    engine.runFrame(kFrame);
    EXPECT_THAT(loads(), ElementsAre("GameOver"));
    EXPECT_EQ(prefs.getInt("COINS", 0), 55);
}

TEST_F(GameManagerTest, AHugeStoredCoinTotalIsHeldAtTheLargestValue) {
    // Only 7 below the largest 32-bit value, so a kill's 10 coins would overflow by 3 if simply
    // added.
    prefs.setInt("COINS", 2147483640);
    GameManager& run = guardedRun();
    engine.runFrame(kFrame);
    run.AddMoney();
    EXPECT_EQ(prefs.getInt("COINS", 0), 2147483647);
}

TEST_F(GameManagerTest, GameOverFromOutsideLoadsTheLossSceneAlsoDuringTheDelay) {
    GameManager& run = guardedRun();
    engine.runFrame(kFrame);
    // Calls the method by name, one frame into the run and so long before the 2.5 s delay is over.
    sendMessage(run.object(), "GameOver");
    engine.runFrame(kFrame);
    EXPECT_THAT(loads(), ElementsAre("GameOver"));
}

TEST_F(GameManagerTest, WhenWinAndLossMeetInOneFrameTheLossAloneLoadsAndNothingIsStored) {
    GameManager& run = missionRun({&towerTemplate("Tower", 3)});
    // Stops at 2.4 s so that the first running frame finds both conditions at once: no enemies in
    // the tower and life at 0.
    runSeconds(2.4f);
    for (int i = 0; i < 10; ++i) {
        run.Score();
    }
    runSeconds(0.2f);
    EXPECT_THAT(loads(), ElementsAre("GameOver"));
    EXPECT_EQ(prefs.getInt("Level", -1), -1);  // a failed mission never advances the level
}

TEST_F(GameManagerTest, TheFirstRunIsTheInstanceAndASecondOneRemovesItsObject) {
    GameManager& first = guardedRun();
    rf::SceneObject& other = engine.scene().createObject("Second run");
    other.addComponent<GameManager>();
    // Checked before any frame is run: adding the second component must not take over the
    // instance, even for a moment.
    EXPECT_EQ(GameManager::instance.get(), &first);
    engine.runFrame(kFrame);
    EXPECT_EQ(GameManager::instance.get(), &first);
    EXPECT_EQ(engine.scene().find("Second run"), nullptr);
    // One tower only: the second run built nothing.
    std::vector<rf::SceneObject*> enemies;
    engine.scene().findWithTag("Enemy", enemies);
    EXPECT_EQ(enemies.size(), 1u);
    // Clearing the scene must also empty the instance, so that a run in the next scene can become
    // the instance in its turn.
    engine.scene().clearForLoad();
    EXPECT_FALSE(GameManager::instance);
}

// One stored value outside its range and the choice expected for it. The other key stays unset and
// reads its default.
struct StoredCase {
    const char* key;
    int32_t stored;
    const char* tower;  // the tower built
    const char* text;   // the mission text
    int rig;            // the rig activated
    const char* warning;
    friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.key << " " << c.stored; }
};

class OutOfRange : public GameManagerTest, public ::testing::WithParamInterface<StoredCase> {};

// Three towers, two rigs.
TEST_P(OutOfRange, StoredValuesOutsideTheArraysFollowTheDocumentedChoiceWithAWarning) {
    const StoredCase& c = GetParam();
    prefs.setInt(c.key, c.stored);
    GameManager& run = missionRun({&towerTemplate("Tower 1", 2, 1), &towerTemplate("Tower 2", 3, 1),
                                   &towerTemplate("Tower 3", 4, 1)});
    engine.runFrame(kFrame);
    EXPECT_EQ(run.towerTemplate()->name(), c.tower);
    EXPECT_EQ(run.level->text, c.text);
    EXPECT_TRUE(rigObjects[c.rig]->activeSelf());
    // Works because there are exactly two rigs: 1 - rig is the other one.
    EXPECT_FALSE(rigObjects[1 - c.rig]->activeSelf());
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr(c.warning)));
}

// Levels past the end wrap around the three towers while the mission number goes on: 3 % 3 = 0
// gives Tower 1, 10 % 3 = 1 gives Tower 2, and so does 2147483647. The number for that last level,
// 2147483648, no longer fits 32 bits. A negative level plays as 0, and a bad player index falls
// back to rig 0.
INSTANTIATE_TEST_SUITE_P(
    Stored, OutOfRange,
    ::testing::Values(StoredCase{"Level", 3, "Tower 1", "MISSION 4", 0, "past the last"},
                      StoredCase{"Level", 10, "Tower 2", "MISSION 11", 0, "past the last"},
                      StoredCase{"Level", 2147483647, "Tower 2", "MISSION 2147483648", 0,
                                 "past the last"},
                      StoredCase{"Level", -4, "Tower 1", "MISSION 1", 0, "negative"},
                      StoredCase{"Player", 2, "Tower 1", "MISSION 1", 0, "player rigs"},
                      StoredCase{"Player", -1, "Tower 1", "MISSION 1", 0, "player rigs"}),
    rf::test::PrintedParamName());

TEST_F(GameManagerTest, AWinAfterTheLastTowerKeepsCountingUp) {
    // With two towers, level 2 wraps back to Tower 1. The win must store 3, from the level itself
    // and not from the wrapped index, or progress would fall back to 1.
    prefs.setInt("Level", 2);
    missionRun({&towerTemplate("Tower 1", 2), &towerTemplate("Tower 2", 2)});
    runSeconds(3);
    EXPECT_THAT(loads(), ElementsAre("GameWin"));
    EXPECT_EQ(prefs.getInt("Level", -1), 3);
}

// Adding one here would overflow, so the stored level stays where it is.
TEST_F(GameManagerTest, AWinAtTheLargestStoredLevelDoesNotOverflow) {
    prefs.setInt("Level", 2147483647);
    missionRun({&towerTemplate("Tower 1", 2)});
    runSeconds(3);
    EXPECT_EQ(prefs.getInt("Level", -1), 2147483647);
}

TEST_F(GameManagerTest, WithoutAPreferenceStoreTheRunPlaysMissionOneAndKeepsNothing) {
    // Has to come before the run's first frame, in which the preferences are read.
    engine.provide<rf::PreferenceStore>(nullptr);
    GameManager& run = missionRun({&towerTemplate("Tower", 2)});
    engine.runFrame(kFrame);
    EXPECT_EQ(run.level->text, "MISSION 1");
    runSeconds(3);  // the win stores nothing, and the scene it loads replaces the run
    EXPECT_THAT(loads(), ElementsAre("GameWin"));
    // In order: the read at the start, then the win that could not be stored.
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("reads its defaults"), HasSubstr("not kept")));
}

TEST_F(GameManagerTest, ARunWithoutTowersSaysSoAndNeverWins) {
    GameManager& run = missionRun({});
    runSeconds(3);
    // Without a tower there are no enemies either, which would otherwise look like a win; the run
    // therefore never starts, even after 3 s.
    EXPECT_FALSE(run.started);
    EXPECT_THAT(loads(), IsEmpty());
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("no tower templates")));
}

}  // namespace
}  // namespace mission::test
