/*
 * Checks a collider's shape, applies its scale and builds the matching Bullet shape, then answers
 * volume, containment, nearest-point and bounds queries from the scaled dimensions. shapeProblem
 * has to come first, because the later steps index, divide and cast without checks of their own.
 * scaleShape then produces the ScaledShape that the other functions switch on. For a mesh,
 * buildMesh must also run before makeBulletShape and shapeBounds, which read its tree and its
 * local bounds. There is no shared mutable state, so results depend only on the arguments.
 */
#include "collider_shapes.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "bullet_convert.h"

namespace rf {
namespace {

// Below this a scaled dimension counts as zero.
constexpr float kSmallestDimension = 1e-6f;
// Bullet's default convex margin, reduced for small boxes so the margin never eats the box.
constexpr btScalar kBoxMargin = 0.04f;

bool finite(float v) {
    return std::isfinite(v);
}

// The point of the capsule's core segment nearest to a shape-frame point.
btVector3 segmentPoint(const ScaledShape& s, const btVector3& local) {
    // The segment lies on one axis through the origin, so the other two coordinates stay 0. With
    // halfSegment 0.5 on axis 1, a point at y = 2 gives y = 0.5. The clamp needs halfSegment >= 0,
    // which scaleShape ensures.
    btVector3 p(0, 0, 0);
    p[s.axis] = std::clamp(local[s.axis], -s.halfSegment, s.halfSegment);
    return p;
}

}  // namespace

const char* shapeProblem(const ColliderShape& shape, Vec3 scale) {
    // Must precede the size test below: a NaN compares false with `<` and would slip through it.
    if (!scale.isFinite() || !shape.centre.isFinite()) {
        return "Physics: ignoring a collider with a non-finite scale or centre";
    }
    // Tests magnitudes, so a mirroring scale such as -1 is accepted.
    if (std::fabs(scale.x) < kSmallestDimension || std::fabs(scale.y) < kSmallestDimension ||
        std::fabs(scale.z) < kSmallestDimension) {
        return "Physics: ignoring a collider with a zero scale";
    }
    switch (shape.kind) {
        case ColliderKind::Box:
            if (!shape.size.isFinite() || !(shape.size.x > 0) || !(shape.size.y > 0) ||
                !(shape.size.z > 0)) {
                return "Physics: ignoring a box collider with a zero, negative or non-finite size";
            }
            return nullptr;
        case ColliderKind::Sphere:
            if (!finite(shape.radius) || !(shape.radius > 0)) {
                return "Physics: ignoring a sphere collider with a zero, negative or non-finite "
                       "radius";
            }
            return nullptr;
        case ColliderKind::Capsule:
            // A height of 0 passes, since scaleShape turns any capsule shorter than its diameter
            // into a ball.
            if (!finite(shape.radius) || !(shape.radius > 0) || !finite(shape.height) ||
                shape.height < 0) {
                return "Physics: ignoring a capsule collider with a zero, negative or non-finite "
                       "radius or height";
            }
            // scaleShape and segmentPoint index vectors with the axis, so it has to be in range.
            if (shape.axis < 0 || shape.axis > 2) {
                return "Physics: ignoring a capsule collider whose axis is not 0, 1 or 2";
            }
            return nullptr;
        case ColliderKind::Mesh:
            if (shape.indices.empty() || shape.indices.size() % 3 != 0) {
                return "Physics: ignoring a mesh collider whose index count is zero or not a "
                       "multiple of 3";
            }
            // Bullet fetches vertices by these indices while the tree is built, so a bad one would
            // read outside the array. Together with the non-empty check this also guarantees at
            // least one vertex.
            for (uint32_t i : shape.indices) {
                if (i >= shape.vertices.size()) {
                    return "Physics: ignoring a mesh collider with an index past its vertices";
                }
            }
            for (Vec3 v : shape.vertices) {
                if (!v.isFinite()) {
                    return "Physics: ignoring a mesh collider with a non-finite vertex";
                }
            }
            return nullptr;
    }
    return "Physics: ignoring a collider of unknown kind";
}

ScaledShape scaleShape(const ColliderShape& shape, Vec3 scale) {
    const Vec3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    ScaledShape s;
    s.kind = shape.kind;
    // The centre takes the signed scale and the dimensions take the absolute one: at x scale -2, a
    // centre at 1 moves to -2 while a box of size 1 gets half extent 1. The rf:: is needed because
    // the parameter hides the function.
    s.centre = toBt(rf::scale(shape.centre, scale));
    switch (shape.kind) {
        case ColliderKind::Box:
            s.halfExtents = toBt(rf::scale(shape.size, absScale) * 0.5f);
            break;
        case ColliderKind::Sphere:
            // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
            // becomes 1.5.
            s.radius = shape.radius * std::max({absScale.x, absScale.y, absScale.z});
            break;
        case ColliderKind::Capsule: {
            const int a = shape.axis;
            const float across = std::max(absScale[(a + 1) % 3], absScale[(a + 2) % 3]);
            s.axis = a;
            s.radius = shape.radius * across;
            // Half the scaled height minus one cap. Height 2 and radius 0.5 give 0.5 at scale 1;
            // at scale (3, 1, 1) the radius is 1.5 and 1 - 1.5 is raised to 0, leaving a ball.
            s.halfSegment = std::max(0.0f, shape.height * absScale[a] * 0.5f - s.radius);
            break;
        }
        case ColliderKind::Mesh:
            // Overrides the offset set above: a mesh's shape frame is its pose frame.
            s.centre = btVector3(0, 0, 0);
            s.meshScale = toBt(absScale);
            break;
    }
    return s;
}

std::unique_ptr<MeshData> buildMesh(std::span<const Vec3> vertices,
                                    std::span<const uint32_t> indices) {
    auto mesh = std::make_unique<MeshData>();
    mesh->vertices.assign(vertices.begin(), vertices.end());
    mesh->indices.assign(indices.begin(), indices.end());
    static_assert(sizeof(Vec3) == 3 * sizeof(btScalar), "vertices are handed to Bullet as is");
    // Bullet keeps these pointers instead of copying, so both vectors must be filled before this
    // and never resized afterwards.
    mesh->triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh->indices.size() / 3), reinterpret_cast<int*>(mesh->indices.data()),
        static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(mesh->vertices.size()),
        reinterpret_cast<btScalar*>(mesh->vertices.data()), static_cast<int>(sizeof(Vec3)));
    // The tree refers to `triangles`, which MeshData declares first so that it is destroyed last.
    mesh->tree = std::make_unique<btBvhTriangleMeshShape>(mesh->triangles.get(), true);
    // Starts inverted, so the first vertex sets both corners.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 hi = -lo;
    for (Vec3 v : mesh->vertices) {
        lo.setMin(toBt(v));
        hi.setMax(toBt(v));
    }
    mesh->localMin = lo;
    mesh->localMax = hi;
    return mesh;
}

