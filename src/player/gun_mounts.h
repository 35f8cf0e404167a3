// GunMounts: where a gun's clones come from and appear, pointed at the templates and spawn points
// of the gun's own "Prefabs" and "Spawnpoints" (whose shapes differ between the guns), so the
// shared parts reach them without knowing those shapes. GunOf fills them in.
#pragma once

#include <vector>

#include "platform/core/handle.h"

namespace player {

struct GunMounts {
    const rf::ObjectRef* shotPrefab = nullptr;  // the bullet or projectile template
    const rf::ObjectRef* shotSpawnPoint = nullptr;
    const std::vector<rf::ObjectRef>* shotSpawnPoints = nullptr;  // a gun that fires from a list
    const rf::ObjectRef* casingPrefab = nullptr;                  // none for a gun without casings
    const rf::ObjectRef* casingSpawnPoint = nullptr;
    const float* casingDelay = nullptr;  // seconds from the shot to the casing, when delayed
    const rf::ObjectRef* grenadePrefab = nullptr;
    const rf::ObjectRef* grenadeSpawnPoint = nullptr;
};

// The mounts of a gun whose groups are `prefabs` and `points`.
template <typename Prefabs, typename Points>
GunMounts mountsOf(const Prefabs& prefabs, const Points& points) {
    GunMounts m;
    if constexpr (requires { prefabs.projectilePrefab; }) {
        m.shotPrefab = &prefabs.projectilePrefab;
    } else {
        m.shotPrefab = &prefabs.bulletPrefab;
        m.casingPrefab = &prefabs.casingPrefab;
    }
    m.grenadePrefab = &prefabs.grenadePrefab;
    if constexpr (requires { points.bulletSpawnPoint.front(); }) {
        m.shotSpawnPoints = &points.bulletSpawnPoint;
    } else {
        m.shotSpawnPoint = &points.bulletSpawnPoint;
    }
    if constexpr (requires { points.casingSpawnPoint; }) {
        m.casingSpawnPoint = &points.casingSpawnPoint;
    }
    if constexpr (requires { points.casingDelayTimer; }) {
        m.casingDelay = &points.casingDelayTimer;
    }
    m.grenadeSpawnPoint = &points.grenadeSpawnPoint;
    return m;
}

}  // namespace player
