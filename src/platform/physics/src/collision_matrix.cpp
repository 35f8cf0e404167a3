// The layer collision matrix and its reader for project settings.
#include "platform/physics/collision_matrix.h"

#include <nlohmann/json.hpp>

namespace rf {
namespace {

bool validLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

// The JSON pointer of a key of the value: "/" and the key, escaped.
std::string keyPointer(const std::string& key) {
    std::string token = "/";
    for (char c : key) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

// The layer a pair names, or -1.
int layerOf(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        const auto n = j.get<int64_t>();
        return n >= 0 && n < kLayerCount ? static_cast<int>(n) : -1;
    }
    if (j.is_string()) {
        return layerFromName(j.get_ref<const std::string&>());
    }
    return -1;
}

}  // namespace

bool LayerCollisionMatrix::collide(int a, int b) const {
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

bool readCollisionMatrix(const nlohmann::json& value, LayerCollisionMatrix& matrix,
                         std::vector<SettingsProblem>& problems) {
    const size_t before = problems.size();
    if (!value.is_object()) {
        problems.push_back({"", "an object with an \"ignore\" array of layer pairs"});
        return false;
    }
    for (const auto& [key, entry] : value.items()) {
        if (key != "ignore") {
            problems.push_back({keyPointer(key), "no key other than \"ignore\""});
        }
    }
    const auto list = value.find("ignore");
    if (list == value.end()) {
        return problems.size() == before;
    }
    if (!list->is_array()) {
        problems.push_back({"/ignore", "an array of layer pairs"});
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& pair = (*list)[i];
        std::string at = "/ignore/";
        at += std::to_string(i);
        if (!pair.is_array() || pair.size() != 2) {
            problems.push_back({at, "a pair of layers, such as [\"Weapon\", \"PlayerCharacter\"]"});
            continue;
        }
        const int a = layerOf(pair[0]);
        const int b = layerOf(pair[1]);
        for (int side = 0; side < 2; ++side) {
            if ((side == 0 ? a : b) < 0) {
                std::string place = at;
                place += '/';
                place += std::to_string(side);
                problems.push_back({place, "a layer name of the project or a number 0..31"});
            }
        }
        if (a >= 0 && b >= 0) {
            matrix.set(a, b, false);
        }
    }
    return problems.size() == before;
}

}  // namespace rf
