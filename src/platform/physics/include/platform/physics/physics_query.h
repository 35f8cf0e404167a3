// What the physics world's queries (rays, sphere and capsule casts, sphere overlaps) take and
// return. The rules the queries follow are listed at the bottom of physics_world.h.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace rf {

// Whether a query sees trigger volumes.
enum class TriggerQuery : uint8_t { Collide, Ignore };

// Which colliders a query sees.
struct QueryFilter {
    uint32_t layerMask = kAllLayers;  // bit n selects layer n
    TriggerQuery triggers = TriggerQuery::Collide;
};

// One ray of a batch.
struct RayQuery {
    Vec3 origin;
    Vec3 direction;                                              // need not be unit length
    float maxDistance = std::numeric_limits<float>::infinity();  // metres
    QueryFilter filter;
};

// One collider struck by a ray or a cast.
struct QueryHit {
    Vec3 point;           // world point on the struck collider's surface, metres
    Vec3 normal;          // unit outward surface normal of the struck collider
    float distance = 0;   // metres travelled along the direction, >= 0
    ColliderId collider;  // the struck collider
    BodyId body;          // the body it belongs to; none for a static collider
    uint64_t colliderUserData = 0;
    uint64_t bodyUserData = 0;  // 0 when there is no body
};

}  // namespace rf
