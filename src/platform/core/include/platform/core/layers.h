// The 32 layers of the project: numbers 0..31 with names from the project settings.
// Layer 2 is the engine's ignore-ray layer: default-mask queries skip it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rf {

inline constexpr int kLayerCount = 32;
inline constexpr int kIgnoreRaycastLayer = 2;
// Every layer but the ignore-ray layer: the mask of queries that name none.
inline constexpr uint32_t kDefaultQueryMask = ~(1u << kIgnoreRaycastLayer);
inline constexpr uint32_t kAllLayers = 0xffffffffu;

void setLayerName(int layer, std::string name);
// The layer's name, or "" when it has none.
const std::string& layerName(int layer);
// -1 when no layer has that name.
int layerFromName(std::string_view name);
inline constexpr uint32_t layerBit(int layer) {
    return 1u << layer;
}
void resetLayerNames();

}  // namespace rf
