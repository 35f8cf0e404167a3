// Game time: frame time (scaled), current time (fixed within a frame), the fixed physics step,
// the time scale and the frame count. Inside a physics step the frame time is the step length.
#pragma once

#include <cstdint>

namespace rf {

class Time {
  public:
    // Seconds of scaled time this frame (the step length inside a physics step).
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled seconds since the first frame, constant within a frame.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    // Length of one physics step in seconds (default 0.02).
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    // 1 is real time, 0 stops scaled time (waits, physics, animation, tweens); never negative.
    static float timeScale();
    static void setTimeScale(float scale);
    static int64_t frameCount();
    static bool inPhysicsStep();
    // Wall-clock milliseconds since 1970-01-01 UTC.
    static int64_t utcMilliseconds();

  private:
    friend class Engine;
    struct State {
        float delta = 0, unscaledDelta = 0;
        double time = 0, unscaledTime = 0;
        float fixedDelta = 0.02f;
        float scale = 1;
        int64_t frame = 0;
        bool inStep = false;
    };
    static State& state();
};

}  // namespace rf
