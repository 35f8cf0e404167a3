#include "platform/tween/tween_system.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace rf {

TweenHandle TweenSystem::moveBy(const MoveRequest& request) {
    if (!(request.delay >= 0.0f) || !std::isfinite(request.delay) || !(request.duration > 0.0f) ||
        !std::isfinite(request.duration) || request.loops < 0 || !request.offset.isFinite()) {
        logWarning("Tween: move of target " + std::to_string(request.target) +
                   " rejected: expected a finite offset, delay >= 0, duration > 0, loops >= 0");
        return {};
    }
    for (const Tween& t : tweens_) {
        if (t.active && t.request == request) {
            return {};
        }
    }
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(tweens_.size());
        tweens_.emplace_back();
    }
    Tween& t = tweens_[index];
    const uint32_t generation = t.generation;
    t = Tween{};
    t.generation = generation;
    t.request = request;
    t.active = true;
    ++activeCount_;
    return {index, generation};
}

bool TweenSystem::isActive(TweenHandle handle) const {
    return handle.valid() && handle.index < tweens_.size() && tweens_[handle.index].active &&
           tweens_[handle.index].generation == handle.generation;
}

void TweenSystem::cancel(TweenHandle handle) {
    if (isActive(handle)) {
        finish(tweens_[handle.index]);
    }
}

void TweenSystem::cancelTarget(TweenTargetId target) {
    for (Tween& t : tweens_) {
        if (t.active && t.request.target == target) {
            finish(t);
        }
    }
}

void TweenSystem::finish(Tween& tween) {
    tween.active = false;
    // Skip 0 on wrap-around so a default handle never matches a slot.
    tween.generation = tween.generation + 1 == 0 ? 1 : tween.generation + 1;
    freeSlots_.push_back(static_cast<uint32_t>(&tween - tweens_.data()));
    --activeCount_;
}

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
    if (!(dt > 0.0f)) {
        return;
    }
    for (Tween& t : tweens_) {
        if (!t.active) {
            continue;
        }
        // A target that is gone ends its tween at once, also while it waits out its delay.
        Vec3 position;
        Quat rotation;
        if (!targets_.transform(t.request.target, position, rotation)) {
            finish(t);
            continue;
        }
        t.elapsed += dt;
        if (t.elapsed < t.request.delay) {
            continue;
        }
        if (!t.started) {
            t.started = true;
            t.worldOffset = t.request.space == TweenSpace::Local ? rotation * t.request.offset
                                                                 : t.request.offset;
        }
        bool done = false;
        const float f = progress(t.request, t.elapsed - t.request.delay, done);
        targets_.setPosition(t.request.target, position + t.worldOffset * (f - t.applied));
        t.applied = f;
        if (done) {
            finish(t);
        }
    }
}

}  // namespace rf
