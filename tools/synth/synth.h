// The sound synthesiser: every game sound is a recipe of layers (an oscillator or noise through
// an envelope, filters and saturation) mixed, optionally echoed, and normalised to a peak.
// Rendering is deterministic: noise comes from a generator seeded by the recipe's name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rf::synth {

inline constexpr int kSampleRate = 44100;  // Hz; every sound is mono 16-bit at this rate

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One element of a sound.
struct Layer {
    Wave wave = Wave::Sine;
    float start = 0;        // s from the start of the sound, >= 0
    float length = 0.1f;    // s, > 0; the layer fades out over its last few milliseconds
    float freq = 440;       // Hz at the layer's start (oscillators only)
    float freqEnd = 0;      // Hz at its end, exponential glide; 0 = no glide
    float attack = 0.002f;  // s of linear rise from silence
    float decay = 0;        // s, time constant of the exponential fall after the attack; 0 = hold
    float gain = 1;         // linear level before the mix is normalised
    float lowpass = 0;      // Hz, two-pole low-pass cutoff at the start; 0 = none
    float lowpassEnd = 0;   // Hz at the end, exponential glide; 0 = no glide
    float highpass = 0;     // Hz, one-pole high-pass cutoff; 0 = none
    float drive = 0;        // 0..1 soft saturation: 0 clean, 1 heavily rounded
};

// A whole sound, written to NAME.wav.
struct Recipe {
    std::string name;        // file name without extension: lower case, digits, '_'
    float length = 1;        // s: the file's exact length
    float peak = 0.9f;       // 0..1: the loudest sample after normalising
    bool loop = false;       // tails wrap round to the start, so the file loops seamlessly
    float echoDelay = 0;     // s between repeats of a feedback echo; 0 = none
    float echoFeedback = 0;  // 0..0.9: level of each repeat relative to the previous
    std::vector<Layer> layers{};
};

// Every sound the game ships, in a fixed order.
const std::vector<Recipe>& soundRecipes();

// The recipe's samples: exactly round(length * kSampleRate) of them.
std::vector<int16_t> render(const Recipe& recipe);

}  // namespace rf::synth
