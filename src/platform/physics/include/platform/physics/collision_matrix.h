// LayerCollisionMatrix: which pairs of the 32 layers touch (contacts and trigger overlaps), a
// project setting read from assets/project.json. Queries ignore it: they use their own mask.
//
// The application reads it once at start-up, after the project's layer names are known:
//     LayerCollisionMatrix matrix;
//     readCollisionMatrix(reader.root(project)["collisionMatrix"], matrix);  // faults reported
//     Physics::setCollisionMatrix(matrix);
// The format is at the bottom of this file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/json_reader.h"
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

// Reads the "collisionMatrix" value into `matrix` (pairs applied on top of what it holds),
// reporting each entry it cannot use at its place; returns true when there was none (an absent
// value is none). Layer names are looked up with layerFromName, so the project's layers must be
// loaded first.
bool readCollisionMatrix(const JsonValue& value, LayerCollisionMatrix& matrix);

}  // namespace rf

// Format
// ------
// "collisionMatrix": { "ignore": [ ["DeadCharacter", "PlayerCharacter"], ["Weapon", 9], ... ] }
// Each entry is a pair of layers, by name (from the project's "layers") or by number 0..31,
// that never touch; a layer paired with itself stops colliders of that layer touching each
// other. Every pair not listed collides. An absent "collisionMatrix" means every pair collides.
// Problems name the entry, e.g. pointer "/ignore/2/0", expected "a layer name or a number
// 0..31".
