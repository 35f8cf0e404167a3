// LayerCollisionMatrix: which pairs of the 32 layers touch (contacts and trigger overlaps), a
// project setting read from assets/project.json. Queries ignore it: they use their own mask.
//
// The application reads it once at start-up, after the project's layer names are known:
//     LayerCollisionMatrix matrix;
//     std::vector<SettingsProblem> problems;
//     if (project.contains("collisionMatrix"))
//         readCollisionMatrix(project["collisionMatrix"], matrix, problems);
//     Physics::setCollisionMatrix(matrix);
// The format is at the bottom of this file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/json_fwd.h"
#include "platform/core/layers.h"

namespace rf {

// Symmetric; every pair collides until set otherwise.
class LayerCollisionMatrix {
  public:
    LayerCollisionMatrix() { rows_.fill(kAllLayers); }
    // Layers outside 0..31 never collide and cannot be set.
    bool collide(int layerA, int layerB) const;
    void set(int layerA, int layerB, bool collide);
    // Bit m: `layer` collides with layer m; 0 for a layer outside 0..31.
    uint32_t row(int layer) const;
    bool operator==(const LayerCollisionMatrix&) const = default;

  private:
    std::array<uint32_t, kLayerCount> rows_;
};

// A fault in settings data: where in the value (a JSON pointer relative to it) and what was
// expected there.
struct SettingsProblem {
    std::string pointer;
    std::string expected;
};

// Reads the "collisionMatrix" value into `matrix` (pairs applied on top of what it holds),
// appending a problem for each entry it cannot use; returns true when there was none. Layer names
// are looked up with layerFromName, so the project's layers must be loaded first.
bool readCollisionMatrix(const nlohmann::json& value, LayerCollisionMatrix& matrix,
                         std::vector<SettingsProblem>& problems);

}  // namespace rf

// Format
// ------
// "collisionMatrix": { "ignore": [ ["DeadCharacter", "PlayerCharacter"], ["Weapon", 9], ... ] }
// Each entry is a pair of layers, by name (from the project's "layers") or by number 0..31,
// that never touch; a layer paired with itself stops colliders of that layer touching each
// other. Every pair not listed collides. An absent "collisionMatrix" means every pair collides.
// Problems name the entry, e.g. pointer "/ignore/2/0", expected "a layer name or a number
// 0..31".
