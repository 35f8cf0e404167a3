// A frame of the "ToolkitArena" scene without rendering: four top-down characters (joined by
// four virtual gamepads, two of them walking) and 100 toolkit bullets in flight, with the
// physics, animation, input and UI systems running as in the game, headless.
#include <benchmark/benchmark.h>

#include "headless_game.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/data/scene_library.h"
#include "platform/input/input_system.h"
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
    bench::HeadlessGame game("rotorfall-arena-bench");
    Engine& engine = game.engine();
    InputSystem& input = game.input();
    if (!game.load("ToolkitArena", 4)) {
        state.SkipWithError("the ToolkitArena scene did not load");
        return;
    }
    input.queue(InputEvent::gamepadAxis(1, "leftx", 0.6f));
    input.queue(InputEvent::gamepadAxis(2, "lefty", -0.6f));
    for (int i = 0; i < 30; ++i) {
        engine.runFrame(1.0f / 60);
    }
    launchBullets(game.library(), game.report());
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
}
BENCHMARK(BM_ArenaFrameFourCharactersHundredBullets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf
