/*
 * Builds the triangles of the built-in shapes and gives the radius of a sphere that encloses each.
 * Spheres, capsules and cylinders are described as a profile of points from top to bottom, which
 * revolve() turns about the Y axis; cubes, planes and quads are laid out directly. Everything ends
 * in addTriangle, which fixes winding and sets one normal per triangle, so vertices are not shared
 * between triangles. The results are appended to the caller's list, which is not cleared first.
 */
#include "platform/render/primitive_mesh.h"

#include <cmath>

namespace rf {

namespace {

constexpr int kRoundSegments = 12;  // facets around spheres, capsules and cylinders

// A list of these has to run from top to bottom, since revolve() derives the outward side from
// that order.
struct ProfilePoint {
    float radius;  // distance from the Y axis
    float y;
    float v;  // texture v, 1 at the top
};

// Adds triangle (a, b, c) if it has an area, ordered so its normal agrees with `outward`.
void addTriangle(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b,
                 const MeshVertex& c, Vec3 outward) {
    Vec3 n = cross(b.position - a.position, c.position - a.position);
    // Quads touching a pole collapse to one triangle, and this drops the other. The tolerance
    // matters because the sine of pi is not exactly zero in floats, so the bottom ring of a sphere
    // keeps a tiny radius.
    if (n.sqrLength() < 1e-12f) {
        return;
    }
    const bool flip = dot(n, outward) < 0;
    if (flip) {
        n = -n;
    }
    n = n.normalized();
    // Swapping b and c reverses the winding along with the normal, so callers need only a rough
    // outward vector and not a particular corner order.
    MeshVertex va = a, vb = flip ? c : b, vc = flip ? b : c;
    va.normal = vb.normal = vc.normal = n;
    out.push_back(va);
    out.push_back(vb);
    out.push_back(vc);
}

// Quad with corners in order around its edge.
void addQuad(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b,
             const MeshVertex& c, const MeshVertex& d, Vec3 outward) {
    addTriangle(out, a, b, c, outward);
    addTriangle(out, a, c, d, outward);
}

// Turns a profile (top to bottom) about the Y axis. Each facet between two rings is a flat
// trapezoid, so flat shading gives one normal per facet.
void revolve(std::vector<MeshVertex>& out, const std::vector<ProfilePoint>& profile) {
    // Written as j + 1 so an empty profile makes nothing instead of wrapping below zero.
    for (size_t j = 0; j + 1 < profile.size(); ++j) {
        const ProfilePoint& p0 = profile[j];
        const ProfilePoint& p1 = profile[j + 1];
        // Outward direction of this profile segment in the (radius, y) plane.
        const float outR = p0.y - p1.y;
        // Down a cylinder's side, from (0.5, 1) to (0.5, -1), this gives (2, 0), straight out;
        // along its top cap, from (0, 1) to (0.5, 1), it gives (0, 0.5), straight up.
        const float outY = p1.radius - p0.radius;
        for (int i = 0; i < kRoundSegments; ++i) {
            const float a0 = 2.0f * kPi * float(i) / kRoundSegments;
            const float a1 = 2.0f * kPi * float(i + 1) / kRoundSegments;
            const float mid = 0.5f * (a0 + a1);
            const auto at = [](const ProfilePoint& p, float angle, float u) {
                return MeshVertex{
                    {p.radius * std::cos(angle), p.y, p.radius * std::sin(angle)}, {}, {u, p.v}};
            };
            // The last facet ends at u = 1 rather than returning to 0, so the texture closes at
            // the seam without running backwards.
            const float u0 = float(i) / kRoundSegments, u1 = float(i + 1) / kRoundSegments;
            const Vec3 outward{outR * std::cos(mid), outY, outR * std::sin(mid)};
            addQuad(out, at(p0, a0, u0), at(p0, a1, u1), at(p1, a1, u1), at(p1, a0, u0), outward);
        }
    }
}

// Rings of a circular arc of `radius` about height `centerY`, from `fromAngle` to
// `toAngle` (radians from the top pole).
void addArc(std::vector<ProfilePoint>& profile, float radius, float centerY, float fromAngle,
            float toAngle, int steps, float vTop, float vBottom) {
    // Includes both ends, so it adds steps + 1 rings; steps must be above zero. Texture v follows
    // the angle, not the height.
    for (int k = 0; k <= steps; ++k) {
        const float t = float(k) / float(steps);
        const float angle = fromAngle + (toAngle - fromAngle) * t;
        profile.push_back({radius * std::sin(angle), centerY + radius * std::cos(angle),
                           vTop + (vBottom - vTop) * t});
    }
}

// Each face takes its normal along one axis and its two sides along the next two. For axis 0 and
// sign -1 the face lies at x = -0.5 with u along y and v along z. Opposite faces share these
// directions, so seen from outside one mirrors the other's texture.
void buildCube(std::vector<MeshVertex>& out) {
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            Vec3 n, u, v;
            n[axis] = sign;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            const auto corner = [&](float su, float sv) {
                return MeshVertex{n * 0.5f + u * (0.5f * su) + v * (0.5f * sv),
                                  {},
                                  {0.5f + 0.5f * su, 0.5f + 0.5f * sv}};
            };
            addQuad(out, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n);
        }
    }
}

