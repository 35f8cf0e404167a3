/*
 * Holds the one screen size that UI layout reads, 1280 x 720 until set. A negative, infinite or
 * NaN size is logged and leaves the previous one standing; zero is accepted.
 */
#include "platform/ui/ui_screen.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace rf {
namespace {

Vec2& screenSize() {
    static Vec2 size{1280, 720};
    return size;
}

}  // namespace

void setUiScreenSize(float width, float height) {
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0) {
        logWarning("ui: screen size " + std::to_string(width) + " x " + std::to_string(height) +
                   " ignored; sizes are finite pixel counts >= 0");
        return;
    }
    screenSize() = {width, height};
}

Vec2 uiScreenSize() {
    return screenSize();
}

}  // namespace rf
