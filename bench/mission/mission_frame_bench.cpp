// A mission frame without rendering: the shipped "Game" scene with its tallest tower, the
// physics, navigation, animation, input and UI systems running as in the game, headless.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/register_types.h"
#include "platform/animation/animation_system.h"
#include "platform/core/engine.h"
#include "platform/data/scene_library.h"
#include "platform/input/input_system.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/ui_system.h"

namespace rf {
namespace {

void BM_MissionFrameTallestTower(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "rotorfall-mission-bench";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    PreferenceStore prefs(data);
    installPreferences(&prefs);
    // The tenth tower (index 9) has the most floors: eight.
    prefs.setInt("Level", 9);

    Engine engine;
    app::registerAllTypes();
    PhysicsSystem physics;
    engine.addSystem(physics);
    AnimationSystem animation(ROTORFALL_ASSETS_DIR);
    engine.addSystem(animation);
    NavigationSystem navigation;
    engine.addSystem(navigation);
    InputSystem input;
    UiSystem ui;
    engine.addSystem(input);
    engine.addSystem(ui);
    input.setPointerDispatcher(&ui);

    SceneLibrary library(ROTORFALL_ASSETS_DIR, engine);
    DataReport report;
    library.loadProjectSettings(report);
    engine.setSceneSource(&library);
    if (!engine.loadNow("Game")) {
        state.SkipWithError("the Game scene did not load");
        return;
    }
    // The towers hold no enemies yet: one stand-in keeps the mission from being won.
    engine.scene().createObject("Stand-in enemy").setTag("Enemy");
    for (int i = 0; i < 240; ++i) {
        engine.runFrame(1.0f / 60);
    }
    state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
    for (auto _ : state) {
        engine.runFrame(1.0f / 60);
    }

    engine.scene().clearAll();
    installPreferences(nullptr);
}
BENCHMARK(BM_MissionFrameTallestTower)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf
