// Music for the synthesiser: a looping track built from a chord progression, a bass line and a
// drum pattern, all written as data.
#pragma once

#include "synth/synth.h"

namespace rf::synth {

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float midiHz(int note);

// The menu and mission music: a seamless loop.
Recipe musicLoopRecipe();

}  // namespace rf::synth
