// Turns a collider's shape description and scale into a Bullet shape, and answers the geometric
// questions the world asks about one collider: does it contain a point, what is its nearest
// point, its volume, its bounds. Private to the physics area.
//
// A collider's "shape frame" is its pose frame moved by the scaled centre offset; Bullet's shape
// sits at the origin of that frame, and the local points below are in it.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btTransform.h>

#include "platform/physics/collider_desc.h"

namespace rf {

// The dimensions Bullet gets, after scale.
struct ScaledShape {
    ColliderKind kind = ColliderKind::Sphere;
    btVector3 centre{0, 0, 0};       // shape frame origin in the pose frame, metres
    btVector3 halfExtents{0, 0, 0};  // box
    btScalar radius = 0;             // sphere, capsule
    btScalar halfSegment = 0;        // capsule: half the distance between the cap centres
    int axis = 1;                    // capsule: 0, 1, 2
    btVector3 meshScale{1, 1, 1};    // mesh: absolute scale
};

// A triangle mesh owned by a collider, with Bullet's tree over it.
struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
    btVector3 localMin{0, 0, 0}, localMax{0, 0, 0};  // unscaled bounds of the vertices
};

// Null when the shape is usable at this scale, else a warning that says what is wrong.
const char* shapeProblem(const ColliderShape& shape, Vec3 scale);
ScaledShape scaleShape(const ColliderShape& shape, Vec3 scale);
// Copies a valid triangle list and builds its tree.
std::unique_ptr<MeshData> buildMesh(std::span<const Vec3> vertices,
                                    std::span<const uint32_t> indices);
// The Bullet shape for the scaled dimensions; `mesh` is required for meshes.
std::unique_ptr<btCollisionShape> makeBulletShape(const ScaledShape& shape, MeshData* mesh);

btScalar shapeVolume(const ScaledShape& shape);
// Radius of a sphere around the shape frame origin that fits inside the shape.
btScalar inscribedRadius(const ScaledShape& shape);
// Whether a point of the shape frame is inside or within `tolerance` of the surface. Meshes
// are surfaces and contain nothing.
bool containsPoint(const ScaledShape& shape, const btVector3& local, btScalar tolerance);
// The point of the solid nearest to a shape-frame point (the point itself when inside).
btVector3 nearestPoint(const ScaledShape& shape, const btVector3& local);
// World-space box of the shape placed by shapeToWorld.
void shapeBounds(const ScaledShape& shape, const MeshData* mesh, const btTransform& shapeToWorld,
                 btVector3& min, btVector3& max);

}  // namespace rf
