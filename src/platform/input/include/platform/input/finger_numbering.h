// Numbers touch-screen fingers the way phones do: each finger that goes down gets the lowest
// number not held by another finger, from 0, kept until it lifts. The window code runs the
// operating system's finger ids (arbitrary 64-bit values) through this before it builds finger
// events, because game code indexes the touch list by finger id.
#pragma once

#include <array>
#include <cstdint>

#include "platform/input/pointer.h"

namespace rf {

class FingerNumbering {
  public:
    // The number given to a finger that went down; the same number when it is already down;
    // -1 when kMaxTouches fingers are down.
    int press(int64_t systemFinger);
    // The finger's number while it is down, else -1.
    int find(int64_t systemFinger) const;
    // Frees the finger's number and returns it; -1 when that finger was not down.
    int release(int64_t systemFinger);

  private:
    std::array<int64_t, kMaxTouches> systemIds_{};
    std::array<bool, kMaxTouches> used_{};
};

}  // namespace rf
