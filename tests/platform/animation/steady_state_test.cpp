// The animation pass runs every frame for every animated object: it must not allocate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/animation/animator.h"
#include "platform/animation/animator_pose.h"

namespace {
long gAllocations = 0;

void* countedAllocation(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

// Every plain form is replaced, so each allocation and its release pair up in malloc/free.
void* operator new(std::size_t size) {
    return countedAllocation(size);
}
void* operator new[](std::size_t size) {
    return countedAllocation(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace rf {
namespace {

class DiscardingSink : public AnimationEventSink {
  public:
    void onAnimationEvent(const AnimationEvent& e) override { operations += e.operation + 1; }
    uint64_t operations = 0;
};

TEST(AnimatorSteadyState, UpdatesAndPosesWithoutAllocating) {
    const auto controller = parseAnimatorController(R"({
      "parameters": [{"name": "Speed", "type": "float"}, {"name": "Hit", "type": "trigger"}],
      "layers": [{"name": "Body", "states": [
          {"name": "Idle", "length": 1, "loop": true, "pose": "idle",
           "events": [{"time": 0.5, "operation": "Breathe", "string": "in"}]},
          {"name": "Run", "length": 0.4, "loop": true, "pose": "run", "root_velocity": [0, 0, 4],
           "events": [{"time": 0.1, "operation": "FootStep", "int": 0}]},
          {"name": "Hit", "length": 0.3, "pose": "hit"}],
        "transitions": [
          {"from_any": true, "to": "Hit", "conditions": [{"parameter": "Hit", "test": "set"}]},
          {"from": "Hit", "to": "Idle", "exit_time": 1, "duration": 0.1},
          {"from": "Idle", "to": "Run", "duration": 0.2,
           "conditions": [{"parameter": "Speed", "test": "greater", "value": 0.5}]},
          {"from": "Run", "to": "Idle", "duration": 0.2,
           "conditions": [{"parameter": "Speed", "test": "less", "value": 0.5}]}]},
        {"name": "Arms", "weight": 0.7, "states": [
          {"name": "Aim", "length": 1, "loop": true, "pose": "aim"},
          {"name": "Fire", "length": 0.2, "pose": "fire"}],
        "transitions": [{"from": "Fire", "to": "Aim", "exit_time": 1}]}]})",
                                                    "steady.json")
                                .controller;
    ASSERT_NE(controller, nullptr);
    Animator animator(controller);
    const int speed = animator.parameterIndex("Speed");
    const int hit = animator.parameterIndex("Hit");
    DiscardingSink sink;
    RigPose pose;
    const auto frame = [&](int i) {
        animator.setFloat(speed, (i / 50) % 2 ? 1.0f : 0.0f, 0.2f, 1.0f / 60);
        if (i % 70 == 0) {
            animator.setTrigger(hit);
        }
        if (i % 15 == 0) {
            animator.play("Fire", 1);
        }
        animator.update(1.0f / 60, &sink);
        poseFromAnimator(animator, pose);
    };
    for (int i = 0; i < 600; ++i) {
        frame(i);
    }
    const long before = gAllocations;
    ASSERT_GT(before, 0) << "the counter sees the loading";
    for (int i = 600; i < 6600; ++i) {
        frame(i);
    }
    EXPECT_EQ(gAllocations - before, 0);
    EXPECT_GT(sink.operations, 0u);
}

}  // namespace
}  // namespace rf
