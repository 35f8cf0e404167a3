// A mission frame: the shipped "Game" scene with its tallest tower and its enemies fighting, the
// physics, navigation, animation, input and UI systems running as in the game, headless; and the
// same frame drawn at 1280 x 720.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/register_types.h"
#include "mission/game_manager.h"
#include "platform/animation/animation_system.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/scene_library.h"
#include "platform/input/input_system.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/preferences.h"
#include "platform/render/game_window.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"

namespace rf {
namespace {

// An empty folder for the run's preference store.
std::filesystem::path freshDataFolder() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "rotorfall-mission-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The game's engine systems without sound; drawn runs render too.
EngineSystemSet systemsOfRun(bool drawn) {
    using enum EngineSystemKind;
    return drawn ? EngineSystemSet{Physics, Animation, Navigation, Input, Ui, Render}
                 : EngineSystemSet{Physics, Animation, Navigation, Input, Ui};
}

// The running game over the tallest tower: every engine system of the game, the "Game" scene
// loaded with stored "Level" 9, warmed up until the enemies are awake and fighting. With
// `drawn`, the render system draws each frame into an offscreen game window at 1280 x 720.
class TallestTowerRun {
  public:
    explicit TallestTowerRun(bool drawn)
        : data_(freshDataFolder()),
          prefs_(std::make_unique<PreferenceStore>(data_)),
          built_(buildEngine({
              .systems = systemsOfRun(drawn),
              .assets = ROTORFALL_ASSETS_DIR,
              .inputMap = std::string(ROTORFALL_ASSETS_DIR) + "/input/input_map.json",
              .prefs = prefs_.get(),
          })) {
        // The tenth tower (index 9) has the most floors: eight.
        prefs_->setInt("Level", 9);
        app::registerAllTypes();
        if (drawn) {
            window_ = std::make_unique<GameWindow>();
            windowError_ = window_->open(1280, 720, false, false);
            if (!windowError_.empty()) {
                return;
            }
        }
        library_ = std::make_unique<SceneLibrary>(ROTORFALL_ASSETS_DIR, engine_);
        DataReport report;
        library_->loadProjectSettings(report);
        engine_.setSceneSource(library_.get());
        loaded_ = engine_.loadNow("Game");
        // The enemies shoot the idle player: a large life, given once the run has started,
        // keeps the run (and the fight) going for the whole measurement.
        for (int i = 0; loaded_ && i < 240; ++i) {
            frame();
        }
    }
    ~TallestTowerRun() {
        engine_.scene().clearAll();
        engine_.provide<PreferenceStore>(nullptr);
    }

    bool loaded() const { return loaded_; }
    // Why the window did not open; empty when it did or none was asked for.
    const std::string& windowError() const { return windowError_; }
    GameWindow* window() { return window_.get(); }
    Engine& engine() { return engine_; }

    void frame() {
        if (window_) {
            window_->pollEvents();
        }
        engine_.runFrame(1.0f / 60);
        if (window_) {
            window_->present();
            window_->renderer()->finish();
        }
        if (GameManager* run = GameManager::instance.get()) {
            run->life = 1 << 30;
        }
    }

  private:
    std::filesystem::path data_;
    std::unique_ptr<PreferenceStore> prefs_;
    BuiltEngine built_;
    Engine& engine_ = built_.engine();
    std::unique_ptr<GameWindow> window_;
    std::string windowError_;
    std::unique_ptr<SceneLibrary> library_;
    bool loaded_ = false;
};

void BM_MissionFrameTallestTower(benchmark::State& state) {
    TallestTowerRun run(false);
    if (!run.loaded()) {
        state.SkipWithError("the Game scene did not load");
        return;
    }
    state.counters["objects"] = static_cast<double>(run.engine().scene().objects().size());
    state.counters["enemies"] = static_cast<double>(run.engine().scene().countWithTag("Enemy"));
    for (auto _ : state) {
        run.frame();
    }
}
BENCHMARK(BM_MissionFrameTallestTower)->Unit(benchmark::kMicrosecond);

// The same, drawn at 1280 x 720 through an offscreen game window (software GL unless
// SDL_VIDEODRIVER says otherwise): the whole engine frame, swap and GPU included.
void BM_MissionFrameTallestTowerRendered(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setLogPrintLevel(LogLevel::Warning);
    TallestTowerRun run(true);
    if (!run.windowError().empty()) {
        state.SkipWithError(("no GL: " + run.windowError()).c_str());
        return;
    }
    if (!run.loaded()) {
        state.SkipWithError("the Game scene did not load");
        return;
    }
    state.counters["enemies"] = static_cast<double>(run.engine().scene().countWithTag("Enemy"));
    for (auto _ : state) {
        run.frame();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = run.window()->renderer()->stats().meshesDrawn;
    state.SetLabel(std::string(run.window()->window()->videoDriver()));
}
BENCHMARK(BM_MissionFrameTallestTowerRendered)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rf
