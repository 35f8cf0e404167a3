#include "platform/render/camera_projection.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

constexpr int kW = 1280, kH = 720;

CameraView cameraAt(Vec3 position, Quat rotation) {
    CameraView c;
    c.position = position;
    c.rotation = rotation;
    return c;
}

TEST(CameraProjection, LeftHandedAxesLandWhereTheyShould) {
    const CameraView cam = cameraAt({0, 0, -10}, Quat::identity());
    const Vec3 center = worldToScreenPoint(cam, {0, 0, 0}, kW, kH);
    EXPECT_NEAR(center.x, kW / 2.0f, 0.01f);
    EXPECT_NEAR(center.y, kH / 2.0f, 0.01f);
    EXPECT_NEAR(center.z, 10.0f, 1e-4f);
    // +X is to the right and +Y is up on screen, with y counted from the bottom.
    EXPECT_GT(worldToScreenPoint(cam, {1, 0, 0}, kW, kH).x, kW / 2.0f);
    EXPECT_GT(worldToScreenPoint(cam, {0, 1, 0}, kW, kH).y, kH / 2.0f);
    // Turning the camera 90 degrees about Y makes it look along +X.
    const CameraView turned = cameraAt({-10, 0, 0}, Quat::euler(0, 90, 0));
    EXPECT_NEAR(worldToScreenPoint(turned, {0, 0, 0}, kW, kH).z, 10.0f, 1e-3f);
}

TEST(CameraProjection, ScreenRayPassesThroughTheProjectedPoint) {
    CameraView cam = cameraAt({2, 3, -7}, Quat::euler(20, -15, 0));
    cam.viewport = {0.5f, 0, 0.5f, 1};  // right half, as a split screen
    for (const bool ortho : {false, true}) {
        cam.orthographic = ortho;
        const Vec3 target{1.5f, 0.5f, 2};
        const Vec3 screen = worldToScreenPoint(cam, target, kW, kH);
        EXPECT_GT(screen.x, kW / 2.0f);
        const ViewRay ray = screenPointToRay(cam, {screen.x, screen.y}, kW, kH);
        const Vec3 toTarget = target - ray.origin;
        const Vec3 closest = ray.origin + ray.direction * dot(toTarget, ray.direction);
        EXPECT_LT(distance(closest, target), 1e-3f) << "orthographic " << ortho;
        // The viewport point at the same depth is the same world point.
        const PixelRect r = cameraViewportPixels(cam, kW, kH);
        const Vec3 viewportPoint{(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
        EXPECT_LT(distance(viewportToWorldPoint(cam, viewportPoint, kW, kH), target), 1e-3f);
    }
}

TEST(CameraProjection, AKeptWidthWidensTheViewOnlyOnNarrowerScreens) {
    CameraView cam = cameraAt({0, 0, -10}, Quat::identity());
    cam.keepWidthOfAspect = 16.0f / 9;
    // A point at the right edge of a 1280x720 view stays at the right edge when upright.
    const Vec3 edge = viewportToWorldPoint(cam, {1, 0.5f, 10}, 1280, 720);
    EXPECT_NEAR(worldToScreenPoint(cam, edge, 720, 1280).x, 720, 0.5f);
    EXPECT_FLOAT_EQ(verticalFieldOfView(cam, 2340.0f / 1080), 60);
    cam.keepWidthOfAspect = 0;
    EXPECT_FLOAT_EQ(verticalFieldOfView(cam, 720.0f / 1280), 60);
}

TEST(Frustum, KeepsSpheresThatTouchTheViewAndDropsOthers) {
    CameraView cam = cameraAt({0, 0, 0}, Quat::identity());
    cam.fieldOfView = 60;
    cam.nearPlane = 0.5f;
    cam.farPlane = 100;
    const Mat4 vp = cameraProjectionMatrix(cam, 16.0f / 9.0f) * cameraViewMatrix(cam);
    const Frustum f = Frustum::fromViewProjection(vp);
    struct Case {
        Vec3 center;
        float radius;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, 10}, 0.5f, true},     // straight ahead
        {{0, 0, -10}, 0.5f, false},   // behind
        {{0, 0, -0.4f}, 1.0f, true},  // behind but reaching the near plane
        {{0, 0, 150}, 10, false},     // beyond the far plane
        {{0, 0, 105}, 10, true},      // crossing the far plane
        {{40, 0, 10}, 1, false},      // far to the right
        {{10, 0, 10}, 1, true},       // inside the right edge (horizontal half-angle ~46 deg)
        {{0, 8, 10}, 1, false},       // above the top edge (vertical half-angle 30 deg)
        {{0, 6.2f, 10}, 1, true},     // touching the top edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.intersectsSphere(c.center, c.radius), c.visible)
            << c.center.x << "," << c.center.y << "," << c.center.z;
    }
}

}  // namespace
}  // namespace rf
