#include "enemy_motion.h"

#include <cmath>

#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/physics.h"

namespace stress {
namespace {

constexpr uint32_t kWorldMask = 1;
constexpr float kRadius = 0.4f;
constexpr float kHalfSegment = 0.5f;  // centre to end-sphere centre
constexpr float kMargin = 0.001f;
constexpr int kMaxSlides = 4;
constexpr int kHitCapacity = 8;

rf::Vec3 clipAgainst(rf::Vec3 motion, rf::Vec3 normal) {
    const float into = rf::dot(motion, normal);
    return into < 0 ? motion - normal * into : motion;
}

}  // namespace

rf::Vec3 slideEnemy(rf::Vec3 origin, rf::Vec3 velocity, float dt) {
    rf::Vec3 motion = velocity * dt;
    rf::Vec3 position = origin;
    rf::RaycastHit hits[kHitCapacity];
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        const float length = motion.length();
        if (length < 1e-6f) {
            break;
        }
        const rf::Vec3 centre = position + rf::Vec3{0, 1.0f, 0};
        const rf::Vec3 dir = motion / length;
        const int n = rf::Physics::capsuleCastAll(
            centre - rf::Vec3{0, kHalfSegment, 0}, centre + rf::Vec3{0, kHalfSegment, 0}, kRadius,
            dir, hits, kHitCapacity, length + kMargin, kWorldMask);
        // Colliders touched where the capsule starts: do not move into them.
        bool clipped = false;
        int nearest = -1;
        for (int i = 0; i < n; ++i) {
            if (hits[i].distance <= 0) {
                const rf::Vec3 before = motion;
                motion = clipAgainst(motion, hits[i].normal);
                clipped = clipped || motion != before;
            } else if (nearest < 0) {
                nearest = i;
            }
        }
        if (clipped) {
            continue;
        }
        if (nearest < 0) {
            position += motion;
            break;
        }
        const float travel = std::fmax(hits[nearest].distance - kMargin, 0.0f);
        position += dir * travel;
        motion = clipAgainst(dir * (length - travel), hits[nearest].normal);
    }
    return position;
}

void configureSurface(rf::NavMeshSurface& surface) {
    surface.buildOnEnable = false;
    surface.agentRadius = 0.4f;
    surface.agentHeight = 1.8f;
    surface.agentClimb = 0.3f;
    surface.agentSlope = 45.0f;
    surface.cellSize = 0.2f;
}

void setSphereMaterial(rf::SphereCollider&) {}

}  // namespace stress