// Ten by ten units at y = 0, one-sided and facing up, split into 100 cells or 200 triangles. The
// texture spans the whole plane once.
void buildPlane(std::vector<MeshVertex>& out) {
    constexpr int kCells = 10;
    constexpr float kSize = 10;
    const auto at = [](int i, int j) {
        const float u = float(i) / kCells, v = float(j) / kCells;
        return MeshVertex{{(u - 0.5f) * kSize, 0, (v - 0.5f) * kSize}, {}, {u, v}};
    };
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            addQuad(out, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), Vec3::up());
        }
    }
}

void buildQuad(std::vector<MeshVertex>& out) {
    const auto at = [](float x, float y) {
        return MeshVertex{{x, y, 0}, {}, {x + 0.5f, y + 0.5f}};
    };
    addQuad(out, at(-0.5f, -0.5f), at(0.5f, -0.5f), at(0.5f, 0.5f), at(-0.5f, 0.5f), Vec3::back());
}

}  // namespace

void buildPrimitiveMesh(MeshKind kind, std::vector<MeshVertex>& out) {
    std::vector<ProfilePoint> profile;
    switch (kind) {
        case MeshKind::Cube:
            buildCube(out);
            return;
        case MeshKind::Sphere:
            addArc(profile, 0.5f, 0, 0, kPi, 8, 1, 0);
            revolve(out, profile);
            return;
        case MeshKind::Capsule:
            // The two half circles sit at heights 0.5 and -0.5. revolve() joins the last ring of
            // the upper to the first of the lower, which forms the straight side with v from 0.75
            // to 0.25, for a total height of 2.
            addArc(profile, 0.5f, 0.5f, 0, kPi / 2, 3, 1, 0.75f);
            addArc(profile, 0.5f, -0.5f, kPi / 2, kPi, 3, 0.25f, 0);
            revolve(out, profile);
            return;
        case MeshKind::Cylinder:
            profile = {{0, 1, 1}, {0.5f, 1, 1}, {0.5f, -1, 0}, {0, -1, 0}};
            revolve(out, profile);
            return;
        case MeshKind::Plane:
            buildPlane(out);
            return;
        case MeshKind::Quad:
            buildQuad(out);
            return;
    }
    // Reached only by a value outside the enumerators; primitiveBoundingRadius() falls back to the
    // cube as well.
    buildCube(out);
}

// Distance from the origin to the farthest corner of the unscaled shape, so it has to follow any
// change to the builders. A cylinder with radius 0.5 and half height 1 gives the root of 1.25,
// about 1.118.
float primitiveBoundingRadius(MeshKind kind) {
    switch (kind) {
        case MeshKind::Sphere:
            return 0.5f;
        case MeshKind::Capsule:
            return 1.0f;
        case MeshKind::Cylinder:
            return std::sqrt(1.0f + 0.25f);
        case MeshKind::Plane:
            return 5.0f * std::sqrt(2.0f);
        case MeshKind::Quad:
            return 0.5f * std::sqrt(2.0f);
        case MeshKind::Cube:
            break;
    }
    return 0.5f * std::sqrt(3.0f);
}

}  // namespace rf
