// Camera components: which one is the main camera, and the conversions between screen, viewport
// and world that game code aims and picks with.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render_scene_support.h"

namespace rf {
namespace {

// The same answers whether the render system lists the cameras or the scene is searched.
class CameraMainTest : public test::RenderSceneTest, public ::testing::WithParamInterface<bool> {
  protected:
    CameraMainTest() : RenderSceneTest(GetParam()) {}
};

TEST_P(CameraMainTest, IsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    camera("Untagged", {}, {0, 0, 1}, false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = camera("First", {}, {0, 0, 1});
    Camera& second = camera("Second", {}, {0, 0, 1});
    EXPECT_EQ(Camera::main(), &first);

    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.setEnabled(true);  // creation order counts, not the order of enabling
    EXPECT_EQ(Camera::main(), &first);
    first.object().setActive(false);
    EXPECT_EQ(Camera::main(), &second);

    const Ref<Camera> kept = Camera::main();
    scene().destroyImmediate(second.object());
    EXPECT_FALSE(kept);
    EXPECT_EQ(Camera::main(), nullptr);
    first.object().setActive(true);
    EXPECT_EQ(Camera::main(), &first);
}

INSTANTIATE_TEST_SUITE_P(ListedOrSearched, CameraMainTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "RenderSystemInstalled" : "NoRenderSystem";
                         });

class CameraConversionTest : public test::RenderSceneTest {};

TEST_F(CameraConversionTest, RaysAndPointsMatchTheView) {
    setUiScreenSize(640, 360);
    Camera& cam = camera("Main", {0, 2, -10}, {0, 2, 0});

    const ViewRay centre = cam.screenPointToRay({320, 180});
    EXPECT_NEAR(distance(centre.origin, {0, 2, -9.7f}), 0, 1e-3f);  // on the near plane
    EXPECT_NEAR(distance(centre.direction, Vec3::forward()), 0, 1e-4f);

    // A world point maps to a pixel whose ray passes through it.
    const Vec3 target{1.5f, 3, 4};
    const Vec3 pixel = cam.worldToScreenPoint(target);
    EXPECT_NEAR(pixel.z, 14, 1e-3f);
    EXPECT_GT(pixel.x, 320);
    EXPECT_GT(pixel.y, 180);
    const ViewRay through = cam.screenPointToRay({pixel.x, pixel.y});
    const Vec3 toTarget = target - through.origin;
    EXPECT_NEAR(cross(toTarget, through.direction).length(), 0, 1e-3f);

    // Viewport points at a depth: the top edge is depth * tan(fov / 2) above the axis.
    EXPECT_NEAR(distance(cam.viewportToWorldPoint({0.5f, 0.5f, 10}), {0, 2, 0}), 0, 1e-4f);
    const Vec3 top = cam.viewportToWorldPoint({0.5f, 1, 10});
    EXPECT_NEAR(top.y - 2, 10 * std::tan(30 * kDegToRad), 1e-3f);

    // A split-screen camera on the right half aims through the middle of its own half.
    cam.viewport = {0.5f, 0, 0.5f, 1};
    EXPECT_NEAR(cam.aspect(), 320.0f / 360.0f, 1e-5f);
    const ViewRay half = cam.screenPointToRay({480, 180});
    EXPECT_NEAR(distance(half.direction, Vec3::forward()), 0, 1e-4f);
}

}  // namespace
}  // namespace rf
