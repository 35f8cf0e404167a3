// Many copies of one template in a scene: the shipped shooting target (a collider, an animator
// and ten parts with meshes) placed 3,000 times, loaded with the systems a mission runs.
// Counters: bytes of heap each copy holds once loaded, and copies placed.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "app/register_types.h"
#include "platform/animation/animation_system.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/json.h"
#include "platform/data/scene_library.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_system.h"

namespace rf {
namespace {

size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

nlohmann::json placements(int count) {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        objects.push_back({{"template", "player/props/ShootingTarget"},
                           {"position", {(i % 60) * 2.0, 0, (i / 60) * 2.0}}});
    }
    return {{"objects", std::move(objects)}};
}

void BM_LoadShootingTargets(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BuiltEngine built = buildEngine({
        .systems = {EngineSystemKind::Physics, EngineSystemKind::Animation,
                    EngineSystemKind::Render},
        .assets = ROTORFALL_ASSETS_DIR,
        .textures = std::string(ROTORFALL_ASSETS_DIR) + "/textures",
    });
    Engine& engine = built.engine();
    app::registerAllTypes();
    SceneLibrary library(ROTORFALL_ASSETS_DIR, engine);
    DataReport report;
    library.loadProjectSettings(report);
    const nlohmann::json doc = placements(count);
    // The template itself is loaded once, outside the measured part.
    library.templateRoot("player/props/ShootingTarget", report);
    size_t heldBytes = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        library.loadDocument(engine.scene(), doc, "targets.json", report);
        engine.runFrame(1.0f / 60);
        state.PauseTiming();
        heldBytes = heapInUse() - before;
        engine.scene().clearForLoad();
        engine.runFrame(1.0f / 60);
        state.ResumeTiming();
    }
    if (!report.ok()) {
        state.SkipWithError(report.errors.front().describe().c_str());
    }
    state.counters["copies"] = count;
    state.counters["bytes_per_copy"] = static_cast<double>(heldBytes) / count;
    state.counters["MB_total"] = static_cast<double>(heldBytes) / (1024 * 1024);
    engine.scene().clearAll();
}
BENCHMARK(BM_LoadShootingTargets)
    ->Arg(300)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
}  // namespace rf
