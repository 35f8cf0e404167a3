// Cost of one animation pass for a gun's arms: two layers, a looping idle with events, a walk
// toggled by a float, a played reload that returns at its exit time, and an any-state trigger.
#include <benchmark/benchmark.h>

#include "platform/animation/animator_pose.h"
#include "platform/animation/animator_runtime.h"

namespace {

// A single animator runtime is driven straight from JSON, with no scene or engine around it.
// driveFrame feeds it a script that depends on the frame number alone, so the two update
// benchmarks see the same sequence of states and events. They differ by the call to
// poseFromAnimator, and the gap between their times is the price of the pose. The last benchmark
// times the parsing that the other two do once before their loops.
constexpr const char* kArms = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Inspect", "type": "trigger"}],
  "layers": [{
    "name": "Base",
    "states": [
      {"name": "Idle", "length": 1.0, "loop": true, "pose": "idle",
       "events": [{"time": 0.25, "operation": "FootStep"}, {"time": 0.75, "operation": "FootStep"}]},
      {"name": "Walk", "length": 0.5, "loop": true, "pose": "walk"},
      {"name": "Reload", "length": 0.5, "pose": "reload",
       "events": [{"time": 0.25, "operation": "MagOut"}]},
      {"name": "Inspect", "length": 0.5, "pose": "inspect"}
    ],
    "transitions": [
      {"from_any": true, "to": "Inspect", "conditions": [{"parameter": "Inspect", "test": "set"}]},
      {"from": "Idle", "to": "Walk",
       "conditions": [{"parameter": "Speed", "test": "greater", "value": 0.1}]},
      {"from": "Walk", "to": "Idle",
       "conditions": [{"parameter": "Speed", "test": "less", "value": 0.1}]},
      {"from": "Reload", "to": "Idle", "exit_time": 1.0, "duration": 0.1},
      {"from": "Inspect", "to": "Idle", "exit_time": 1.0, "duration": 0.1}
    ]
  }, {
    "name": "Slide", "weight": 0.5,
    "states": [{"name": "Forward", "length": 1.0, "loop": true, "pose": "fire"}]
  }]
})";

class CountingSink : public rf::AnimationEventSink {
  public:
    // Adds the operation's number plus one, so an event whose operation is 0 still changes the
    // total; the result is a checksum, not a number of events.
    void onAnimationEvent(const rf::AnimationEvent& e) override { count += e.operation + 1; }
    uint64_t count = 0;
};

// One frame of the game's use: write parameters, now and then play or trigger, then update.
void driveFrame(rf::AnimatorRuntime& arms, int frame, int speedParameter, CountingSink& sink) {
    // The value flips every 90 frames: 0 for frames 0 to 89, 1 for 90 to 179. The two values lie
    // on either side of the 0.1 that the Idle and Walk transitions test.
    arms.setFloat(speedParameter, (frame / 90) % 2 ? 1.0f : 0.0f, 0.25f, 1.0f / 60);
    if (frame % 120 == 0) {
        arms.play("Reload");
    }
    // Fires at frames 100, 300, 500 and so on. Reload lasts 30 frames, so frame 500 falls 20
    // frames into the one played at 480, and the any-state transition is also tried in mid-clip.
    if (frame % 200 == 100) {
        arms.setTrigger("Inspect");
    }
    arms.update(1.0f / 60, &sink);
}

void BM_AnimatorUpdate(benchmark::State& state) {
    const auto controller = rf::parseAnimatorController(kArms, "bench.json").controller;
    rf::AnimatorRuntime arms(controller);
    // Looked up once, so the loop sets the float by index; the play and trigger calls still go by
    // name.
    const int speed = arms.parameterIndex("Speed");
    CountingSink sink;
    int frame = 0;
    for (auto _ : state) {
        driveFrame(arms, frame++, speed, sink);
    }
    // Uses the total, so the compiler cannot discard the work of the sink.
    benchmark::DoNotOptimize(sink.count);
}
BENCHMARK(BM_AnimatorUpdate);

void BM_AnimatorUpdateAndPose(benchmark::State& state) {
    const auto controller = rf::parseAnimatorController(kArms, "bench.json").controller;
    rf::AnimatorRuntime arms(controller);
    const int speed = arms.parameterIndex("Speed");
    CountingSink sink;
    rf::RigPose pose;
    int frame = 0;
    for (auto _ : state) {
        driveFrame(arms, frame++, speed, sink);
        rf::poseFromAnimator(arms, pose);
        benchmark::DoNotOptimize(pose);
    }
}
BENCHMARK(BM_AnimatorUpdateAndPose);

void BM_ControllerLoad(benchmark::State& state) {
    for (auto _ : state) {
        // The parsed result is a temporary, so destroying it is timed as well.
        benchmark::DoNotOptimize(rf::parseAnimatorController(kArms, "bench.json"));
    }
}
BENCHMARK(BM_ControllerLoad);

}  // namespace
