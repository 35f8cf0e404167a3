// Uniform random picks from the lists that scene data gives the shooting effects (impact
// templates, sound clips), and playing a picked clip. An empty list picks nothing.
#pragma once

#include <vector>

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/random.h"

namespace rf {
class AudioSource;
}

// A uniformly chosen entry of `list`, or nullptr when it is empty.
template <typename T>
const T* pickRandom(const std::vector<T>& list) {
    if (list.empty()) {
        return nullptr;
    }
    return &list[rf::random::range(0, static_cast<int>(list.size()))];
}

// Puts a uniformly chosen clip of `clips` into `source` and plays it; nothing for an empty list.
void playRandomClip(rf::AudioSource& source, const std::vector<rf::AudioClipRef>& clips);