std::unique_ptr<btCollisionShape> makeBulletShape(const ScaledShape& s, MeshData* mesh) {
    switch (s.kind) {
        case ColliderKind::Box: {
            auto box = std::make_unique<btBoxShape>(s.halfExtents);
            // The margin is a quarter of the thinnest half extent once that drops below 0.16: a
            // half extent of 0.1 gets 0.025.
            box->setMargin(std::min(kBoxMargin, s.halfExtents[s.halfExtents.minAxis()] * 0.25f));
            return box;
        }
        case ColliderKind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ColliderKind::Capsule:
            // Bullet has one class per axis, the plain one being Y. Its height is the distance
            // between the cap centres, without the caps, hence twice halfSegment.
            if (s.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfSegment);
            }
            if (s.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfSegment);
            }
            return std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfSegment);
        case ColliderKind::Mesh:
            // Only this case reads `mesh`. The new shape points at the tree without owning it, so
            // the MeshData must outlive it; a new scale needs only a new wrapper, not a new tree.
            return std::make_unique<btScaledBvhTriangleMeshShape>(mesh->tree.get(), s.meshScale);
    }
    return nullptr;
}

btScalar shapeVolume(const ScaledShape& s) {
    constexpr btScalar kBall = 4.0f / 3.0f * kPi;
    switch (s.kind) {
        case ColliderKind::Box:
            return 8 * s.halfExtents.x() * s.halfExtents.y() * s.halfExtents.z();
        case ColliderKind::Sphere:
            return kBall * s.radius * s.radius * s.radius;
        case ColliderKind::Capsule:
            // A cylinder plus two half balls: radius 0.5 and halfSegment 0.5 give about 0.785 +
            // 0.524 = 1.309.
            return kPi * s.radius * s.radius * 2 * s.halfSegment +
                   kBall * s.radius * s.radius * s.radius;
        case ColliderKind::Mesh:
            return 0;
    }
    return 0;
}

