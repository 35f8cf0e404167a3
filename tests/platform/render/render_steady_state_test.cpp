// Building the frame runs every frame of the game: in a steady scene (moving renderers, lights,
// looping particles, a trail, a line, a world text) it must not allocate. The UI overlay is left
// out: the UI layout's canvas sort allocates a scratch buffer each frame.
#include <gtest/gtest.h>

#include "allocation_counter.h"

#include <cstdlib>
#include <new>

#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "render_scene_support.h"

namespace rf {
namespace {

class RenderSteadyState : public test::RenderSceneTest {};

TEST_F(RenderSteadyState, BuildingAFrameOfASteadySceneAllocatesNothing) {
    camera("Main", {0, 3, -8}, {0, 0, 0});
    sun();
    std::vector<MeshRenderer*> cubes;
    for (int i = 0; i < 50; ++i) {
        MeshRenderer& r = cube("Cube", {float(i % 10), 0, float(i / 10)}, Color::grey());
        r.setFloat("_DamageFX", 0);
        cubes.push_back(&r);
    }
    SceneObject& effects = scene().createObject("Effects");
    ParticleSystem& smoke = *effects.addComponent<ParticleSystem>();
    smoke.emissionRate = 120;
    smoke.lifetime = 0.5f;
    TrailRenderer& trail = *effects.addComponent<TrailRenderer>();
    trail.time = 0.2f;
    LineRenderer& line = *scene().createObject("Laser").addComponent<LineRenderer>();
    line.positions = {{0, 1, 0}, {0, 1, 10}, {2, 1, 12}};
    line.useWorldSpace = false;
    TextMesh& label = *scene().createObject("Label").addComponent<TextMesh>();
    label.text = "TARGET 120 Mts";

    const auto step = [&](int n) {
        effects.transform().setPosition({std::sin(float(n) * 0.3f) * 3, 1, float(n % 17) * 0.2f});
        for (size_t i = 0; i < cubes.size(); ++i) {
            cubes[i]->transform().setLocalEulerAngles({0, float(n + int(i)), 0});
            cubes[i]->setFloat("_DamageFX", float(n % 2));
        }
        runFrames(1);
        describe();
    };
    for (int n = 0; n < 120; ++n) {  // warm up: particles and trail points reach their peak
        step(n);
    }
    const long before = test::allocationCount();
    for (int n = 120; n < 180; ++n) {
        step(n);
    }
    EXPECT_EQ(test::allocationCount() - before, 0);
    EXPECT_GT(frame.particles.size(), 30u);
    EXPECT_EQ(frame.meshes.size(), 50u);
}

}  // namespace
}  // namespace rf
