// A frame of the "ModesSurvival" scene without rendering: four players (joined by four virtual
// gamepads) in wave 5, its enemies out and chasing them past the gate turrets, with the physics,
// animation, navigation, input and UI systems running as in the game, headless.
#include <benchmark/benchmark.h>

#include "enemies/vex_enemy_ai.h"
#include "headless_game.h"
#include "modes/vex_game_setup.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"

namespace rf {
namespace {

void BM_SurvivalFrameFourPlayersWaveFive(benchmark::State& state) {
    bench::HeadlessGame game("rotorfall-survival-bench");
    Engine& engine = game.engine();
    random::seed(5);
    if (!game.load("ModesSurvival", 4)) {
        state.SkipWithError("the ModesSurvival scene did not load");
        return;
    }
    engine.runFrame(1.0f / 60);
    auto* setup = engine.scene().findComponent<modes::VexGameSetup>();
    if (!setup || setup->actualPlayerCount != 4) {
        state.SkipWithError("four players did not join");
        return;
    }
    // Straight to the pause before wave 5 (the repeated last wave of the set).
    setup->survivalTimer = 60;
    setup->actualWave = 2;
    setup->actualWaveHUD = 4;
    setup->SetSurvivalStage(modes::VexGameSetup::SurvivalStage::WaitingWave);
    setup->interWavesTimer = 1e6f;
    for (int i = 0; i < 150; ++i) {
        engine.runFrame(1.0f / 60);
    }
    std::vector<enemies::VexEnemyAI*> ais;
    engine.scene().findComponents(ais);
    state.counters["wave"] = setup->actualWaveHUD;
    state.counters["enemies"] = static_cast<double>(ais.size());
    state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
    for (auto _ : state) {
        engine.runFrame(1.0f / 60);
    }
    state.counters["enemiesSpawned"] = setup->totalEnemiesSpawned;
    state.counters["endWave"] = setup->actualWaveHUD;
}
// Ten seconds of game time, so that every run measures the same stretch of wave 5.
BENCHMARK(BM_SurvivalFrameFourPlayersWaveFive)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(5);

}  // namespace
}  // namespace rf
