// Cost of a tween pass with many objects moving, and of a request that the drop rule drops.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/tween_system.h"

namespace {

// Target ids index straight into the vector, so they must stay below n. Writes land in the slot
// that the next read takes, so each move carries on from stored positions.
class ArrayTargets : public rf::TweenTargets {
  public:
    explicit ArrayTargets(size_t n) : positions(n) {}
    bool transform(rf::TweenTargetId id, rf::Vec3& position, rf::Quat& rotation) override {
        position = positions[id];
        rotation = rf::Quat::identity();
        return true;
    }
    void setPosition(rf::TweenTargetId id, rf::Vec3 position) override { positions[id] = position; }
    std::vector<rf::Vec3> positions;
};

rf::MoveRequest bob(rf::TweenTargetId id) {
    rf::MoveRequest r;
    r.target = id;
    r.offset = {0, 0.5f, 0};
    r.ease = rf::Ease::InOutExpo;
    r.loop = rf::TweenLoop::PingPong;
    return r;
}

void BM_TweenUpdate(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    ArrayTargets targets(n);
    rf::TweenSystem tweens(targets);
    for (size_t i = 0; i < n; ++i) {
        tweens.moveBy(bob(i));
    }
    for (auto _ : state) {
        tweens.update(1.0f / 60);
    }
    benchmark::DoNotOptimize(targets.positions.data());
    // Counting iterations times n makes the reported rate one per moving object: 1000 iterations
    // with 500 objects give 500000 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_TweenUpdate)->Arg(1)->Arg(500);

void BM_TweenDroppedRequest(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    ArrayTargets targets(n);
    rf::TweenSystem tweens(targets);
    for (size_t i = 0; i < n; ++i) {
        tweens.moveBy(bob(i));
    }
    // The loop above already gave id n - 1 a move, so the timed request repeats one for a target
    // that is already taken. With 500 objects that is id 499, the last one added.
    const rf::MoveRequest again = bob(n - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tweens.moveBy(again));
    }
}
BENCHMARK(BM_TweenDroppedRequest)->Arg(1)->Arg(500);

}  // namespace
