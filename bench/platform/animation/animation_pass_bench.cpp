// Cost of the engine's animation pass with the shipped enemy controller on full rigs: the state
// machine, events delivered by name, root motion applied to the transform and the pose written
// to twelve rig parts per enemy. The same state machines alone (runtime update and pose, no scene)
// give the baseline the glue adds to.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/animation/animation_registration.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_pose.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Answers the footsteps of the walk clips, as an enemy does.
class Footsteps : public rf::Component {
  public:
    int steps = 0;
    void FootStep() { ++steps; }
    static void describe(rf::TypeBuilder<Footsteps>& t) { t.op("FootStep", &Footsteps::FootStep); }
};

float speedAt(int frame, int enemy) {
    return ((frame + 13 * enemy) / 90) % 2 ? 1.0f : 0.0f;
}

void BM_AnimationPass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    rf::BuiltEngine built = rf::buildEngine(
        {.systems = {rf::EngineSystemKind::Animation}, .assets = ROTORFALL_ASSETS_DIR});
    rf::Engine& engine = built.engine();
    rf::AnimationSystem& system = *built.animation();
    rf::registerAnimationTypes();
    rf::TypeRegistry::global().add<Footsteps>("Footsteps");
    std::vector<rf::Animator*> enemies;
    for (int i = 0; i < count; ++i) {
        rf::SceneObject& o = engine.scene().createObject("Enemy");
        o.setActive(false);
        o.transform().setPosition({static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
        for (int p = 0; p < rf::kRigPartCount; ++p) {
            engine.scene().createObject(rf::RigBinding::partObjectName(static_cast<rf::RigPart>(p)),
                                        &o);
        }
        auto* a = o.addComponent<rf::Animator>();
        a->controller = rf::AnimatorControllerRef("enemy");
        o.addComponent<Footsteps>();
        o.setActive(true);
        enemies.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        for (int e = 0; e < count; ++e) {
            enemies[e]->setFloat("Speed", speedAt(frame, e), 0.4f, kFrame);
        }
        system.animate(kFrame);
        ++frame;
    }
    state.counters["per_enemy_ns"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimationPass)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_RuntimeOnly(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    rf::AnimationSystem system(ROTORFALL_ASSETS_DIR);
    const auto controller = system.controller("enemy");
    std::vector<rf::AnimatorRuntime> enemies;
    enemies.reserve(count);
    for (int i = 0; i < count; ++i) {
        enemies.emplace_back(controller);
    }
    const int speed = enemies[0].parameterIndex("Speed");
    rf::RigPose pose;
    int frame = 0;
    for (auto _ : state) {
        for (int e = 0; e < count; ++e) {
            enemies[e].setFloat(speed, speedAt(frame, e), 0.4f, kFrame);
            enemies[e].update(kFrame, nullptr);
            rf::poseFromAnimator(enemies[e], pose);
            benchmark::DoNotOptimize(pose);
        }
        ++frame;
    }
    state.counters["per_enemy_ns"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RuntimeOnly)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
