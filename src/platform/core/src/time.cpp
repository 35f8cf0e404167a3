/*
 * Keeps the clock values in one shared record, which the accessors read and the two setters
 * adjust. The scaled clock is held as a double and narrowed to float on request. While a physics
 * step runs, deltaTime gives the fixed step instead of the frame's delta, so the same update code
 * works in both places.
 */
#include "platform/core/time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/coroutine.h"

namespace rf {

Time::State& Time::state() {
    static State s;
    return s;
}

float Time::deltaTime() {
    return state().inStep ? state().fixedDelta : state().delta;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDelta;
}
float Time::time() {
    return static_cast<float>(state().time);
}
double Time::timeAsDouble() {
    return state().time;
}
float Time::unscaledTime() {
    return static_cast<float>(state().unscaledTime);
}
float Time::fixedDeltaTime() {
    return state().fixedDelta;
}
void Time::setFixedDeltaTime(float seconds) {
    // NaN, infinity and steps of 0.0001 s or less are dropped silently, and the previous step
    // stays.
    if (std::isfinite(seconds) && seconds > 0.0001f) {
        state().fixedDelta = seconds;
    }
}
float Time::timeScale() {
    return state().scale;
}
void Time::setTimeScale(float scale) {
    // Negative scales become 0; NaN and infinity become 1.
    state().scale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}
int64_t Time::frameCount() {
    return state().frame;
}
bool Time::inPhysicsStep() {
    return state().inStep;
}

int64_t Time::utcMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double detail::currentScaledTime() {
    return Time::timeAsDouble();
}

}  // namespace rf
