/*
 * Converts a layer mask between its JSON form and CullingMask. read takes an integer, one of two
 * words or an array, which readLayer resolves entry by entry, and reports errors through the
 * FieldContext; dump writes the bits as a number, which the integer branch of read takes back.
 */
#include "platform/render/culling_mask.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/json_reader.h"

namespace rf {
namespace {

constexpr const char* kExpected =
    "a layer mask: a number, \"Everything\", \"Nothing\" or an array of layer names";

// Use layer only when this returns true: a failed call may leave an out-of-range number in it.
bool readLayer(const nlohmann::json& j, int& layer) {
    if (j.is_number_integer()) {
        return jsonToInteger(j, layer) && layer >= 0 && layer < kLayerCount;
    }
    if (j.is_string()) {
        layer = layerFromName(j.get_ref<const std::string&>());
        return layer >= 0;
    }
    return false;
}

}  // namespace

bool FieldCodec<CullingMask>::read(const nlohmann::json& j, CullingMask& out, FieldContext& c) {
    if (j.is_number_integer()) {
        int64_t v = 0;
        if (!jsonToInteger(j, -1, int64_t(kAllLayers), v)) {
            c.fail(kExpected);
            return false;
        }
        // -1 is every bit, as a signed mask reads.
        out.bits = v == -1 ? kAllLayers : uint32_t(v);
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "Everything" || s == "Nothing") {
            out.bits = s == "Everything" ? kAllLayers : 0u;
            return true;
        }
    }
    if (!j.is_array()) {
        c.fail(kExpected);
        return false;
    }
    out.bits = 0;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        int layer = -1;
        if (readLayer(j[i], layer)) {
            out.add(layer);
        } else {
            // The loop goes on after a bad entry, so one read reports each of them, and out still
            // holds the good layers when false is returned.
            c.push(i);
            c.fail("a layer name of the project or a layer number 0..31");
            c.pop();
            ok = false;
        }
    }
    return ok;
}

void FieldCodec<CullingMask>::dump(const CullingMask& v, nlohmann::json& j) {
    j = v.bits;
}

}  // namespace rf
