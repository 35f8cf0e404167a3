// The layer collision matrix and its reader for project settings.
#include "platform/physics/collision_matrix.h"

namespace rf {
namespace {

// Stores which layers collide as one row of bits per layer, and changes it from project settings.
// Setting a pair writes both rows, so the order of the two layers does not matter. Reading the
// settings only clears pairs; those not listed keep the value the matrix came with.
bool validLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

// The layer a pair names, or -1.
int layerOf(const nlohmann::json& j) {
    if (int64_t n = 0; j.is_number_integer() && jsonToInteger(j, 0, kLayerCount - 1, n)) {
        return static_cast<int>(n);
    }
    if (j.is_string()) {
        return layerFromName(j.get_ref<const std::string&>());
    }
    return -1;
}

}  // namespace

bool LayerCollisionMatrix::collide(int a, int b) const {
    // The shift binds tighter than the mask: with row 4 and b = 2, 4 >> 2 & 1 is 1.
    return validLayer(a) && validLayer(b) && (rows_[a] >> b & 1u) != 0;
}

void LayerCollisionMatrix::set(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) {
        return;
    }
    if (collide) {
        rows_[a] |= layerBit(b);
        rows_[b] |= layerBit(a);
    } else {
        rows_[a] &= ~layerBit(b);
        rows_[b] &= ~layerBit(a);
    }
}

uint32_t LayerCollisionMatrix::row(int layer) const {
    return validLayer(layer) ? rows_[layer] : 0;
}

bool readCollisionMatrix(const JsonValue& value, LayerCollisionMatrix& matrix) {
    // The report may already hold errors from elsewhere, so success means that none were added
    // here.
    const size_t before = value.reader().report().errors.size();
    if (!value.present()) {
        return true;
    }
    if (!value.object({"ignore"}, "an object with an \"ignore\" array of layer pairs")) {
        return false;
    }
    const JsonValue list = value["ignore"];
    if (list.present() && !list.array("an array of layer pairs")) {
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonValue pair = list[i];
        if (!pair.json().is_array() || pair.size() != 2) {
            pair.fail("a pair of layers, such as [\"Weapon\", \"PlayerCharacter\"]");
            // Later pairs are still read, so the matrix can be partly changed when this returns
            // false.
            continue;
        }
        const int a = layerOf(pair[0].json());
        const int b = layerOf(pair[1].json());
        // Checks both sides, so two bad layers give two errors in one run.
        for (int side = 0; side < 2; ++side) {
            if ((side == 0 ? a : b) < 0) {
                pair[static_cast<size_t>(side)].fail(
                    "a layer name of the project or a number 0..31");
            }
        }
        if (a >= 0 && b >= 0) {
            matrix.set(a, b, false);
        }
    }
    return value.reader().report().errors.size() == before;
}

}  // namespace rf
