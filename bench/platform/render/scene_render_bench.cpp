// Frame rate of a stress scene made of components: 2,000 lit cubes (MeshRenderer on scene
// objects, each turning), a camera, the sun and two point lights, drawn by the render system
// through an offscreen game window at 1280 x 720 — the whole engine frame, swap and GPU included.
// Beside it, the CPU time of building that frame from the components without drawing it. Uses
// SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/game_window.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_registration.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace rf {
namespace {

// Builds one stress scene out of components and times it in two ways. The first benchmark turns
// the cubes, runs an engine frame, presents it and waits for the GPU; the second turns them and
// only fills a frame description, with no window. Each builds its own engine, turns the cubes
// through the transform pointers the scene builder returns, and clears the scene at the end, after
// which those pointers must not be used.
constexpr int kW = 1280, kH = 720;
constexpr int kCubes = 2000;

// The scene of the stress test, in the live scene of `engine`.
std::vector<Transform*> buildStressScene(Engine& engine) {
    Scene& scene = engine.scene();
    SceneObject& cameraObject = scene.createObject("Camera");
    cameraObject.transform().setPosition({0, 14, -12});
    cameraObject.transform().setLocalEulerAngles({35, 0, 0});
    cameraObject.addComponent<Camera>()->farClip = 200;
    SceneObject& sunObject = scene.createObject("Sun");
    sunObject.transform().setRotation(Quat::lookRotation({0.4f, -1, 0.6f}));
    Light& sun = *sunObject.addComponent<Light>();
    sun.type = LightType::Directional;
    sun.intensity = 0.9f;
    const Vec3 lampPositions[] = {{0, 3, 10}, {-10, 3, 25}};
    const Color lampColors[] = {{1, 0.6f, 0.3f, 1}, {0.3f, 0.6f, 1, 1}};
    for (int i = 0; i < 2; ++i) {
        SceneObject& lamp = scene.createObject("Lamp");
        lamp.transform().setPosition(lampPositions[i]);
        Light& light = *lamp.addComponent<Light>();
        light.range = 12;
        light.color = lampColors[i];
        light.intensity = 1.5f;
    }
    SceneObject& floor = scene.createObject("Floor");
    floor.transform().setPosition({0, 0, 30});
    floor.transform().setLocalScale({10, 1, 10});
    MeshRenderer& floorMesh = *floor.addComponent<MeshRenderer>();
    floorMesh.mesh = MeshKind::Plane;
    floorMesh.color = Color::grey();

    std::vector<Transform*> cubes;
    // The square root of 2,000 is about 44.7, so the grid is 45 cubes wide and its last row, row
    // 44, holds only 20.
    const int side = int(std::ceil(std::sqrt(float(kCubes))));
    for (int i = 0; i < kCubes; ++i) {
        SceneObject& cube = scene.createObject("Cube");
        // Centres the columns about x = 0: they run from -22.5 to 21.5 before the 1.6 m spacing is
        // applied.
        const float x = float(i % side) - float(side) / 2;
        const float z = float(i / side);
        cube.transform().setPosition({x * 1.6f, 0.5f + float(i % 3) * 0.3f, z * 1.6f});
        cube.transform().setLocalScale(Vec3::one() * 0.8f);
        MeshRenderer& mesh = *cube.addComponent<MeshRenderer>();
        // Red repeats every 7 cubes and blue every 5, so a colour returns after 35. Cube 9 gets
        // red 0.53 and blue 0.2.
        mesh.color = {0.3f + 0.7f * float(i % 7) / 6, 0.4f, 0.8f - 0.6f * float(i % 5) / 4, 1};
        cubes.push_back(&cube.transform());
    }
    return cubes;
}

// Neighbours differ by 37 degrees and each frame adds one, so every cube's rotation changes every
// frame. Cube 10 in frame 5 stands at 375 % 360 = 15 degrees.
void turn(std::vector<Transform*>& cubes, int frame) {
    for (size_t i = 0; i < cubes.size(); ++i) {
        cubes[i]->setLocalEulerAngles({0, float((int(i) * 37 + frame) % 360), 0});
    }
}

void BM_TwoThousandLitCubeComponentsFrame(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment. This has to run before the window
    // opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setLogPrintLevel(LogLevel::Warning);
    registerRenderTypes();
    BuiltEngine built = buildEngine({.systems = {EngineSystemKind::Render}});
    Engine& engine = built.engine();
    GameWindow window;
    // An empty string means the window opened; otherwise the benchmark is skipped before any scene
    // is built.
    if (const std::string error = window.open(kW, kH, false, false); !error.empty()) {
        state.SkipWithError(("no GL: " + error).c_str());
        return;
    }
    std::vector<Transform*> cubes = buildStressScene(engine);
    int frame = 0;
    for (auto _ : state) {
        turn(cubes, ++frame);
        window.pollEvents();
        engine.runFrame(1.0f / 60.0f);
        window.present();
        // Waits for the GPU inside the timed loop, so an iteration covers the drawing and not just
        // its submission.
        window.renderer()->finish();
    }
    // A rate counter divides by elapsed time, which is wall time here because of UseRealTime
    // below: 300 frames in 3 s give 100.
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // Comes from the renderer's stats after the loop, so it is not averaged over the run.
    state.counters["drawn"] = window.renderer()->stats().meshesDrawn;
    state.SetLabel(std::string(window.window()->videoDriver()));
    engine.scene().clearAll();
}
BENCHMARK(BM_TwoThousandLitCubeComponentsFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

// Walking the components and filling the frame description, headless.
void BM_DescribeTwoThousandCubeComponents(benchmark::State& state) {
    registerRenderTypes();
    BuiltEngine built = buildEngine({.systems = {EngineSystemKind::Render}});
    Engine& engine = built.engine();
    RenderSystem& render = *built.render();
    std::vector<Transform*> cubes = buildStressScene(engine);
    // Declared outside the loop, so all iterations fill the same description.
    FrameDescription frame;
    int n = 0;
    for (auto _ : state) {
        turn(cubes, ++n);
        render.describeFrame(frame);
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    // The scene has 2,001 mesh renderers to compare this with: the cubes and the floor.
    state.counters["meshes"] = double(frame.meshes.size());
    engine.scene().clearAll();
}
BENCHMARK(BM_DescribeTwoThousandCubeComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf
