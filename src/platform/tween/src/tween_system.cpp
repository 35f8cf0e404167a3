/*
 * Runs offset moves as a table of independent tweens. A request is validated and compared with the
 * live ones before it gets a slot. Each update then takes a tween through its delay, fixes its
 * world offset once, and adds only the progress gained since the previous step to the target's
 * current position.
 */
#include "platform/tween/tween_system.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace rf {

TweenHandle TweenSystem::moveBy(const MoveRequest& request) {
    // The negated comparisons also reject NaN, which would pass a plain "delay < 0" test.
    if (!(request.delay >= 0.0f) || !std::isfinite(request.delay) || !(request.duration > 0.0f) ||
        !std::isfinite(request.duration) || request.loops < 0 || !request.offset.isFinite()) {
        logWarning("Tween: move of target " + std::to_string(request.target) +
                   " rejected: expected a finite offset, delay >= 0, duration > 0, loops >= 0");
        return {};
    }
    bool duplicate = false;
    tweens_.forEach(
        [&](uint32_t, const Tween& t) { duplicate = duplicate || t.request == request; });
    if (duplicate) {
        return {};
    }
    Tween tween;
    tween.request = request;
    return tweens_.add(tween);
}

bool TweenSystem::isActive(TweenHandle handle) const {
    return tweens_.contains(handle);
}

void TweenSystem::cancel(TweenHandle handle) {
    tweens_.remove(handle);
}

void TweenSystem::cancelTarget(TweenTargetId target) {
    tweens_.forEach([&](uint32_t slot, const Tween& t) {
        if (t.request.target == target) {
            finish(slot);
        }
    });
}

// Example: PingPong with duration 2 at 2.5 seconds gives 1.25 passes, so one is completed, the
// phase is 0.25 and the second pass runs backwards: ease(0.75).
float TweenSystem::progress(const MoveRequest& r, double seconds, bool& done) {
    const double passes = seconds / r.duration;
    if (r.loop == TweenLoop::None) {
        done = passes >= 1.0;
        return ease(r.ease, static_cast<float>(passes));
    }
    const double completed = std::floor(passes);
    if (r.loops > 0 && completed >= r.loops) {
        done = true;
        // A ping-pong that made an even number of passes is back where it began.
        return r.loop == TweenLoop::PingPong && r.loops % 2 == 0 ? 0.0f : 1.0f;
    }
    done = false;
    const float phase = static_cast<float>(passes - completed);
    const bool returning = r.loop == TweenLoop::PingPong && std::fmod(completed, 2.0) == 1.0;
    return ease(r.ease, returning ? 1.0f - phase : phase);
}

void TweenSystem::update(float dt) {
    // Written so that a negative or NaN dt is ignored as well as 0.
    if (!(dt > 0.0f)) {
        return;
    }
    tweens_.forEach([&](uint32_t slot, Tween& t) {
        // A target that is gone ends its tween at once, also while it waits out its delay.
        Vec3 position;
        Quat rotation;
        if (!targets_.transform(t.request.target, position, rotation)) {
            finish(slot);
            return;
        }
        t.elapsed += dt;
        if (t.elapsed < t.request.delay) {
            return;
        }
        // The rotation is sampled once, so turning the target later does not bend a Local move.
        if (!t.started) {
            t.started = true;
            t.worldOffset = t.request.space == TweenSpace::Local ? rotation * t.request.offset
                                                                 : t.request.offset;
        }
        bool done = false;
        const float f = progress(t.request, t.elapsed - t.request.delay, done);
        // With offset 10, going from 0.2 to 0.5 adds 3. When a Restart pass wraps, the difference
        // is negative and takes the target back.
        targets_.setPosition(t.request.target, position + t.worldOffset * (f - t.applied));
        t.applied = f;
        if (done) {
            finish(slot);
        }
    });
}

}  // namespace rf
