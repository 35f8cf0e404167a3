// Survival: the clock and wave label, spawn pauses, the pause between waves, repeats of the last
// waves, deaths beyond a wave's count, and a level with no wave set or no spawner.
#include <gmock/gmock.h>

#include "enemies/vex_enemy_spawner.h"
#include "game_setup_fixture.h"
#include "modes/vex_survival_waves.h"
#include "platform/core/message.h"

namespace modes::test {
namespace {

using Stage = VexGameSetup::SurvivalStage;

// A test first adds its waves with wave(), then either plays the level through start() and run()
// or steps the choice of wave by calling SetSurvivalWave() itself. What happened is read back from
// the setup's fields, its two labels and the enemies under the spawners.
class Survival : public GameSetupTest {
  protected:
    // The enemy and the wave set are made among the engine's templates, while the two spawners
    // stand in the scene at x = 0 and x = 10. The level is not started here, so a test can still
    // add waves or take the wave set or the spawners away.
    Survival() {
        rf::SceneObject& grunt = engine.templates().createObject("Grunt");
        enemy = grunt.ref();
        rf::SceneObject& set = engine.templates().createObject("Waves");
        waves = set.addComponent<VexSurvivalWavesSetup>();
        for (int i = 0; i < 2; ++i) {
            rf::SceneObject& o = scene().createObject("Spawner " + std::to_string(i));
            o.transform().setPosition({i * 10.0f, 0, 20});
            spawners.push_back(o.addComponent<enemies::VexEnemySpawner>());
        }
        setup->mode = VexGameSetup::GameMode::Survival;
        setup->survivalSetup = waves;
        setup->enemySpawners = {spawners[0], spawners[1]};
        setup->HUDSurvivalTimer = &label("Clock");
        setup->HUDSurvivalActualWave = &label("Wave");
        join(1);
    }
    // A wave of `count` enemies with a fixed spawn pause.
    void wave(int count, float pause) {
        // The number keeps counting when a test clears the wave list, so names never repeat within
        // a test: the repeat test makes "Wave 0" to "Wave 2" for its first case and "Wave 3" to
        // "Wave 6" for its second.
        rf::SceneObject& o =
            engine.templates().createObject("Wave " + std::to_string(waveIndex_++));
        auto* w = o.addComponent<VexSurvivalWave>();
        w->Enemies = {enemy};
        w->enemiesCount = count;
        // The same value at both ends leaves no spread, so a test can work out when each spawn is
        // due.
        w->timeBetweenSpawn = {pause, pause};
        waves->waves.push_back(w);
    }
    // Returns a list of its own rather than a view of the children, so killAll() can destroy
    // enemies while walking it.
    std::vector<rf::SceneObject*> spawned() const {
        std::vector<rf::SceneObject*> all;
        for (enemies::VexEnemySpawner* s : spawners) {
            if (!s->EnemyParent) {
                continue;
            }
            for (rf::SceneObject* c : s->EnemyParent->children()) {
                // An object waiting to be destroyed may still be listed as a child, but no longer
                // counts as living.
                if (!c->destroyRequested()) {
                    all.push_back(c);
                }
            }
        }
        return all;
    }
    // Every living enemy reports its death upwards, as a dying enemy does.
    void killAll() {
        for (rf::SceneObject* e : spawned()) {
            // The message climbs from the enemy through its parents, so it has to go out before
            // the enemy is destroyed.
            rf::sendMessageUpwards(*e, "EnemyDead");
            rf::destroy(*e);
        }
        frame();
    }
    void expectNothingEverSpawns() {
        start();
        // Eight seconds is well past the five after which a first wave would begin, so a stage
        // still at Start means blocked, not merely early.
        run(8);
        EXPECT_EQ(setup->survivalStage, Stage::Start);
        EXPECT_EQ(clock(), "");
        EXPECT_EQ(waveLabel(), "");
        EXPECT_TRUE(spawned().empty());
    }
    const std::string& waveLabel() const { return setup->HUDSurvivalActualWave->text; }
    const std::string& clock() const { return setup->HUDSurvivalTimer->text; }

    rf::ObjectRef enemy;
    VexSurvivalWavesSetup* waves = nullptr;
    std::vector<enemies::VexEnemySpawner*> spawners;

