/*
 * Fills in the engine settings that the stress scene uses for enemy movement, navigation and
 * sphere bounce. Nothing is kept between calls.
 */
#include "enemy_motion.h"

#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider_kinds.h"

namespace stress {

rf::CharacterMove enemyMove(rf::Vec3 origin, rf::Vec3 velocity, float dt) {
    rf::CharacterMove move;
    move.origin = origin;
    // The move takes a displacement, not a speed: 3 m/s over 1/60 s gives 0.05 m.
    move.motion = velocity * dt;
    move.capsule = {0.4f, 1.8f, {0, 1.0f, 0}};
    move.skinWidth = 0.001f;
    move.maxSlides = 4;
    move.layerMask = 1;  // the world layer
    return move;
}

void configureSurface(rf::NavMeshSurface& surface) {
    surface.buildOnEnable = false;
    surface.agentRadius = 0.4f;
    surface.agentHeight = 1.8f;
    surface.agentClimb = 0.3f;
    surface.agentSlope = 45.0f;
    surface.cellSize = 0.2f;
    surface.cellHeight = 0.1f;
    // Both areas repeat cellSize squared by hand, so a new cellSize must be carried into them: 64
    // * 0.04 = 2.56 and 400 * 0.04 = 16.
    surface.minRegionArea = 8 * 8 * 0.2f * 0.2f;      // 8 cells square
    surface.mergeRegionArea = 20 * 20 * 0.2f * 0.2f;  // 20 cells square
    surface.maxEdgeLength = 12;
    surface.maxEdgeError = 1.3f;
    surface.vertsPerPolygon = 6;
    surface.detailSampleDistance = 6;
    surface.detailMaxError = 1;
}

void setSphereMaterial(rf::SphereCollider& sphere) {
    sphere.friction = 0.5f;
    sphere.bounciness = 0.5f;
    sphere.bounceCombine = rf::MaterialCombine::Maximum;
}

}  // namespace stress
