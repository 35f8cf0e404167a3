/*
 * Maps layer numbers to names and back through one process-wide table. Numbers out of range are
 * ignored when setting and give an empty name when reading.
 */
#include "platform/core/layers.h"

#include <array>

namespace rf {
namespace {

std::array<std::string, kLayerCount>& names() {
    static std::array<std::string, kLayerCount> n = {"Default", "TransparentFX", "Ignore Raycast",
                                                     "",        "Water",         "UI"};
    return n;
}

}  // namespace

void setLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < kLayerCount) {
        names()[layer] = std::move(name);
    }
}

const std::string& layerName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? names()[layer] : none;
}

int layerFromName(std::string_view name) {
    // Unnamed layers, such as 3 by default, hold an empty string, so an empty name must not match
    // them.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kLayerCount; ++i) {
        // If two layers share a name, the lower number wins.
        if (names()[i] == name) {
            return i;
        }
    }
    return -1;
}

void resetLayerNames() {
    names() = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
}

}  // namespace rf
