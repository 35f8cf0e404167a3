// CullingMask: the set of layers (0..31) a camera draws, one bit per layer.
//   camera->cullingMask.add(layerFromName("Blood"));
// In scene data: a number (the bits), "Everything", "Nothing", or an array of layer names and
// numbers: "cullingMask": ["Default", "Walls", 12]. The state dump writes the number.
#pragma once

#include <cstdint>

#include "platform/core/field_codec.h"
#include "platform/core/json_fwd.h"
#include "platform/core/layers.h"

namespace rf {

struct CullingMask {
    uint32_t bits = kAllLayers;  // bit n set: layer n is drawn

    // Layers outside 0..31 are ignored.
    void add(int layer) { bits |= inRange(layer) ? layerBit(layer) : 0u; }
    void remove(int layer) { bits &= inRange(layer) ? ~layerBit(layer) : ~0u; }
    bool contains(int layer) const { return inRange(layer) && (bits & layerBit(layer)) != 0; }
    constexpr bool operator==(const CullingMask&) const = default;

  private:
    static constexpr bool inRange(int layer) { return layer >= 0 && layer < kLayerCount; }
};

template <>
struct FieldCodec<CullingMask> {
    static bool read(const nlohmann::json& j, CullingMask& out, FieldContext& c);
    static void copy(const CullingMask& from, CullingMask& to, const CloneMap&) { to = from; }
    static constexpr bool kDumpable = true;
    static void dump(const CullingMask& v, nlohmann::json& j);
};

}  // namespace rf
