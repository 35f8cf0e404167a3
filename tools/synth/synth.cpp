/*
 * Renders a recipe to 16-bit samples in floating point first. render has renderLayer add each
 * layer into one shared mix, runs applyEcho over the sum, then measures the loudest value and
 * scales everything to the requested peak. Layer gains are therefore only relative to each other.
 * Oscillator phase, filter memory and noise state live inside one renderLayer call, so layers
 * affect each other only through the sum.
 */
#include "synth/synth.h"

#include <algorithm>
#include <cmath>

namespace rf::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kFadeOut = 0.004f;  // s: every layer ends on a ramp, never on a click

// xorshift32: tiny, fast and the same on every machine.
struct NoiseSource {
    // Must not be zero: the shifts and xors would then give zero for ever.
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(double(state) / 2147483648.0 - 1.0);
    }
};

// FNV-1a of the name, mixed with the layer's place, so editing one recipe leaves the others'
// noise unchanged.
uint32_t noiseSeed(const std::string& name, size_t layerIndex) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h = (h ^ uint8_t(c)) * 16777619u;
    }
    // The + 1 makes layer 0 change the hash too.
    h ^= uint32_t(layerIndex + 1) * 0x9E3779B9u;
    return h != 0 ? h : 1;
}

float glide(float from, float to, float u) {
    // Equal times give equal pitch ratios: 150 to 42 at u = 0.5 is 150 * sqrt(0.28), about 79. A
    // zero end value holds the start value.
    return to > 0 && from > 0 ? from * std::pow(to / from, u) : from;
}

float onePoleCoefficient(float cutoffHz) {
    const float limited = std::min(cutoffHz, 0.45f * kSampleRate);
    // The share of the remaining distance the filter covers per sample, between 0 and 1: 500 Hz
    // gives about 0.07.
    return float(1.0 - std::exp(-2.0 * kPi * limited / kSampleRate));
}

// Removes the step of a naive saw or square at phase wrap (band-limits it enough for our use).
float polyBlep(float t, float dt) {
    // t is the phase in 0..1 and dt its advance per sample. Only the samples within dt of the wrap
    // are changed: the result climbs from 0 to 1 before it and from -1 to 0 after it. With dt = 0
    // neither branch divides.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float oscillator(Wave wave, float phase, float dt) {
    switch (wave) {
        case Wave::Sine:
            return float(std::sin(2.0 * kPi * phase));
        case Wave::Triangle:
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Square: {
            // The phase moved by half a cycle, so the square's fall at 0.5 looks like a wrap to
            // polyBlep.
            const float half = phase + 0.5f - std::floor(phase + 0.5f);
            return (phase < 0.5f ? 1.0f : -1.0f) + polyBlep(phase, dt) - polyBlep(half, dt);
        }
        case Wave::Saw:
            return 2.0f * phase - 1.0f - polyBlep(phase, dt);
        case Wave::Noise:
            // renderLayer draws noise from NoiseSource and does not come here for it.
            return 0.0f;
    }
    return 0.0f;
}

// Runs source, low-pass, high-pass, envelope, saturation and gain in that order, adding to mix.
// The mix must not be empty, since looping takes a modulo by its size.
void renderLayer(const Layer& layer, uint32_t seed, bool loop, std::vector<float>& mix) {
    const int64_t size = int64_t(mix.size());
    const int64_t first = std::llround(double(layer.start) * kSampleRate);
    const int64_t count = std::llround(double(layer.length) * kSampleRate);
    NoiseSource noise{seed};
    float phase = 0, low1 = 0, low2 = 0, highState = 0;
    const float highCoefficient = layer.highpass > 0 ? onePoleCoefficient(layer.highpass) : 0.0f;
    // Drive 0.4 gives a gain of 4.2. Dividing by driveNorm keeps an input of 1 at 1 while quieter
    // input is lifted.
    const float driveGain = 1.0f + 8.0f * layer.drive;
    const float driveNorm = std::tanh(driveGain);
    for (int64_t i = 0; i < count; ++i) {
        // Looping sends a tail past the end to the start: a pad from 14 s to 16.3 s in a 16 s loop
        // puts its last 13230 samples there. Without looping the tail is cut.
        const int64_t at = loop ? (first + i) % size : first + i;
        if (at >= size) {
            break;
        }
        const float t = float(i) / kSampleRate;
        const float u = t / layer.length;
        float x = 0;
        if (layer.wave == Wave::Noise) {
            x = noise.next();
        } else {
            const float dt = glide(layer.freq, layer.freqEnd, u) / kSampleRate;
            x = oscillator(layer.wave, phase, dt);
            // Accumulating the phase keeps the wave continuous while the frequency glides.
            phase += dt;
            phase -= std::floor(phase);
        }
        if (layer.lowpass > 0) {
            const float a = onePoleCoefficient(glide(layer.lowpass, layer.lowpassEnd, u));
            low1 += a * (x - low1);
            low2 += a * (low1 - low2);
            x = low2;
        }
        if (layer.highpass > 0) {
            highState += highCoefficient * (x - highState);
            x -= highState;
        }
        const float rise = layer.attack > 0 ? t / layer.attack : 1.0f;
        // Reaches 1 at the end of the attack, then falls to about 0.37 after each further decay
        // time.
        const float envelope = t < layer.attack  ? rise
                               : layer.decay > 0 ? std::exp(-(t - layer.attack) / layer.decay)
                                                 : 1.0f;
        const float fade = std::min(1.0f, (layer.length - t) / kFadeOut);
        float y = x * envelope * fade;
        if (layer.drive > 0) {
            y = std::tanh(driveGain * y) / driveNorm;
        }
        mix[size_t(at)] += y * layer.gain;
    }
}

void applyEcho(const Recipe& recipe, std::vector<float>& mix) {
    const size_t delay = size_t(std::llround(double(recipe.echoDelay) * kSampleRate));
    const float feedback = std::clamp(recipe.echoFeedback, 0.0f, 0.9f);
    if (delay == 0 || feedback <= 0) {
        return;
    }
    // Must run forwards: mix[i - delay] already holds its own echo, so feedback 0.5 yields repeats
    // of 0.5, 0.25, 0.125.
    for (size_t i = delay; i < mix.size(); ++i) {
        mix[i] += feedback * mix[i - delay];
    }
}

}  // namespace

std::vector<int16_t> render(const Recipe& recipe) {
    const size_t size =
        size_t(std::max<int64_t>(0, std::llround(double(recipe.length) * kSampleRate)));
    std::vector<int16_t> out(size);
    if (size == 0) {
        return out;
    }
    std::vector<float> mix(size, 0.0f);
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        renderLayer(recipe.layers[i], noiseSeed(recipe.name, i), recipe.loop, mix);
    }
    applyEcho(recipe, mix);
    float loudest = 0;
    for (float v : mix) {
        loudest = std::max(loudest, std::fabs(v));
    }
    // A silent mix gets scale 0 instead of a division by zero.
    const float scale = loudest > 0 ? std::clamp(recipe.peak, 0.0f, 1.0f) / loudest : 0.0f;
    for (size_t i = 0; i < size; ++i) {
        const long q = std::lround(double(mix[i]) * scale * 32767.0);
        // The range is symmetric, so -32768 is never produced.
        out[i] = int16_t(std::clamp(q, -32767L, 32767L));
    }
    return out;
}

}  // namespace rf::synth
