// Easing curves for tweens: each maps the linear progress t in [0, 1] to the eased progress,
// exactly 0 at t = 0 and exactly 1 at t = 1, so a move by an offset ends exactly on it.
#pragma once

#include <cstdint>

namespace rf {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InExpo,     // 2^(10 (t - 1)), shifted and scaled to start at 0
    OutExpo,    // the mirror of InExpo
    InOutExpo,  // InExpo over the first half, OutExpo over the second; 0.5 at t = 0.5
};

// The eased progress; t is clamped to [0, 1].
float ease(Ease curve, float t);

}  // namespace rf
