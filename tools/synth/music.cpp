/*
 * Turns a song written as step strings and note numbers into a flat list of synthesiser layers; no
 * audio is rendered here. musicLoopRecipe walks the bars and, for each one, has addDrums and then
 * addHarmony append to the same list, every layer placed by its start time in seconds. Drums
 * depend on the step patterns alone, while pads, bass and arpeggio also take their pitch from the
 * bar's chord through midiHz. A layer's position in the list feeds its noise seed in render, so
 * the order of appending is part of the sound.
 */
#include "synth/music.h"

#include <array>
#include <cmath>

namespace rf::synth {
namespace {

constexpr int kStepsPerBar = 16;  // sixteenth notes in 4/4

// One bar of harmony: three chord tones and the bass root, as MIDI notes.
struct Bar {
    // Order matters: arpeggio digits index this array and '3' builds on element 0. The lowest tone
    // need not be the root, as in 57, 60, 65 over bass 41.
    std::array<int, 3> chord;
    int bassRoot;
};

// A song: bars repeat the progression; each pattern is one bar of steps, 'x' (or a digit for
// the arpeggio's chord tone) plays and '.' rests.
struct Song {
    float beatsPerMinute;
    std::vector<Bar> progression;
    int bars;          // total bars; the progression repeats to fill them
    int arpeggioFrom;  // first bar with the arpeggio
    // Each pattern is read at steps 0 to 15 with no length check, so it needs at least 16
    // characters.
    const char* kick;
    const char* snare;
    const char* hat;
    const char* bass;      // 'x' root, 'o' root an octave up
    const char* arpeggio;  // '0'..'2' chord tone an octave up, '3' the root two octaves up
};

// Am, F, C, G twice: the second time with an arpeggio on top.
const Song kMissionSong = {
    .beatsPerMinute = 120,
    .progression = {{{57, 60, 64}, 45}, {{57, 60, 65}, 41}, {{55, 60, 64}, 48}, {{55, 59, 62}, 43}},
    .bars = 8,
    .arpeggioFrom = 4,
    .kick = "x.......x.x.....",
    .snare = "....x.......x...",
    .hat = "x.x.x.x.x.x.x.x.",
    .bass = "x..x..x.x..x..o.",
    .arpeggio = "0.1.2.3.2.1.0.1.",
};

void addDrums(const Song& song, float bar, float step, std::vector<Layer>& out) {
    for (int s = 0; s < kStepsPerBar; ++s) {
        const float at = bar + s * step;
        if (song.kick[s] == 'x') {
            // The pitch falls exponentially from 150 to 42 Hz, passing about 79 Hz halfway through
            // the 0.3 s.
            out.push_back({.wave = Wave::Sine,
                           .start = at,
                           .length = 0.3f,
                           .freq = 150,
                           .freqEnd = 42,
                           .attack = 0.001f,
                           .decay = 0.09f,
                           .gain = 0.9f,
                           .drive = 0.4f});
            out.push_back({.wave = Wave::Noise,
                           .start = at,
                           .length = 0.01f,
                           .attack = 0.0005f,
                           .decay = 0.002f,
                           .gain = 0.2f,
                           .highpass = 3000});
        }
        if (song.snare[s] == 'x') {
            out.push_back({.wave = Wave::Noise,
                           .start = at,
                           .length = 0.22f,
                           .attack = 0.001f,
                           .decay = 0.06f,
                           .gain = 0.45f,
                           .lowpass = 7000,
                           .highpass = 1200});
            out.push_back({.wave = Wave::Triangle,
                           .start = at,
                           .length = 0.1f,
                           .freq = 185,
                           .freqEnd = 160,
                           .attack = 0.001f,
                           .decay = 0.04f,
                           .gain = 0.3f});
        }
        if (song.hat[s] == 'x') {
            // Steps on a beat (0, 4, 8, 12) are louder than the hats between them.
            const float accent = s % 4 == 0 ? 0.22f : 0.15f;
            out.push_back({.wave = Wave::Noise,
                           .start = at,
                           .length = 0.05f,
                           .attack = 0.0005f,
                           .decay = 0.015f,
                           .gain = accent,
                           .highpass = 7000});
        }
    }
}

void addHarmony(const Song& song, int barIndex, float bar, float step, std::vector<Layer>& out) {
    // Bar 5 of a four-bar progression takes entry 1. The progression must not be empty, or the
    // modulo divides by zero.
    const Bar& harmony = song.progression[size_t(barIndex) % song.progression.size()];
    const float barLength = step * kStepsPerBar;
    for (int note : harmony.chord) {
        // Each pad outlasts its bar by 0.3 s, so it still sounds while the next chord rises. In
        // the last bar that tail reaches the start only through the recipe's loop flag.
        out.push_back({.wave = Wave::Triangle,
                       .start = bar,
                       .length = barLength + 0.3f,
                       .freq = midiHz(note),
                       .attack = 0.08f,
                       .decay = 2.5f,
                       .gain = 0.12f,
                       .lowpass = 1800});
    }
    for (int s = 0; s < kStepsPerBar; ++s) {
        const char b = song.bass[s];
        if (b == 'x' || b == 'o') {
            const int note = harmony.bassRoot + (b == 'o' ? 12 : 0);
            // At 1.6 steps a note ends before the next one as long as the pattern leaves at least
            // two steps between starts.
            out.push_back({.wave = Wave::Saw,
                           .start = bar + s * step,
                           .length = step * 1.6f,
                           .freq = midiHz(note),
                           .attack = 0.005f,
                           .decay = 0.18f,
                           .gain = 0.35f,
                           .lowpass = 500,
                           .lowpassEnd = 300,
                           .drive = 0.2f});
        }
        const char a = song.arpeggio[s];
        if (barIndex >= song.arpeggioFrom && a >= '0' && a <= '3') {
            // '3' is handled first, so the index stays within 0..2. Over 57, 60, 64, '0' gives 69
            // (440 Hz) and '3' gives 81 (880 Hz).
            const int note = a == '3' ? harmony.chord[0] + 24 : harmony.chord[size_t(a - '0')] + 12;
            out.push_back({.wave = Wave::Square,
                           .start = bar + s * step,
                           .length = step * 0.9f,
                           .freq = midiHz(note),
                           .attack = 0.002f,
                           .decay = 0.12f,
                           .gain = 0.09f,
                           .lowpass = 3500});
        }
    }
}

}  // namespace

float midiHz(int note) {
    // Twelve semitones double the frequency: note 45 is 24 below 69, so 440 / 4 = 110 Hz.
    return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f);
}

Recipe musicLoopRecipe() {
    const Song& song = kMissionSong;
    // At 120 beats a minute a beat is 0.5 s, a step 0.125 s, a bar 2 s and eight bars 16 s.
    const float step = 60.0f / song.beatsPerMinute / 4.0f;
    Recipe recipe{.name = "music_loop",
                  .length = step * kStepsPerBar * float(song.bars),
                  .peak = 0.7f,
                  .loop = true};
    for (int b = 0; b < song.bars; ++b) {
        // Computed from the index rather than summed, so rounding does not build up over the bars.
        const float bar = step * kStepsPerBar * float(b);
        addDrums(song, bar, step, recipe.layers);
        addHarmony(song, b, bar, step, recipe.layers);
    }
    return recipe;
}

}  // namespace rf::synth
