// Describes a collider for PhysicsWorld::createCollider: its shape, where it sits, whether it
// belongs to a rigid body, its layer and whether it is a trigger volume.
//
// A collider with no body is static: it never moves by itself, but the owner may move it
// (PhysicsWorld::setColliderPose) and triggers then notice it. A collider attached to a body is
// part of that body's shape (a compound of all its solid colliders) and moves with it; trigger
// colliders attached to a body follow it without adding mass or contacts.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace rf {

enum class ColliderKind : uint8_t { Box, Sphere, Capsule, Mesh };

// The shape of a collider in its own space, before the pose's scale. Fields that the kind does
// not use are ignored. A size, radius or scale of zero, a negative size or a non-finite number
// makes the collider degenerate: it is reported once and takes no part until fixed.
struct ColliderShape {
    ColliderKind kind = ColliderKind::Sphere;
    Vec3 centre;              // box, sphere, capsule: offset of the shape's centre, metres
    Vec3 size = Vec3::one();  // box: full edge lengths, each > 0
    float radius = 0.5f;      // sphere, capsule: > 0
    float height = 2.0f;      // capsule: end to end including both caps, >= 0; below
                              // 2 x radius the capsule is a sphere
    int axis = 1;             // capsule: the axis it lies along, 0 = X, 1 = Y, 2 = Z
    // Mesh: a triangle list, copied at creation (the spans are only read during the call).
    // A triangle's front is the side from which its corners a, b, c run clockwise (the
    // renderer's winding); rays hit fronts only. Meshes are for static colliders: attached to a
    // body they are reported and ignored. Negative scale does not mirror a mesh.
    std::span<const Vec3> vertices;     // metres, in the collider's own space
    std::span<const uint32_t> indices;  // three per triangle, each < vertices.size()

    static ColliderShape box(Vec3 centre, Vec3 size) {
        ColliderShape s;
        s.kind = ColliderKind::Box;
        s.centre = centre;
        s.size = size;
        return s;
    }
    static ColliderShape sphere(Vec3 centre, float radius = 0.5f) {
        ColliderShape s;
        s.kind = ColliderKind::Sphere;
        s.centre = centre;
        s.radius = radius;
        return s;
    }
    static ColliderShape capsule(Vec3 centre, float radius, float height, int axis = 1) {
        ColliderShape s;
        s.kind = ColliderKind::Capsule;
        s.centre = centre;
        s.radius = radius;
        s.height = height;
        s.axis = axis;
        return s;
    }
    static ColliderShape mesh(std::span<const Vec3> vertices, std::span<const uint32_t> indices) {
        ColliderShape s;
        s.kind = ColliderKind::Mesh;
        s.vertices = vertices;
        s.indices = indices;
        return s;
    }
};

// How two touching colliders' values are combined. When the two ask for different rules, the one
// listed later wins (Maximum over Multiply over Minimum over Average).
enum class MaterialCombine : uint8_t { Average, Minimum, Multiply, Maximum };

// The surface of a collider: how it grips and how it bounces. The defaults combine to what an
// unset surface has always had: friction 0.5 x 0.5 = 0.25 and no bounce.
struct PhysicsMaterial {
    float friction = 0.5f;    // Coulomb friction coefficient, >= 0 (0 slides like ice)
    float bounciness = 0.0f;  // restitution, 0..1: the share of the speed kept in a bounce
    MaterialCombine frictionCombine = MaterialCombine::Multiply;
    MaterialCombine bounceCombine = MaterialCombine::Multiply;
    bool operator==(const PhysicsMaterial&) const = default;
};

struct ColliderDesc {
    ColliderShape shape;
    ColliderPose pose;      // world space when static, relative to the body's origin otherwise
    BodyId body;            // none: a static collider
    int layer = 0;          // 0..31
    bool trigger = false;   // a trigger volume reports overlaps and never pushes anything
    bool enabled = true;    // a disabled collider is absent from contacts, triggers and queries
    uint64_t userData = 0;  // the owner's value, handed back in hits and events
    PhysicsMaterial material;
};

}  // namespace rf
