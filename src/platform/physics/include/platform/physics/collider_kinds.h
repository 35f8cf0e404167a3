// The collider shapes a scene object can carry: a box, a sphere, a capsule, or one of the
// built-in meshes. Sizes are in the object's own space (its world scale applies on top). See
// collider.h for how a collider joins the world and which body it belongs to.
#pragma once

#include <cstdint>

#include "platform/physics/collider.h"

namespace rf {

class BoxCollider : public Collider {
  public:
    Vec3 center;              // offset of the box's centre from the object's origin, own space
    Vec3 size = Vec3::one();  // full edge lengths, own space, each > 0

    bool localShape(ColliderShape& shape) const override;
    static void describe(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
  public:
    Vec3 center;          // offset of the sphere's centre, own space
    float radius = 0.5f;  // > 0; scaled by the largest component of the world scale

    bool localShape(ColliderShape& shape) const override;
    static void describe(TypeBuilder<SphereCollider>& t);
};

class CapsuleCollider : public Collider {
  public:
    Vec3 center;          // offset of the capsule's centre, own space
    float radius = 0.5f;  // > 0
    float height = 2.0f;  // end to end including both caps, >= 0; below 2 x radius: a sphere
    int direction = 1;    // the axis it lies along: 0 = X, 1 = Y, 2 = Z

    bool localShape(ColliderShape& shape) const override;
    static void describe(TypeBuilder<CapsuleCollider>& t);
};

// The built-in meshes, with the sizes the renderer draws them at.
enum class ColliderMesh : uint8_t {
    Cube,      // 1 x 1 x 1, centred: collides as a box
    Sphere,    // diameter 1, centred: collides as a sphere
    Capsule,   // height 2 along Y, radius 0.5, centred: collides as a capsule
    Cylinder,  // height 2 along Y, radius 0.5, centred: closed triangle mesh, 24 sides
    Plane,     // 10 x 10 on XZ facing +Y, centred: two triangles, solid from above only
    Quad,      // 1 x 1 on XY facing -Z, centred: two triangles, solid from -Z only
};

template <>
struct EnumNames<ColliderMesh> {
    static constexpr const char* names[] = {"Cube",     "Sphere", "Capsule",
                                            "Cylinder", "Plane",  "Quad"};
};

// A collider in the shape of a built-in mesh. Cylinder, Plane and Quad are triangle meshes,
// which the physics world takes for static colliders only: under a rigid body they are reported
// once and take no part.
class MeshCollider : public Collider {
  public:
    ColliderMesh mesh = ColliderMesh::Cube;

    bool localShape(ColliderShape& shape) const override;
    static void describe(TypeBuilder<MeshCollider>& t);
};

}  // namespace rf
