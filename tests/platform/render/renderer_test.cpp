// Draws small scenes into an offscreen window and checks the colours that come back. Skips
// when this machine has no GL 3.3 context (for example no offscreen driver).
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/core/log.h"
#include "platform/render/camera_projection.h"

namespace rf {
namespace {

constexpr int kW = 640, kH = 360;

// One window and one renderer serve the whole suite, so what the renderer keeps carries over from
// test to test. The frame is built anew in SetUp with a grey floor, one light, fog and one camera,
// which the tests then add to or change.
class RendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        WindowSettings settings;
        settings.width = kW;
        settings.height = kH;
        settings.vsync = false;
        // release() hands ownership to the static pointer, and TearDownTestSuite deletes it. A
        // null window ends the setup early, since the renderer is created on it.
        window_ = Window::open(settings, error).release();
        if (window_ == nullptr) {
            skipReason_ = "no window: " + error;
            return;
        }
        renderer_ = Renderer::create(*window_, error).release();
        if (renderer_ == nullptr) {
            skipReason_ = "no renderer: " + error;
        }
    }
    static void TearDownTestSuite() {
        // The renderer goes first, while the window it was created on still exists. After a failed
        // setup a pointer may be null, and deleting null does nothing.
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    void SetUp() override {
        // A failed window leaves this null as well, so one check covers both failures.
        if (renderer_ == nullptr) {
            GTEST_SKIP() << "GL not available: " << skipReason_;
        }
        frame.clear();
        frame.environment = Environment{};
        frame.environment.fog = true;
        // The near floor sample, about 5.7 units from the camera, lies before the fog starts; the
        // far one, at about 25, lies inside the range 8 to 40.
        frame.environment.fogStart = 8;
        frame.environment.fogEnd = 40;
        camera.position = {2.5f, 3.5f, -6};
        camera.rotation = Quat::lookRotation(Vec3{0, 0.5f, 0} - camera.position);
        camera.clear = CameraClear::Skybox;
        // The vector holds a copy: later changes to the view must be made in frame.cameras, not in
        // `camera`.
        frame.cameras.push_back(camera);
        // Shines down more steeply than forwards. The direction's length is 1.285, so the top of a
        // cube meets it with a cosine of 1 / 1.285 = 0.78 and the front with 0.7 / 1.285 = 0.54.
        // The check that the two shades differ depends on this gap.
        frame.directionalLights.push_back({Vec3{0.4f, -1, 0.7f}, Color::white(), 0.9f});
        MeshItem floor;
        floor.mesh = MeshKind::Plane;
        // Has to stay large enough to include z = 19, where the fog check samples the floor.
        floor.model = Mat4::trs({0, 0, 0}, Quat::identity(), {4, 1, 4});
        floor.material.baseColor = Color::grey();
        frame.meshes.push_back(floor);
    }

    // The centre at y = 0.5 stands a cube of scale 1 on the floor, with its top at y = 1. A larger
    // scale grows both ways: at 2 it spans y -0.5 to 1.5.
    MeshItem redCube(Vec3 scale = Vec3::one()) const {
        MeshItem cube;
        cube.mesh = MeshKind::Cube;
        cube.model = Mat4::trs({0, 0.5f, 0}, Quat::identity(), scale);
        cube.material.baseColor = Color::red();
        return cube;
    }

    // The pixels are read before the swap, since the content of the back buffer is undefined after
    // it.
    Image draw() {
        renderer_->render(frame, kW, kH);
        Image img;
        EXPECT_TRUE(renderer_->readPixels(img));
        window_->swap();
        return img;
    }
    // Projects through the first camera, so frame.cameras must not be empty. The result is
    // whatever ended up on that pixel, so the point has to be visible for its own colour to come
    // back.
    Color at(const Image& img, Vec3 world) const {
        const Vec3 s = worldToScreenPoint(frame.cameras[0], world, kW, kH);
        return img.pixel(int(s.x), int(s.y));
    }

    static Window* window_;
    static Renderer* renderer_;
    static std::string skipReason_;
    FrameDescription frame;
    CameraView camera;
};

Window* RendererTest::window_ = nullptr;
Renderer* RendererTest::renderer_ = nullptr;
std::string RendererTest::skipReason_;

// Red whether lit or in shade.
bool isRed(Color c) {
    // Ratios keep the test valid as the light dims: at red 0.3 the other channels must be under
    // 0.12. The lower limit of 0.25 turns down near-black pixels.
    return c.r > 0.25f && c.g < 0.4f * c.r && c.b < 0.4f * c.r;
}

TEST_F(RendererTest, LitRedCubeOnGreyFloorWithOverlayRectAndText) {
    frame.meshes.push_back(redCube());
    OverlayItem panel;
    // The panel covers x 20 to 180 and y 20 to 70, so the pixel read later, (100, 45), is its
    // centre.
    panel.x = 20;
    panel.y = 20;
    panel.width = 160;
    panel.height = 50;
    panel.color = {0.1f, 0.8f, 0.2f, 1};
    frame.overlay.push_back(panel);
    OverlayItem label;
    label.kind = OverlayKind::Text;
    label.x = 20;
    // y counts from the bottom, so the text box spans rows 300 to 350, the same rows in which
    // white pixels are counted below.
    label.y = kH - 60;
    label.width = 300;
    label.height = 50;
    label.fontSize = 32;
    label.style = FontStyle::Bold;
    label.text = frame.addText("SCORE 42");
    frame.overlay.push_back(label);

    const Image img = draw();
    std::string error;
    EXPECT_TRUE(savePng(img, std::string(ROTORFALL_BINARY_DIR) + "/render-shot.png", error))
        << error;

    // The cube is red, and its lit top reads differently from its front: flat shading.
    const Color top = at(img, {0, 1, 0.1f});
    const Color front = at(img, {0, 0.5f, -0.5f});
    EXPECT_TRUE(isRed(top)) << top.r << " " << top.g << " " << top.b;
    EXPECT_TRUE(isRed(front)) << front.r << " " << front.g << " " << front.b;
    EXPECT_GT(std::abs(top.r - front.r), 0.04f);
    // The floor is grey and lit; far away it fades into the fog colour.
    const Color floorNear = at(img, {2.5f, 0, -1.5f});
    EXPECT_NEAR(floorNear.r, floorNear.g, 0.06f);
    EXPECT_NEAR(floorNear.g, floorNear.b, 0.1f);
    EXPECT_GT(floorNear.r, 0.3f);
    const Color floorFar = at(img, {0, 0, 19});
    const Color fog = frame.environment.fogColor;
    // Compares blue alone, and asks that the far sample be closer to the fog than the near one,
    // not equal to it, as it is just part of the way into the fog.
    EXPECT_LT(std::abs(floorFar.b - fog.b), std::abs(floorNear.b - fog.b));
    // The sky gradient fills the top of the world camera.
    const Color sky = img.pixel(kW / 2, kH - 2);
    EXPECT_GT(sky.b, sky.r);
    // The overlay rectangle and the text are on top.
    const Color rect = img.pixel(100, 45);
    EXPECT_NEAR(rect.g, 0.8f, 0.02f);
    EXPECT_LT(rect.r, 0.15f);
    int textPixels = 0;
    for (int y = kH - 60; y < kH - 10; ++y) {
        for (int x = 20; x < 320; ++x) {
            const Color c = img.pixel(x, y);
            // The high limit counts solid strokes and leaves out edges blended with a darker
            // background.
            textPixels += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
        }
    }
    EXPECT_GT(textPixels, 300);
    // Not a blank frame.
    std::set<uint32_t> colours;
    // Looks at every 97th pixel, 2376 of the 230400, and ignores alpha.
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4 * 97) {
        colours.insert(uint32_t(img.rgba[i]) << 16 | uint32_t(img.rgba[i + 1]) << 8 |
                       img.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 20u);
    EXPECT_EQ(renderer_->stats().cameras, 1);
}

// A mirrored cube is the same cube: with the winding not flipped its inside would show.
TEST_F(RendererTest, NegativeScaleDrawsLikeThePositiveOne) {
    frame.meshes.push_back(redCube());
    const Image plain = draw();
    // Replaces the last item alone, so floor, light and camera stay the same. Negating one axis
    // reverses the winding of the triangles, and as the cube is symmetrical about x = 0 both
    // pictures should match.
    frame.meshes.back() = redCube({-1, 1, 1});
    const Image mirrored = draw();
    // One point for each visible side: the top, the front, and a point just inside the cube whose
    // pixel shows the right side, at x = 0.5.
    for (const Vec3 p : {Vec3{0, 1, 0.1f}, Vec3{0, 0.5f, -0.5f}, Vec3{0.45f, 0.5f, -0.3f}}) {
        const Color a = at(plain, p), b = at(mirrored, p);
        EXPECT_NEAR(a.r, b.r, 0.02f);
        EXPECT_NEAR(a.g, b.g, 0.02f);
        EXPECT_TRUE(isRed(b));
    }
}

TEST_F(RendererTest, DepthOnlyCameraDrawsItsLayerOverTheWorld) {
    constexpr uint32_t kGunLayer = 8;
    frame.meshes.push_back(redCube());
    // Behind the red cube, so only a camera that cleared depth can show it in front.
    MeshItem gun;
    gun.model = Mat4::trs({0, 0.5f, 3}, Quat::identity(), {6, 6, 0.2f});
    gun.material.baseColor = Color::blue();
    gun.layer = kGunLayer;
    frame.meshes.push_back(gun);
    // The world camera gives up the gun layer, so the blue slab can reach the picture through the
    // second camera alone.
    frame.cameras[0].cullingMask = kAllLayers & ~layerBit(kGunLayer);
    // A copy, so both cameras share one pose and project a point to the same pixel. It goes to the
    // front of the list with the higher depth: drawn in list order, the world camera would paint
    // over it and the test would fail. After the insert the world camera is cameras[1].
    CameraView gunCamera = frame.cameras[0];
    gunCamera.depth = 1;
    gunCamera.clear = CameraClear::DepthOnly;
    gunCamera.cullingMask = layerBit(kGunLayer);
    frame.cameras.insert(frame.cameras.begin(), gunCamera);  // order comes from depth
    const Image img = draw();
    const Vec3 s = worldToScreenPoint(frame.cameras[1], {0, 0.5f, -0.5f}, kW, kH);
    const Color c = img.pixel(int(s.x), int(s.y));
    EXPECT_GT(c.b, 0.4f);
    EXPECT_LT(c.r, 0.2f);
    EXPECT_EQ(renderer_->stats().cameras, 2);
}

TEST_F(RendererTest, MissingTextureShowsTheCheckerAndIsReportedOnce) {
    // SetUp doesn't clear the log, so this must come before the texture is asked for, or lines
    // from earlier tests could be counted.
    clearLog();
    MeshItem cube = redCube({2, 2, 2});
    cube.material.baseColor = Color::white();
    cube.material.texture = renderer_->texture("textures/does-not-exist");
    frame.meshes.push_back(cube);
    // Drawn twice, so that a warning on each frame would be counted as two.
    draw();
    const Image img = draw();
    int magenta = 0;
    // Steps of 2 both ways look at a quarter of the pixels, so 200 hits stand for about 800 on the
    // screen.
    for (int y = 0; y < kH; y += 2) {
        for (int x = 0; x < kW; x += 2) {
            const Color c = img.pixel(x, y);
            magenta += c.r > 0.5f && c.b > 0.5f && c.g < 0.15f;
        }
    }
    EXPECT_GT(magenta, 200);
    int warnings = 0;
    for (const LogEntry& e : logEntries()) {
        warnings += e.text.find("does-not-exist") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(renderer_->texture("textures/does-not-exist"), cube.material.texture);
}

TEST_F(RendererTest, FillAmountsCutRectangles) {
    struct Case {
        FillMethod fill;
        float amount;
        Vec2 inside, outside;  // offsets from the rectangle's centre
    };
    // The rectangle spans x 200 to 300 and y 100 to 200 around (250, 150). A horizontal 0.5 fills
    // up to x = 250, so 220 is in and 280 is out; a vertical 0.25 fills from the bottom up to y =
    // 125, so 110 is in and 160 is out. A radial 0.75 leaves the upper left quarter empty.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, {-30, 0}, {30, 0}},
        {FillMethod::Vertical, 0.25f, {0, -40}, {0, 10}},
        {FillMethod::Radial, 0.25f, {25, 25}, {-25, 25}},  // clockwise from the top
        {FillMethod::Radial, 0.75f, {-25, -25}, {-25, 25}},
    };
    // With no camera there is no sky or floor behind the rectangle, so the part cut away has to
    // come back dark.
    frame.cameras.clear();
    for (const Case& c : cases) {
        frame.overlay.clear();
        OverlayItem rect;
        rect.x = 200;
        rect.y = 100;
        rect.width = 100;
        rect.height = 100;
        rect.color = Color::yellow();
        rect.fill = c.fill;
        rect.fillAmount = c.amount;
        frame.overlay.push_back(rect);
        const Image img = draw();
        const Color in = img.pixel(int(250 + c.inside.x), int(150 + c.inside.y));
        const Color out = img.pixel(int(250 + c.outside.x), int(150 + c.outside.y));
        EXPECT_GT(in.r, 0.9f) << int(c.fill) << " " << c.amount;
        EXPECT_LT(out.r, 0.1f) << int(c.fill) << " " << c.amount;
    }
}

TEST_F(RendererTest, EffectsDrawLinesParticlesSpritesAndWorldText) {
    // The shapes are kept apart so that a sample meets one of them: the line at height 1, the
    // particle on the left and the sprite on the right at 2.2, the text at 3.
    const Vec3 points[] = {{-2, 1, 0}, {2, 1, 0}};
    LineItem look;
    look.startWidth = look.endWidth = 0.3f;
    look.startColor = look.endColor = Color::green();
    frame.addLine(look, points);
    ParticleItem spark;
    spark.position = {-1.5f, 2.2f, 0};
    spark.size = 0.6f;
    spark.color = Color::cyan();
    frame.particles.push_back(spark);
    TexturedQuadItem sprite;
    sprite.model = Mat4::trs({1.5f, 2.2f, 0}, Quat::identity(), {0.6f, 0.6f, 1});
    sprite.color = Color::yellow();
    frame.sprites.push_back(sprite);
    WorldTextItem text;
    text.position = {0, 3, 0};
    // Sharing the camera's rotation turns the text squarely to the view.
    text.rotation = camera.rotation;
    text.lineHeight = 0.6f;
    text.color = {1, 0, 1, 1};
    text.text = frame.addText("HELLO");
    frame.worldTexts.push_back(text);
    const Image img = draw();
    const Color line = at(img, {0.8f, 1, 0});
    EXPECT_GT(line.g, 0.7f);
    EXPECT_LT(line.r, 0.2f);
    const Color particle = at(img, spark.position);
    EXPECT_GT(particle.b, 0.7f);
    EXPECT_LT(particle.r, 0.3f);
    const Color spriteColor = at(img, {1.5f, 2.2f, 0});
    EXPECT_GT(spriteColor.r, 0.8f);
    EXPECT_LT(spriteColor.b, 0.2f);
    // Counted over 121 x 41 pixels around the text's position, because a single pixel could fall
    // between two strokes.
    int magenta = 0;
    for (int dy = -20; dy <= 20; ++dy) {
        for (int dx = -60; dx <= 60; ++dx) {
            const Vec3 s = worldToScreenPoint(frame.cameras[0], text.position, kW, kH);
            const Color c = img.pixel(int(s.x) + dx, int(s.y) + dy);
            magenta += c.r > 0.7f && c.b > 0.7f && c.g < 0.3f;
        }
    }
    EXPECT_GT(magenta, 50);
}

}  // namespace
}  // namespace rf
