// Handles to the audio device's clips and sources: small values passed by copy. A default-made
// handle is "none". A source handle reads as invalid once its source is destroyed, even if the
// slot is reused; clips are never destroyed while their device lives.
#pragma once

#include <cstdint>

#include "platform/core/slot_table.h"

namespace rf {

// A loaded sound: a WAV file or samples made in memory. Owned by the device.
struct AudioClipId {
    uint32_t index = 0;  // 1-based slot in the device's clip table; 0 = none

    constexpr bool isNone() const { return index == 0; }
    constexpr bool operator==(const AudioClipId&) const = default;
};

// A place sounds play from: its own clip, plus any number of overlapping one-shots.
using AudioSourceId = SlotId<struct AudioSourceTag>;

}  // namespace rf
