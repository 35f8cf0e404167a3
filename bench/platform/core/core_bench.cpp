// The engine core's hot paths: a by-name message against a direct virtual call, cloning a
// 20-object template, and an empty frame over 10,000 objects (with heap allocations counted).
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace rf {
namespace {

// Small components give the engine core something to dispatch to, copy and step, while their own
// work stays close to nothing. Health receives the damage, by message in one benchmark and by a
// plain virtual call in the next, so the two times can be compared. Mover and Idle fill out
// objects and frames. Each benchmark registers the types and builds its own engine before its
// timed loop.
class Health : public Component {
  public:
    int hp = 100;
    virtual void ApplyDamage(int amount) { hp -= amount; }
    static void describe(TypeBuilder<Health>& t) {
        t.field("hp", &Health::hp).op("ApplyDamage", &Health::ApplyDamage);
    }
};

class Mover : public Component {
  public:
    float speed = 1;
    ObjectRef target;
    // Keeps one read of a field in the frame callback, which could otherwise compile to an empty
    // body.
    void onFrame() override { benchmark::DoNotOptimize(speed); }
    static void describe(TypeBuilder<Mover>& t) {
        t.field("speed", &Mover::speed).field("target", &Mover::target);
    }
};

class Idle : public Component {};

// Runs again at every entry to a benchmark, since a filter may select just one of them;
// registering the same names repeatedly therefore has to work.
void registerTypes() {
    TypeRegistry::global().add<Health>("Health");
    TypeRegistry::global().add<Mover>("Mover");
    TypeRegistry::global().add<Idle>("Idle");
}

void BM_MessageDelivery(benchmark::State& state) {
    registerTypes();
    Engine engine;
    SceneObject& o = engine.scene().createObject("enemy");
    // Two components that do not declare ApplyDamage share the object with the one that does, so
    // delivery has more than the receiver to deal with.
    o.addComponent<Mover>();
    o.addComponent<Idle>();
    o.addComponent<Health>();
    const MessageId id = messageId("ApplyDamage");
    for (auto _ : state) {
        sendMessage(o, id, MessageArg(1));
    }
    benchmark::DoNotOptimize(o.getComponent<Health>()->hp);
}
BENCHMARK(BM_MessageDelivery);

void BM_DirectVirtualCall(benchmark::State& state) {
    registerTypes();
    Engine engine;
    SceneObject& o = engine.scene().createObject("enemy");
    Health* h = o.addComponent<Health>();
    // Hides where the pointer came from, so the compiler cannot resolve the virtual call at
    // compile time.
    benchmark::DoNotOptimize(h);
    for (auto _ : state) {
        h->ApplyDamage(1);
        // Forces hp to be stored after each call; otherwise several subtractions could be folded
        // into one.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectVirtualCall);

void BM_CloneTwentyObjectTemplate(benchmark::State& state) {
    registerTypes();
    Engine engine;
    SceneObject& root = engine.templates().createObject("Squad");
    SceneObject* parent = &root;
    for (int i = 0; i < 19; ++i) {
        // Every fourth part hangs from the root and the others from the part before, which gives
        // four chains of four and a last one of three: 19 parts, 20 objects with the root.
        SceneObject& child = engine.templates().createObject("part", i % 4 == 0 ? &root : parent);
        child.addComponent<Mover>()->target = root.ref();
        child.addComponent<Health>();
        parent = &child;
    }
    for (auto _ : state) {
        SceneObject& clone = engine.scene().instantiate(root, {1, 2, 3}, Quat::identity());
        // Removal stays off the clock, and without it the scene would grow by 20 objects per
        // iteration.
        state.PauseTiming();
        engine.scene().destroyImmediate(clone);
        engine.scene().runDueDestructions(0, true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloneTwentyObjectTemplate);

void BM_EmptyFrameTenThousandObjects(benchmark::State& state) {
    registerTypes();
    Engine engine;
    for (int i = 0; i < 10000; ++i) {
        SceneObject& o = engine.scene().createObject("o");
        if (i % 10 == 0) {
            o.addComponent<Mover>();
        } else {
            o.addComponent<Idle>();
        }
    }
    // Warm-up frames keep first-frame work and early buffer growth out of the allocation count.
    for (int i = 0; i < 3; ++i) {
        engine.runFrame(1.0f / 60);
    }
    const long before = rf::test::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.runFrame(1.0f / 60);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(rf::test::allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_EmptyFrameTenThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf
