// The collider shapes: their fields, and the triangles of the built-in meshes that collide as
// meshes (cylinder, plane, quad).
#include "platform/physics/collider_kinds.h"

#include <cmath>
#include <utility>
#include <vector>

namespace rf {
namespace {

// Each side spans 15 degrees and takes four triangles, two for the wall and one per cap, so the
// cylinder has 96. The flat walls cut inside the true circle: at mid-side the radius is 0.5 *
// cos(7.5 degrees), about 0.496.
constexpr int kCylinderSides = 24;

// An indexed triangle list without shared corners: each added triangle appends three vertices of
// its own, so the indices simply run 0, 1, 2 and so on.
struct Triangles {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;

    // Adds a triangle whose front faces `outward`: the physics world's front is the side for
    // which cross(b - a, c - a) points out.
    void add(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
        // A negative dot product means the corners wind the wrong way, and swapping two of them
        // flips the front. Callers can therefore list corners in either order as long as `outward`
        // is on the correct side.
        if (dot(cross(b - a, c - a), outward) < 0) {
            std::swap(b, c);
        }
        for (Vec3 v : {a, b, c}) {
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back(v);
        }
    }
};

Triangles makePlane() {
    Triangles t;
    const Vec3 a{-5, 0, -5}, b{5, 0, -5}, c{5, 0, 5}, d{-5, 0, 5};
    // A 10 by 10 square at y = 0, split along the diagonal a-c. Both halves face up.
    t.add(a, d, c, Vec3::up());
    t.add(a, c, b, Vec3::up());
    return t;
}

Triangles makeQuad() {
    Triangles t;
    const Vec3 a{-0.5f, -0.5f, 0}, b{0.5f, -0.5f, 0}, c{0.5f, 0.5f, 0}, d{-0.5f, 0.5f, 0};
    t.add(a, d, c, Vec3::back());
    t.add(a, c, b, Vec3::back());
    return t;
}

Triangles makeCylinder() {
    Triangles t;
    const Vec3 top{0, 1, 0}, bottom{0, -1, 0};
    for (int i = 0; i < kCylinderSides; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / kCylinderSides;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kCylinderSides;
        const Vec3 r0{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)};
        const Vec3 r1{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)};
        // The sum of the two rim offsets points at the middle of this wall. Only its sign against
        // the triangle normal matters to add().
        const Vec3 side = (r0 + r1).normalized();
        t.add(r0 + top, r1 + top, r1 + bottom, side);
        t.add(r0 + top, r1 + bottom, r0 + bottom, side);
        // Each cap is a fan around its centre point, one slice per side.
        t.add(top, r0 + top, r1 + top, Vec3::up());
        t.add(bottom, r1 + bottom, r0 + bottom, Vec3::down());
    }
    return t;
}

const Triangles& trianglesOf(ColliderMesh mesh) {
    // All three meshes are built on the first call, whichever one is asked for, and then live
    // until the program ends, so the returned reference stays valid.
    static const Triangles cylinder = makeCylinder();
    static const Triangles plane = makePlane();
    static const Triangles quad = makeQuad();
    switch (mesh) {
        case ColliderMesh::Plane:
            return plane;
        case ColliderMesh::Quad:
            return quad;
        default:
            return cylinder;
    }
}

}  // namespace

bool BoxCollider::localShape(ColliderShape& shape) const {
    // The size is unscaled full edge lengths; scaleShape applies the scale and halves it.
    shape = ColliderShape::box(center, size);
    return true;
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>();
    t.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

bool SphereCollider::localShape(ColliderShape& shape) const {
    shape = ColliderShape::sphere(center, radius);
    return true;
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.base<Collider>();
    t.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

bool CapsuleCollider::localShape(ColliderShape& shape) const {
    // shapeProblem turns down any capsule axis other than 0, 1 or 2.
    shape = ColliderShape::capsule(center, radius, height, direction);
    return true;
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    t.base<Collider>();
    t.field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

bool MeshCollider::localShape(ColliderShape& shape) const {
    switch (mesh) {
        case ColliderMesh::Cube:
            // Cube, sphere and capsule use exact solids instead of triangles, so they have a
            // volume and can contain points, which triangle meshes can't.
            shape = ColliderShape::box({}, Vec3::one());
            return true;
        case ColliderMesh::Sphere:
            shape = ColliderShape::sphere({}, 0.5f);
            return true;
        case ColliderMesh::Capsule:
            // The height of 2 includes the caps: with radius 0.5 the core segment runs from y =
            // -0.5 to 0.5.
            shape = ColliderShape::capsule({}, 0.5f, 2.0f, 1);
            return true;
        case ColliderMesh::Cylinder:
        case ColliderMesh::Plane:
        case ColliderMesh::Quad: {
            const Triangles& t = trianglesOf(mesh);
            shape = ColliderShape::mesh(t.vertices, t.indices);
            return true;
        }
    }
    // Reached only when `mesh` holds a value that no case names.
    return false;
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    t.base<Collider>();
    t.field("mesh", &MeshCollider::mesh);
}

}  // namespace rf
