// A frame of the "ToolkitArena" scene without rendering: four top-down characters (joined by
// four virtual gamepads, two of them walking) and 100 toolkit bullets in flight, with the
// physics, animation, input and UI systems running as in the game, headless.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/register_types.h"
#include "platform/animation/animation_system.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/data/scene_library.h"
#include "platform/input/input_system.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/ui_system.h"
#include "toolkit/top_down_char_inventory.h"
#include "toolkit/vex_bullet.h"

namespace rf {
namespace {

constexpr int kBullets = 100;

// Slow bullets that live for the whole run, criss-crossing the arena above its cover, so that
// every frame moves 100 of them and casts their rays.
void launchBullets(SceneLibrary& library, DataReport& report) {
    SceneObject* bullet = library.templateRoot("toolkit/bullets/RifleBullet", report);
    random::seed(11);
    for (int i = 0; i < kBullets; ++i) {
        const Vec3 at{random::range(-15.0f, 15.0f), 3.5f, random::range(-11.0f, 11.0f)};
        const float heading = random::range(0.0f, 360.0f);
        SceneObject& b = instantiate(*bullet, at, Quat::euler(0, heading, 0));
        auto* shot = b.getComponent<toolkit::VexBullet>();
        shot->usePooling = false;
        shot->timeToLive = 1e9f;
        shot->BulletSpeed = 0.002f;
        shot->fwd = b.transform().forward();
    }
}

void BM_ArenaFrameFourCharactersHundredBullets(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "rotorfall-arena-bench";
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

    SceneLibrary library(ROTORFALL_ASSETS_DIR, engine);
    DataReport report;
    library.loadProjectSettings(report);
    engine.setSceneSource(&library);
    if (!engine.loadNow("ToolkitArena")) {
        state.SkipWithError("the ToolkitArena scene did not load");
        return;
    }
    for (int pad = 0; pad < 4; ++pad) {
        input.queue(InputEvent::gamepadConnected(pad));
    }
    input.queue(InputEvent::gamepadAxis(1, "leftx", 0.6f));
    input.queue(InputEvent::gamepadAxis(2, "lefty", -0.6f));
    for (int i = 0; i < 30; ++i) {
        engine.runFrame(1.0f / 60);
    }
    launchBullets(library, report);
    for (int i = 0; i < 60; ++i) {
        engine.runFrame(1.0f / 60);
    }
    std::vector<toolkit::VexTopDownCharInventory*> characters;
    engine.scene().findComponents(characters);
    std::vector<toolkit::VexBullet*> bullets;
    engine.scene().findComponents(bullets);
    state.counters["characters"] = static_cast<double>(characters.size());
    state.counters["bullets"] = static_cast<double>(bullets.size());
    for (auto _ : state) {
        engine.runFrame(1.0f / 60);
    }

    engine.scene().clearAll();
}
BENCHMARK(BM_ArenaFrameFourCharactersHundredBullets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf
