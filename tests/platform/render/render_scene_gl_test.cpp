// Scenes built from components, drawn by the render system through an offscreen game window:
// the colours come back where the shapes are. Skips when this machine has no GL 3.3 context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/core/json_reader.h"
#include "platform/data/scene_library.h"
#include "platform/render/game_window.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "render_scene_support.h"

namespace rf {
namespace {

// The canvas takes this as its reference resolution too, and the UI checks read fixed pixels such
// as (190, 40), so a new size means working those out again. It equals the screen size the base
// fixture sets.
constexpr int kW = 640, kH = 360;
constexpr Color kBackground = {0.05f, 0.05f, 0.08f, 1};

// Compares red, green and blue one by one and leaves alpha out. The comparison is strict: with a
// tolerance of 0.2 a channel must be off by less than 0.2.
bool near(Color a, Color b, float tolerance = 0.08f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// Samples every 31st pixel and packs its red, green and blue into one 24-bit key, so a 640 x 360
// image gives 7433 samples. A row of 640 pixels divided by 31 leaves 20, so the samples shift
// sideways from row to row and don't follow the same columns. An empty image counts 0, since i + 3
// < size fails at once.
size_t distinctColours(const Image& img) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4 * 31) {
        colours.insert(uint32_t(img.rgba[i]) << 16 | uint32_t(img.rgba[i + 1]) << 8 |
                       img.rgba[i + 2]);
    }
    return colours.size();
}

class RenderSceneGlTest : public test::RenderSceneTest {
  protected:
    void SetUp() override {
        // The 0 keeps a driver already chosen in the environment. This has to come before the
        // window opens, as SDL reads the variable when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const std::string error = window.open(kW, kH, false, false);
        if (!error.empty()) {
            // Skipping in SetUp skips the test body as well, so the tests can use
            // window.renderer() without checking it.
            GTEST_SKIP() << "GL not available: " << error;
        }
    }
    Image lastFrame() {
        Image img;
        // EXPECT and not ASSERT: the fatal macros need a function that returns void.
        EXPECT_TRUE(window.renderer()->readPixels(img));
        return img;
    }
    // Looks along +z from six units away, so the face of a cube turned to it is the one half a
    // unit nearer in z, where the tests sample. The solid clear gives pixels that nothing covers a
    // known colour.
    Camera& mainCamera() {
        Camera& cam = camera("Main", {0, 1.5f, -6}, {0, 1, 0});
        cam.clearFlags = CameraClear::SolidColor;
        cam.background = kBackground;
        return cam;
    }
    // `centre` counts from the middle of the parent: on the 640 x 360 canvas, {-180, 140} is pixel
    // (320 - 180, 180 + 140) = (140, 320), the point where the score text is looked for.
    SceneObject& uiElement(const char* name, SceneObject& parent, Vec2 centre, Vec2 size) {
        SceneObject& o = scene().createObject(name, &parent);
        UiRect& rect = *o.addComponent<UiRect>();
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return o;
    }
    // Pixels in a box of `half` pixels around a screen point that pass `test`.
    template <typename Test>
    static int countAround(const Image& img, Vec3 screen, int half, Test&& test) {
        // The box is 2 * half + 1 pixels wide, so a half of 24 visits 49 x 49 = 2401 pixels. A
        // pass adds 1, as the bool result converts to int; the depth in screen.z is not used.
        int n = 0;
        for (int dy = -half; dy <= half; ++dy) {
            for (int dx = -half; dx <= half; ++dx) {
                n += test(img.pixel(int(screen.x) + dx, int(screen.y) + dy));
            }
        }
        return n;
    }

