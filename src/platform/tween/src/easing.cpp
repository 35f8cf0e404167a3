#include "platform/tween/easing.h"

#include <cmath>

#include "platform/core/math.h"

namespace rf {
namespace {

// 2^(10 (t - 1)) runs from 2^-10 to 1; subtracting the start and rescaling makes the ends exact
// without the jump that a plain "t == 0 ? 0" special case leaves.
constexpr float kExpoStart = 1.0f / 1024.0f;

float inExpo(float t) {
    return (std::exp2(10.0f * (t - 1.0f)) - kExpoStart) / (1.0f - kExpoStart);
}
float outExpo(float t) {
    return 1.0f - inExpo(1.0f - t);
}

}  // namespace

float ease(Ease curve, float t) {
    const float c = clamp01(t);
    switch (curve) {
        case Ease::Linear:
            return c;
        case Ease::InQuad:
            return c * c;
        case Ease::OutQuad:
            return c * (2.0f - c);
        case Ease::InOutQuad:
            return c < 0.5f ? 2.0f * c * c : 1.0f - 2.0f * (1.0f - c) * (1.0f - c);
        case Ease::InExpo:
            return inExpo(c);
        case Ease::OutExpo:
            return outExpo(c);
        case Ease::InOutExpo:
            return c < 0.5f ? 0.5f * inExpo(2.0f * c) : 0.5f + 0.5f * outExpo(2.0f * c - 1.0f);
    }
    return c;
}

}  // namespace rf