  private:
    int waveIndex_ = 0;
};

TEST_F(Survival, TheFirstWaveStartsAfterFiveSecondsAndTheClockRuns) {
    wave(10, 0);
    start();
    for (enemies::VexEnemySpawner* s : spawners) {
        // The fixture created the spawners without a parent, so this one was given to them during
        // the start.
        EXPECT_EQ(s->object().parent(), &setup->object());
        EXPECT_FALSE(s->SpawnerEnabled);
        EXPECT_TRUE(s->SearchPlayerAfterSpawn);
    }
    // 4.9 s and then 5.1 s bracket the five-second wait from both sides.
    run(4.9f);
    EXPECT_EQ(setup->survivalStage, Stage::Start);
    EXPECT_EQ(waveLabel(), "");
    EXPECT_EQ(clock(), "");
    run(0.2f);
    EXPECT_EQ(setup->survivalStage, Stage::InWave);
    EXPECT_EQ(waveLabel(), "Wave 1");
    // The clock counts from the start of the level and not of the wave: 5.1 s reads 00:05, and
    // 65.1 s reads 01:05.
    EXPECT_EQ(clock(), "00:05");
    run(60);
    EXPECT_EQ(clock(), "01:05");
}

TEST_F(Survival, AFixedPauseSpacesTheSpawnsAndTheTimerCarriesIntoTheNextWave) {
    wave(3, 2);
    wave(3, 2);
    waves->timeBetweenWaves = 1;
    start();
    run(5.0f);  // the wave has just begun
    // Added up, the checks fall 1.9, 2.1, 3.9, 4.2, 6.2 and 12.2 s into the wave, around spawns
    // due at 2, 4 and 6 s. The last one shows that a wave of three stays at three.
    const struct {
        float after;
        size_t out;
    } steps[] = {{1.9f, 0}, {0.2f, 1}, {1.8f, 1}, {0.3f, 2}, {2.0f, 3}, {6.0f, 3}};
    for (const auto& s : steps) {
        run(s.after);
        EXPECT_EQ(spawned().size(), s.out) << setup->actualWaveTimer;
    }
    EXPECT_EQ(setup->totalEnemiesSpawned, 3);
    // The spawn timer ran 6 s past the last spawn, so wave 2 spawns as soon as it starts.
    killAll();
    EXPECT_EQ(setup->survivalStage, Stage::WaitingWave);
    run(1.05f);
    EXPECT_EQ(waveLabel(), "Wave 2");
    EXPECT_EQ(spawned().size(), 1u);
}

TEST_F(Survival, TheLastDeathOfAWaveClearsTheLabelForThePauseAndExtraDeathsDoNotEndItTwice) {
    wave(2, 0);
    wave(2, 0);
    start();
    run(5.1f);
    ASSERT_EQ(spawned().size(), 2u);
    killAll();
    EXPECT_EQ(setup->survivalStage, Stage::WaitingWave);
    EXPECT_EQ(waveLabel(), "");
    run(3);
    // Sent straight to the setup, because killAll() has left no enemy to report it. The count then
    // stands at 3 for a wave of 2.
    rf::sendMessage(setup->object(), "EnemyDead");  // a straggler of the last wave
    EXPECT_EQ(setup->waveEnemiesDeath, 3);
    EXPECT_GT(setup->interWavesTimer, 2.9f);  // the pause was not restarted
    run(2.1f);
    EXPECT_EQ(setup->survivalStage, Stage::InWave);
    EXPECT_EQ(waveLabel(), "Wave 2");
    EXPECT_EQ(setup->waveEnemiesDeath, 0);
    EXPECT_EQ(setup->waveEnemiesSpawned, 2);  // a pause of 0 spawns one a frame
    EXPECT_EQ(setup->totalEnemiesSpawned, 4);
}

TEST_F(Survival, AfterTheLastWaveTheLastOnesRepeatWhileTheNumberCountsOn) {
    // Each order lists the indices expected from successive calls. With 4 waves and a repeat of 2,
    // waves 2 and 3 take turns once the set has been played through.
    struct Case {
        int waves;
        int repeat;
        std::vector<int> order;
    } cases[] = {
        {3, 1, {0, 1, 2, 2, 2}},
        {4, 2, {0, 1, 2, 3, 2, 3, 2}},
        {2, 9, {0, 1, 0, 1}},  // more repeats than waves: the whole set repeats
        {2, 0, {0, 1, 1, 1}},  // none: taken as one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.waves) + " waves, repeat " + std::to_string(c.repeat));
        waves->waves.clear();
        for (int i = 0; i < c.waves; ++i) {
            wave(1, 0);
        }
        waves->repeatLastWaves = c.repeat;
        // Starting from -1 makes the first call land on wave 0. The displayed number has its own
        // counter, so the seventh call of the second case picks wave 2 but shows 7.
        setup->actualWave = -1;
        setup->actualWaveHUD = 0;
        for (size_t i = 0; i < c.order.size(); ++i) {
            setup->SetSurvivalWave();
            EXPECT_EQ(setup->actualWave, c.order[i]);
            EXPECT_EQ(setup->actualWaveHUD, static_cast<int>(i) + 1);
        }
    }
}

TEST_F(Survival, WithoutAWaveSetNothingEverSpawnsAndTheClockStaysBlank) {
    wave(5, 0);
    // The wave added above still exists, but the setup can no longer reach it.
    setup->survivalSetup = nullptr;
    expectNothingEverSpawns();
}

TEST_F(Survival, WithoutASpawnerNothingEverSpawnsAndTheClockStaysBlank) {
    wave(5, 0);
    setup->enemySpawners.clear();
    expectNothingEverSpawns();
}

}  // namespace
}  // namespace modes::test
