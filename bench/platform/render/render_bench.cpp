// Frame rate of a lit scene of 2,000 cubes at 1280 x 720, and the renderer's CPU time for
// 10,000 objects of which the camera culls about half. Uses SDL's offscreen driver unless
// SDL_VIDEODRIVER says otherwise (for example x11 under Xvfb).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/renderer.h"

namespace rf {
namespace {

constexpr int kW = 1280, kH = 720;

struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;
};

Gl& gl() {
    static Gl g = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Gl made;
        WindowSettings settings;
        settings.width = kW;
        settings.height = kH;
        settings.vsync = false;
        made.window = Window::open(settings, made.error);
        if (made.window != nullptr) {
            made.renderer = Renderer::create(*made.window, made.error);
        }
        return made;
    }();
    return g;
}

void addWorld(FrameDescription& frame) {
    frame.environment.fog = true;
    frame.environment.fogStart = 30;
    frame.environment.fogEnd = 120;
    frame.directionalLights.push_back({{0.4f, -1, 0.6f}, Color::white(), 0.9f});
    frame.pointLights.push_back({{0, 3, 10}, 12, {1, 0.6f, 0.3f, 1}, 1.5f});
    frame.pointLights.push_back({{-10, 3, 25}, 12, {0.3f, 0.6f, 1, 1}, 1.5f});
    MeshItem floor;
    floor.mesh = MeshKind::Plane;
    floor.model = Mat4::trs({0, 0, 30}, Quat::identity(), {10, 1, 10});
    floor.material.baseColor = Color::grey();
    frame.meshes.push_back(floor);
}

// A grid of cubes seen from above and behind, filling the view.
void addCubeGrid(FrameDescription& frame, int count, float spacing, Vec3 origin) {
    const int side = int(std::ceil(std::sqrt(float(count))));
    for (int i = 0; i < count; ++i) {
        MeshItem cube;
        const float x = float(i % side) - float(side) / 2;
        const float z = float(i / side);
        cube.model = Mat4::trs(origin + Vec3{x * spacing, 0.5f + float(i % 3) * 0.3f, z * spacing},
                               Quat::euler(0, float(i * 37 % 360), 0), Vec3::one() * 0.8f);
        cube.material.baseColor = {0.3f + 0.7f * float(i % 7) / 6, 0.4f,
                                   0.8f - 0.6f * float(i % 5) / 4, 1};
        frame.meshes.push_back(cube);
    }
}

CameraView sceneCamera() {
    CameraView camera;
    camera.position = {0, 14, -12};
    camera.rotation = Quat::euler(35, 0, 0);
    camera.farPlane = 200;
    return camera;
}

void BM_TwoThousandLitCubesFrame(benchmark::State& state) {
    Gl& g = gl();
    if (g.renderer == nullptr) {
        state.SkipWithError(("no GL: " + g.error).c_str());
        return;
    }
    FrameDescription frame;
    addWorld(frame);
    addCubeGrid(frame, 2000, 1.6f, {0, 0, 0});
    frame.cameras.push_back(sceneCamera());
    if (state.range(0) == 0) {
        frame.pointLights.clear();
    }
    for (auto _ : state) {
        g.renderer->render(frame, kW, kH);
        g.window->swap();
        g.renderer->finish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = g.renderer->stats().meshesDrawn;
    state.counters["draw_calls"] = g.renderer->stats().drawCalls;
    state.SetLabel(std::string(g.window->videoDriver()));
}
// Argument: 1 with two point lights in view, 0 with the sun alone.
BENCHMARK(BM_TwoThousandLitCubesFrame)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

// Only the time spent inside render(): culling, sorting, instance building and submitting,
// plus the driver's vertex work, which llvmpipe does on the calling thread. The camera draws into
// a 64 x 36 pixel viewport and the GPU's work is finished outside the timed part, so pixel
// filling does not count. Argument: 0 = all cubes, 1 = every built-in mesh kind but the plane.
void BM_RendererCpuTenThousandObjectsCulled(benchmark::State& state) {
    Gl& g = gl();
    if (g.renderer == nullptr) {
        state.SkipWithError(("no GL: " + g.error).c_str());
        return;
    }
    constexpr MeshKind kMixed[] = {MeshKind::Cube, MeshKind::Sphere, MeshKind::Capsule,
                                   MeshKind::Cylinder, MeshKind::Quad};
    FrameDescription frame;
    addWorld(frame);
    // Spread on all sides of the camera so about half fall outside its view.
    random::seed(7);
    for (int i = 0; i < 10000; ++i) {
        MeshItem item;
        item.mesh = state.range(0) == 0 ? MeshKind::Cube : kMixed[i % 5];
        item.model = Mat4::trs({random::range(-60.0f, 60.0f), random::range(0.0f, 6.0f),
                                random::range(-80.0f, 120.0f)},
                               Quat::euler(0, random::range(0.0f, 360.0f), 0), Vec3::one() * 0.5f);
        item.material.baseColor = {random::range(0.2f, 1.0f), 0.5f, 0.5f,
                                   i % 10 == 0 ? 0.5f : 1.0f};
        frame.meshes.push_back(item);
    }
    CameraView camera = sceneCamera();
    camera.viewport = {0, 0, 0.05f, 0.05f};
    frame.cameras.push_back(camera);
    for (auto _ : state) {
        g.renderer->render(frame, kW, kH);
        state.PauseTiming();
        g.window->swap();
        g.renderer->finish();
        state.ResumeTiming();
    }
    state.counters["drawn"] = g.renderer->stats().meshesDrawn;
    state.counters["culled"] = g.renderer->stats().meshesCulled;
}
BENCHMARK(BM_RendererCpuTenThousandObjectsCulled)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2);

}  // namespace
}  // namespace rf
