/*
 * Gives each system finger id the lowest free number from 0 to kMaxTouches - 1, keeps it while the
 * finger is down and frees it on release.
 */
#include "platform/input/finger_numbering.h"

namespace rf {

int FingerNumbering::press(int64_t systemFinger) {
    if (const int existing = find(systemFinger); existing >= 0) {
        return existing;
    }
    for (int n = 0; n < kMaxTouches; ++n) {
        if (!used_[n]) {
            used_[n] = true;
            systemIds_[n] = systemFinger;
            return n;
        }
    }
    return -1;
}

int FingerNumbering::find(int64_t systemFinger) const {
    for (int n = 0; n < kMaxTouches; ++n) {
        if (used_[n] && systemIds_[n] == systemFinger) {
            return n;
        }
    }
    return -1;
}

int FingerNumbering::release(int64_t systemFinger) {
    const int n = find(systemFinger);
    if (n >= 0) {
        // The old id stays in systemIds_; find skips it because used_ is false.
        used_[n] = false;
    }
    return n;
}

}  // namespace rf