    // Belongs to the derived class, so it is destroyed before the engine in the base class.
    GameWindow window;
};

TEST_F(RenderSceneGlTest, ComponentSceneDrawsWhereTheShapesAre) {
    Camera& cam = mainCamera();
    sun();
    cube("Cube", {0, 1, 0}, Color::red());

    SceneObject& burstObject = scene().createObject("Burst");
    burstObject.transform().setPosition({-2.2f, 1.2f, 0});
    ParticleSystem& burst = *burstObject.addComponent<ParticleSystem>();
    // The burst alone supplies the particles. With no speed and a life of 10 seconds they still
    // sit on the emitter after two frames (1/30 s), so its position is the pixel to sample. play()
    // comes after the settings the particles start with.
    burst.playOnStart = false;
    burst.emissionRate = 0;
    burst.burstCount = 30;
    burst.startSpeed = 0;
    burst.lifetime = 10;
    burst.startSize = 0.7f;
    burst.startColor = burst.endColor = Color::cyan();
    burst.play();

    LineRenderer& line = *scene().createObject("Laser").addComponent<LineRenderer>();
    line.positions = {{1.4f, 0.4f, -1}, {3.2f, 0.4f, -1}};
    line.setWidth(0.25f);
    line.setColor(Color::yellow());

    SceneObject& labelObject = scene().createObject("Label");
    labelObject.transform().setPosition({2.3f, 2.4f, 0});
    TextMesh& label = *labelObject.addComponent<TextMesh>();
    label.text = "RF";
    label.size = 0.8f;
    label.bold = true;
    // Nothing else in the scene is magenta, so counting that colour finds the label's ink.
    label.color = {1, 0, 1, 1};

    SceneObject& canvas = scene().createObject("HUD");
    canvas.addComponent<Canvas>()->referenceResolution = {kW, kH};  // one unit, one pixel
    UiText& score = *uiElement("Score", canvas, {-180, 140}, {240, 50}).addComponent<UiText>();
    score.text = "SCORE 42";
    score.fontSize = 32;
    score.bold = true;
    UiImage& bar = *uiElement("Bar", canvas, {-180, -140}, {200, 40}).addComponent<UiImage>();
    bar.color = Color::blue();
    bar.fillMethod = ImageFillMethod::Horizontal;
    // The bar covers x 40 to 240 around its centre at 140, so half full it ends at x = 140: pixel
    // 90 must be blue and pixel 190 must show the background.
    bar.fillAmount = 0.5f;
    SceneObject& button = uiElement("Go", canvas, {200, -140}, {120, 50});
    button.addComponent<UiImage>()->color = Color::green();
    button.addComponent<UiButton>();
    uiElement("GoLabel", button, {0, 0}, {120, 50}).addComponent<UiText>()->text = "GO";

    runFrames(2);
    const Image img = lastFrame();

    const Color cubeFront = img.pixel(int(cam.worldToScreenPoint({0, 1, -0.5f}).x),
                                      int(cam.worldToScreenPoint({0, 1, -0.5f}).y));
    // Green is held against red and not against a fixed value, so the hue check works at whatever
    // brightness the light gives the face.
    EXPECT_GT(cubeFront.r, 0.3f);
    EXPECT_LT(cubeFront.g, 0.4f * cubeFront.r);
    const Vec3 burstPixel = cam.worldToScreenPoint(burstObject.transform().position());
    const Color particles = img.pixel(int(burstPixel.x), int(burstPixel.y));
    EXPECT_TRUE(near(particles, Color::cyan(), 0.3f))
        << particles.r << " " << particles.g << " " << particles.b;
    const Color laser = img.pixel(int(cam.worldToScreenPoint({2.3f, 0.4f, -1}).x),
                                  int(cam.worldToScreenPoint({2.3f, 0.4f, -1}).y));
    EXPECT_GT(laser.r, 0.7f);
    EXPECT_GT(laser.g, 0.6f);
    EXPECT_LT(laser.b, 0.3f);
    // Text has gaps, so a single pixel at its centre could miss a stroke; matching pixels are
    // counted in an 81 x 81 box instead.
    const int magenta =
        countAround(img, cam.worldToScreenPoint(labelObject.transform().position()), 40,
                    [](Color c) { return c.r > 0.6f && c.b > 0.6f && c.g < 0.3f; });
    EXPECT_GT(magenta, 30);

    // UI: the score text is light on the dark background, the bar is filled to its middle, the
    // button shows its colour.
    const int scoreInk = countAround(
        img, {140, 320, 0}, 24, [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
    EXPECT_GT(scoreInk, 80);
    EXPECT_TRUE(near(img.pixel(90, 40), Color::blue()));
    EXPECT_TRUE(near(img.pixel(190, 40), kBackground));
    // The button spans x 460 to 580; x = 470 is near its left edge, well away from the middle of
    // its label at 520.
    EXPECT_TRUE(near(img.pixel(470, 40), Color::green(), 0.2f));

    EXPECT_GT(distinctColours(img), 20u);
    EXPECT_EQ(window.renderer()->stats().cameras, 1);
}

// Two cubes share the missing name and three frames are drawn, so one log line means the warning
// is given per name, not per object or per frame.
TEST_F(RenderSceneGlTest, TexturesComeFromTheFolderAndAMissingOneWarnsOnce) {
    Image green{4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            green.setPixel(x, y, Color::green());
        }
    }
    std::string error;
    // The file has to exist before the frames that need it are run; the cube names it without the
    // .png ending.
    ASSERT_TRUE(savePng(green, test::testTextureFolder() + "/crate.png", error)) << error;
    Camera& cam = mainCamera();
    cube("Crate", {-1.2f, 1, 0}, Color::white()).texture = "crate";
    cube("Lost", {1.2f, 1, 0}, Color::white()).texture = "no_such_texture";
    cube("Lost too", {1.2f, 2.5f, 0}, Color::white()).texture = "no_such_texture";
    runFrames(3);
    const Image img = lastFrame();

    const Vec3 crate = cam.worldToScreenPoint({-1.2f, 1, -0.5f});
    const Color c = img.pixel(int(crate.x), int(crate.y));
    EXPECT_GT(c.g, 0.25f);  // green, lit or in shade
    EXPECT_LT(c.r, 0.3f * c.g);
    EXPECT_EQ(test::logLinesAbout("no_such_texture"), 1);
}

TEST_F(RenderSceneGlTest, TheDemoSceneDrawsAndIsSavedAsAScreenshot) {
    SceneLibrary library(ROTORFALL_ASSETS_DIR, engine);
    DataReport report;
    ASSERT_TRUE(library.loadProjectSettings(report));
    const std::filesystem::path file =
        std::filesystem::path(ROTORFALL_ASSETS_DIR) / "scenes" / "RenderDemo.json";
    const auto doc = readJsonFile(file, report);
    ASSERT_TRUE(doc.has_value());
    ASSERT_TRUE(library.loadDocument(scene(), *doc, file.string(), report));
    runFrames(5);
    const std::string path = std::string(ROTORFALL_BINARY_DIR) + "/render-demo-shot.png";
    // Taken before present(): once the buffers are swapped, GL no longer guarantees what the back
    // buffer holds.
    EXPECT_EQ(window.screenshot(path), "");
    window.present();

    Image shot;
    std::string error;
    ASSERT_TRUE(loadImage(path, shot, error)) << error;
    EXPECT_EQ(shot.width, kW);
    EXPECT_EQ(shot.height, kH);
    EXPECT_GT(distinctColours(shot), 40u);
    // logLinesAbout matches one level exactly, so warnings and errors need a call each. The log
    // was cleared in the fixture's constructor, so loading the scene is covered as well as drawing
    // it.
    EXPECT_EQ(test::logLinesAbout("") + test::logLinesAbout("", LogLevel::Error), 0);
}

}  // namespace
}  // namespace rf