btScalar inscribedRadius(const ScaledShape& s) {
    switch (s.kind) {
        case ColliderKind::Box:
            return s.halfExtents[s.halfExtents.minAxis()];
        case ColliderKind::Sphere:
        case ColliderKind::Capsule:
            // The origin is the middle of the core segment, so the capsule's side is the nearest
            // surface.
            return s.radius;
        case ColliderKind::Mesh:
            return 0;
    }
    return 0;
}

bool containsPoint(const ScaledShape& s, const btVector3& p, btScalar tolerance) {
    switch (s.kind) {
        case ColliderKind::Box:
            // The tolerance widens each axis separately, so a box corner accepts points slightly
            // farther away than `tolerance`.
            return std::fabs(p.x()) <= s.halfExtents.x() + tolerance &&
                   std::fabs(p.y()) <= s.halfExtents.y() + tolerance &&
                   std::fabs(p.z()) <= s.halfExtents.z() + tolerance;
        case ColliderKind::Sphere:
            return p.length2() <= (s.radius + tolerance) * (s.radius + tolerance);
        case ColliderKind::Capsule:
            // Compares squared lengths to avoid a square root.
            return (p - segmentPoint(s, p)).length2() <=
                   (s.radius + tolerance) * (s.radius + tolerance);
        case ColliderKind::Mesh:
            return false;
    }
    return false;
}

btVector3 nearestPoint(const ScaledShape& s, const btVector3& p) {
    switch (s.kind) {
        case ColliderKind::Box: {
            // Clamps each coordinate to the box; a point already inside is unchanged.
            btVector3 q = p;
            q.setMax(-s.halfExtents);
            q.setMin(s.halfExtents);
            return q;
        }
        case ColliderKind::Sphere:
        case ColliderKind::Capsule: {
            const btVector3 base =
                s.kind == ColliderKind::Sphere ? btVector3(0, 0, 0) : segmentPoint(s, p);
            const btVector3 out = p - base;
            const btScalar len = out.length();
            // The inside test also protects the division: the radius is positive, so `len` is
            // above 0 whenever it divides. With radius 0.5 and `len` 2, `out` shrinks to a
            // quarter.
            return len <= s.radius ? p : base + out * (s.radius / len);
        }
        case ColliderKind::Mesh:
            // A mesh has no solid to project onto, so the point comes back unchanged.
            return p;
    }
    return p;
}

void shapeBounds(const ScaledShape& s, const MeshData* mesh, const btTransform& shapeToWorld,
                 btVector3& min, btVector3& max) {
    const btMatrix3x3& basis = shapeToWorld.getBasis();
    btVector3 centre = shapeToWorld.getOrigin();
    btVector3 extents(0, 0, 0);
    switch (s.kind) {
        case ColliderKind::Box:
            // The absolute rotation matrix gives the box's reach along each world axis: a unit
            // half extent cube turned 45 degrees about z reaches about 1.414 in x and y.
            extents = basis.absolute() * s.halfExtents;
            break;
        case ColliderKind::Sphere:
            extents = btVector3(s.radius, s.radius, s.radius);
            break;
        case ColliderKind::Capsule: {
            // Only the core segment depends on rotation; the radius is then added equally on each
            // axis.
            const btVector3 along = basis.getColumn(s.axis) * s.halfSegment;
            extents = along.absolute() + btVector3(s.radius, s.radius, s.radius);
            break;
        }
        case ColliderKind::Mesh: {
            const btVector3 lo = mesh->localMin * s.meshScale;
            const btVector3 hi = mesh->localMax * s.meshScale;
            // Vertices need not surround the origin, so the centre is recomputed from the scaled
            // local box. Rotating that box instead of each vertex is cheap but can give looser
            // bounds.
            centre = shapeToWorld * ((lo + hi) * 0.5f);
            extents = basis.absolute() * ((hi - lo) * 0.5f);
            break;
        }
    }
    min = centre - extents;
    max = centre + extents;
}

}  // namespace rf
