// A frame of the "ModesSurvival" scene without rendering: four players (joined by four virtual
// gamepads) in wave 5, its enemies out and chasing them past the gate turrets, with the physics,
// animation, navigation, input and UI systems running as in the game, headless.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/register_types.h"
#include "enemies/vex_enemy_ai.h"
#include "modes/vex_game_setup.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/data/scene_library.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preferences.h"

namespace rf {
namespace {

void BM_SurvivalFrameFourPlayersWaveFive(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "rotorfall-survival-bench";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    PreferenceStore prefs(data);

    BuiltEngine built = buildEngine({
        .systems = {EngineSystemKind::Physics, EngineSystemKind::Animation,
                    EngineSystemKind::Navigation, EngineSystemKind::Input, EngineSystemKind::Ui},
        .assets = ROTORFALL_ASSETS_DIR,
        .inputMap = std::string(ROTORFALL_ASSETS_DIR) + "/input/input_map.json",
        .prefs = &prefs,
    });
    Engine& engine = built.engine();
    InputSystem& input = *built.input();
    app::registerAllTypes();
    random::seed(5);

    SceneLibrary library(ROTORFALL_ASSETS_DIR, engine);
    DataReport report;
    library.loadProjectSettings(report);
    engine.setSceneSource(&library);
    if (!engine.loadNow("ModesSurvival")) {
        state.SkipWithError("the ModesSurvival scene did not load");
        return;
    }
    for (int pad = 0; pad < 4; ++pad) {
        input.queue(InputEvent::gamepadConnected(pad));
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

    engine.scene().clearAll();
}
// Ten seconds of game time, so that every run measures the same stretch of wave 5.
BENCHMARK(BM_SurvivalFrameFourPlayersWaveFive)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(5);

}  // namespace
}  // namespace rf
