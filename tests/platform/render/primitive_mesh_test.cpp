#include "platform/render/primitive_mesh.h"
#include "param_name.h"

#include <gtest/gtest.h>
#include <string>

namespace rf {
namespace {

class PrimitiveMeshTest : public ::testing::TestWithParam<MeshKind> {};

// Every triangle must wind so that its cross product points out of the shape, agree with its
// stored normal, and lie inside the bounding radius used for culling. A wrong winding shows as
// a shape drawn inside-out once back faces are culled.
TEST_P(PrimitiveMeshTest, TrianglesFaceOutwardAndFitTheBounds) {
    std::vector<MeshVertex> vertices;
    buildPrimitiveMesh(GetParam(), vertices);
    ASSERT_FALSE(vertices.empty());
    ASSERT_EQ(vertices.size() % 3, 0u);
    const float radius = primitiveBoundingRadius(GetParam());
    for (size_t i = 0; i < vertices.size(); i += 3) {
        const Vec3 a = vertices[i].position, b = vertices[i + 1].position,
                   c = vertices[i + 2].position;
        const Vec3 n = vertices[i].normal;
        const Vec3 faceNormal = cross(b - a, c - a).normalized();
        EXPECT_GT(dot(faceNormal, n), 0.999f) << "triangle " << i / 3;
        EXPECT_NEAR(n.length(), 1.0f, 1e-4f);
        const Vec3 centroid = (a + b + c) / 3.0f;
        if (GetParam() == MeshKind::Plane) {
            EXPECT_GT(n.y, 0.999f);
        } else if (GetParam() == MeshKind::Quad) {
            EXPECT_LT(n.z, -0.999f);
        } else {
            // Closed shapes around the origin: the face looks away from the centre.
            EXPECT_GT(dot(n, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
        }
        for (const Vec3& p : {a, b, c}) {
            EXPECT_LE(p.length(), radius + 1e-4f);
        }
    }
}

// Cases named after the MeshKind values, in their order.
std::string meshKindCaseName(const ::testing::TestParamInfo<MeshKind>& info) {
    constexpr const char* kNames[] = {"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(AllKinds, PrimitiveMeshTest,
                         ::testing::Values(MeshKind::Cube, MeshKind::Sphere, MeshKind::Capsule,
                                           MeshKind::Cylinder, MeshKind::Plane, MeshKind::Quad),
                         meshKindCaseName);

TEST(PrimitiveMesh, ExtentsMatchTheDocumentedSizes) {
    struct Case {
        MeshKind kind;
        Vec3 extent;  // half size along each axis
    };
    const Case cases[] = {
        {MeshKind::Cube, {0.5f, 0.5f, 0.5f}}, {MeshKind::Sphere, {0.5f, 0.5f, 0.5f}},
        {MeshKind::Capsule, {0.5f, 1, 0.5f}}, {MeshKind::Cylinder, {0.5f, 1, 0.5f}},
        {MeshKind::Plane, {5, 0, 5}},         {MeshKind::Quad, {0.5f, 0.5f, 0}}};
    for (const Case& c : cases) {
        std::vector<MeshVertex> vertices;
        buildPrimitiveMesh(c.kind, vertices);
        Vec3 maxAbs;
        for (const MeshVertex& v : vertices) {
            maxAbs = {std::max(maxAbs.x, std::abs(v.position.x)),
                      std::max(maxAbs.y, std::abs(v.position.y)),
                      std::max(maxAbs.z, std::abs(v.position.z))};
        }
        EXPECT_NEAR(maxAbs.x, c.extent.x, 1e-4f) << int(c.kind);
        EXPECT_NEAR(maxAbs.y, c.extent.y, 1e-4f) << int(c.kind);
        EXPECT_NEAR(maxAbs.z, c.extent.z, 1e-4f) << int(c.kind);
    }
}

}  // namespace
}  // namespace rf
