// The render components as the render system describes them in a frame, headless: materials
// per renderer, hidden renderers, cameras, lights, lines, trails, quads, the environment and the
// UI overlay.
#include <gtest/gtest.h>

#include "platform/render/decal.h"
#include "platform/render/line_renderer.h"
#include "platform/render/scene_environment.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "render_scene_support.h"

namespace rf {
namespace {

class RenderComponentsTest : public test::RenderSceneTest {};

// Writing a property on one clone's material leaves every other clone of the template alone.
TEST_F(RenderComponentsTest, MaterialWritesGoToThatRendererOnly) {
    // The template lives apart from the scene, so it can be cloned without being drawn itself.
    SceneObject& enemy = engine.templates().createObject("Enemy");
    MeshRenderer& body = *enemy.addComponent<MeshRenderer>();
    body.color = Color::grey();
    body.properties.setFloat("_DamageFX", 0);
    SceneObject& first = instantiate(enemy);
    SceneObject& second = instantiate(enemy);
    MeshRenderer& hit = *first.getComponent<MeshRenderer>();
    MeshRenderer& other = *second.getComponent<MeshRenderer>();

    EXPECT_TRUE(other.hasProperty("_DamageFX"));
    // "_Color" was never set as a property; it counts as present because it stands for the
    // renderer's color field. "_FrozenMix" has neither a field nor a value here, so it is absent.
    EXPECT_TRUE(other.hasProperty("_Color"));
    EXPECT_FALSE(other.hasProperty("_FrozenMix"));
    hit.setFloat("_DamageFX", 1);
    // This write lands in the color field itself, which is why hit.color reads red two lines on.
    hit.setColor("_Color", Color::red());
    EXPECT_EQ(hit.getFloat("_DamageFX"), 1);
    EXPECT_EQ(hit.color, Color::red());
    EXPECT_EQ(other.getFloat("_DamageFX"), 0);
    EXPECT_EQ(other.getColor("_Color"), Color::grey());
    // The template must keep its value too, or clones made later would start out already flashing.
    EXPECT_EQ(body.getFloat("_DamageFX"), 0);

    // Two meshes and not three: the template is left out of the frame.
    ASSERT_EQ(describe().meshes.size(), 2u);  // in the order the clones were made
    EXPECT_EQ(frame.meshes[0].material.flash, 1);
    EXPECT_EQ(frame.meshes[0].material.baseColor, Color::red());
    EXPECT_EQ(frame.meshes[1].material.flash, 0);
    EXPECT_EQ(frame.meshes[1].material.baseColor, Color::grey());
}

TEST_F(RenderComponentsTest, ShownPropertiesShapeTheMaterial) {
    MeshRenderer& r = cube("Panel", {}, {0.5f, 0.5f, 0.5f, 1});
    r.emission = {1, 0.5f, 0, 1};
    r.setFloat("_EmissionFactor", 2);
    r.setColor("_TintColor", {1, 0, 0, 0.5f});
    r.setFloat("_FrozenMix", 0.5f);
    r.setFloat("_Angle", 45);  // kept, shows nothing
    const Material m = r.material();
    // The tint multiplies the colour channel by channel: 0.5 x 1, 0.5 x 0, 0.5 x 0, and alpha 1 x
    // 0.5.
    EXPECT_EQ(m.baseColor, (Color{0.5f, 0, 0, 0.5f}));
    // The factor 2 scales all four channels of {1, 0.5, 0, 1}, alpha included, and the result may
    // go above 1.
    EXPECT_EQ(m.emission, (Color{2, 1, 0, 2}));
    // Freezing shares the flash slot of the material: the mix becomes its strength, and the flash
    // colour turns bluish, with more blue than red.
    EXPECT_EQ(m.flash, 0.5f);
    EXPECT_GT(m.flashColor.b, m.flashColor.r);
    EXPECT_EQ(r.getFloat("_Angle"), 45);

    r.setColor("_MaskedColorA", {0, 0, 1, 1});
    // The masked colour takes the place of the tinted red, green and blue. Multiplied by the red
    // tint, this blue would have come out black. Alpha stays at the 0.5 that the tint gave.
    EXPECT_EQ(r.material().baseColor, (Color{0, 0, 1, 0.5f}));
}

TEST_F(RenderComponentsTest, AHiddenRendererIsNotDrawnButItsObjectStaysActive) {
    MeshRenderer& r = cube("Scope", {}, Color::white());
    // Disabling touches the component only, while setActive below switches off the whole object;
    // either one is enough to keep the mesh out of the frame.
    r.setEnabled(false);
    EXPECT_TRUE(describe().meshes.empty());
    EXPECT_TRUE(r.object().activeInHierarchy());
    r.setEnabled(true);
    EXPECT_EQ(describe().meshes.size(), 1u);
    r.object().setActive(false);
    EXPECT_TRUE(describe().meshes.empty());
    scene().destroyImmediate(r.object());
    // Destroying the object must also leave no entry for its renderer in the render system's list.
    EXPECT_TRUE(render.listed(RenderComponent::Kind::Mesh).empty());
}

TEST_F(RenderComponentsTest, ComponentsEnabledBeforeTheSystemIsInstalledAreAdopted) {
    // With the system removed, the cube's renderer has nowhere to register, so the list stays
    // empty. Adding the system again must find components that were enabled in the meantime, or
    // they would never be drawn.
    engine.removeSystem(render);
    cube("Early", {}, Color::white());
    EXPECT_TRUE(render.listed(RenderComponent::Kind::Mesh).empty());
    engine.addSystem(render);
    EXPECT_EQ(describe().meshes.size(), 1u);
}

TEST_F(RenderComponentsTest, CamerasLightsAndTheEnvironmentComeFromTheirObjects) {
    Camera& gun = camera("GunCamera", {0, 1, 0}, {0, 1, 5}, false);
    gun.depth = 1;
    gun.clearFlags = CameraClear::DepthOnly;
    // The mask is emptied before layer 16 is added, so that exactly one bit is left, 1 << 16,
    // whatever the mask held by default.
    gun.cullingMask.bits = 0;
    gun.cullingMask.add(16);
    Camera& world = camera("WorldCamera", {0, 2, -3}, {0, 0, 0});
    world.viewport = {0, 0.5f, 0.5f, 0.5f};
    world.fieldOfView = 50;
    Light& light = sun({0, -1, 0});
    light.intensity = 0.8f;
    SceneObject& lamp = scene().createObject("Lamp");
    lamp.transform().setPosition({1, 2, 3});
    // No type is set on this light: one fresh from addComponent counts as a point light, and its
    // position comes from its object.
    Light& point = *lamp.addComponent<Light>();
    point.range = 4;
    point.color = Color::yellow();

    describe();
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_EQ(frame.cameras[0].depth, 1);  // creation order; the renderer sorts by depth
    EXPECT_EQ(frame.cameras[0].clear, CameraClear::DepthOnly);
    EXPECT_EQ(frame.cameras[0].cullingMask, 1u << 16);
    EXPECT_EQ(frame.cameras[1].position, (Vec3{0, 2, -3}));
    EXPECT_EQ(frame.cameras[1].fieldOfView, 50);
    EXPECT_EQ(frame.cameras[1].viewport.y, 0.5f);
    ASSERT_EQ(frame.directionalLights.size(), 1u);
    EXPECT_NEAR(frame.directionalLights[0].direction.y, -1, 1e-5f);
    EXPECT_EQ(frame.directionalLights[0].intensity, 0.8f);
    ASSERT_EQ(frame.pointLights.size(), 1u);
    EXPECT_EQ(frame.pointLights[0].position, (Vec3{1, 2, 3}));
    EXPECT_EQ(frame.pointLights[0].range, 4);
    // Without a SceneEnvironment in the scene the frame carries the default environment; the
    // component added next takes over from it.
    EXPECT_EQ(frame.environment.fog, Environment{}.fog);

    SceneEnvironment& env = *scene().createObject("Environment").addComponent<SceneEnvironment>();
    env.fog = true;
    env.fogColor = Color::black();
    EXPECT_TRUE(describe().environment.fog);
    EXPECT_EQ(frame.environment.fogColor, Color::black());
}

TEST_F(RenderComponentsTest, LinesInLocalSpaceFollowTheirObject) {
    SceneObject& beam = scene().createObject("Beam");
    beam.transform().setPosition({0, 1, 0});
    beam.transform().setLocalScale({2, 2, 2});
    LineRenderer& line = *beam.addComponent<LineRenderer>();
    line.setPositionCount(2);
    // Only the second point is set. The first stays at the local origin, so it shows up at the
    // object's own position, {0, 1, 0}.
    line.setPosition(1, {0, 0, 5});
    line.useWorldSpace = false;
    line.setColor(Color::red());
    describe();
    ASSERT_EQ(frame.lines.size(), 1u);
    EXPECT_EQ(frame.lines[0].pointCount, 2u);
    EXPECT_EQ(frame.linePoints[0], (Vec3{0, 1, 0}));
    // Local z 5 x scale 2 = 10, and the object's position adds 1 to y.
    EXPECT_EQ(frame.linePoints[1], (Vec3{0, 1, 10}));
    EXPECT_EQ(frame.lines[0].endColor, Color::red());

    line.useWorldSpace = true;
    describe();
    // In world space the same stored point is used as it is, without the object's scale or
    // position.
    EXPECT_EQ(frame.linePoints[1], (Vec3{0, 0, 5}));
    // A single point makes no segment, so the line is left out of the frame instead of being
    // described empty.
    line.setPositionCount(1);
    EXPECT_TRUE(describe().lines.empty());
}

TEST_F(RenderComponentsTest, ATrailRecordsThePathAndForgetsOldPoints) {
    SceneObject& bullet = scene().createObject("Bullet");
    TrailRenderer& trail = *bullet.addComponent<TrailRenderer>();
    trail.time = 0.1f;
    trail.minVertexDistance = 0.05f;
    // Each step of 1 unit is well over the minimum distance of 0.05, so each frame adds a point.
    // Four frames last about 0.07 s, less than the trail time of 0.1 s, so none has faded yet.
    for (int i = 0; i < 4; ++i) {
        bullet.transform().setPosition({0, 0, float(i)});
        runFrames(1);
    }
    EXPECT_EQ(trail.pointCount(), 4u);
    describe();
    ASSERT_EQ(frame.lines.size(), 1u);
    // From the object (start width) back to the oldest point.
    EXPECT_EQ(frame.linePoints[frame.lines[0].firstPoint], (Vec3{0, 0, 3}));
    EXPECT_EQ(frame.linePoints[frame.lines[0].firstPoint + 3], (Vec3{0, 0, 0}));

    runFrames(10);  // standing still: the points fade after 0.1 s
    // One point may remain at the object itself, but that is too few to draw a line.
    EXPECT_LE(trail.pointCount(), 1u);
    EXPECT_TRUE(describe().lines.empty());

    bullet.transform().setPosition({0, 0, 9});
    runFrames(1);
    trail.clear();  // a pooled bullet that jumped
    EXPECT_EQ(trail.pointCount(), 0u);
}

TEST_F(RenderComponentsTest, TextsSpritesAndDecalsKeepTheirObjectsPose) {
    SceneObject& label = scene().createObject("Label");
    label.transform().setPosition({0, 2, 0});
    label.transform().setLocalScale({-1, 1, 1});  // turned to face the camera
    TextMesh& text = *label.addComponent<TextMesh>();
    text.text = "42 Mts";
    text.size = 0.5f;
    text.anchor = TextAlignment::LowerRight;
    SceneObject& reticle = scene().createObject("Reticle");
    reticle.transform().setPosition({1, 0, 0});
    reticle.transform().setLocalScale({3, 3, 3});
    SpriteRenderer& sprite = *reticle.addComponent<SpriteRenderer>();
    sprite.size = {2, 1};
    sprite.flipX = true;
    Decal& hole = *scene().createObject("Hole").addComponent<Decal>();
    hole.color = Color::black();

    describe();
    ASSERT_EQ(frame.worldTexts.size(), 1u);
    const WorldTextItem& t = frame.worldTexts[0];
    EXPECT_EQ(frame.textOf(t.text), "42 Mts");
    // The negative x scale has to reach the frame unchanged; dropping its sign would mirror the
    // label for the viewer it was turned to.
    EXPECT_EQ(t.scale, (Vec3{-1, 1, 1}));
    EXPECT_EQ(t.lineHeight, 0.5f);
    // The single anchor value LowerRight is split into one alignment per axis.
    EXPECT_EQ(t.alignX, TextAlignX::Right);
    EXPECT_EQ(t.alignY, TextAlignY::Bottom);
    ASSERT_EQ(frame.sprites.size(), 1u);
    // The quad's corner x 0.5 is flipped to -0.5, then x size 2 x scale 3 = -3, and the object's x
    // of 1 gives -2. For y, 0.5 x 1 x 3 = 1.5.
    EXPECT_EQ(frame.sprites[0].model.transformPoint({0.5f, 0.5f, 0}), (Vec3{-2, 1.5f, 0}));
    ASSERT_EQ(frame.decals.size(), 1u);
    EXPECT_EQ(frame.decals[0].color, Color::black());
    EXPECT_FALSE(frame.decals[0].texture.valid());  // headless: no renderer to resolve names
}

TEST_F(RenderComponentsTest, TheUiBecomesTheOverlayInDrawOrder) {
    setUiScreenSize(1280, 720);
    SceneObject& canvasObject = scene().createObject("Canvas");
    // 1280 / 640 and 720 / 360 both give 2, so canvas units become pixels by doubling, whichever
    // axis decides the scale.
    canvasObject.addComponent<Canvas>()->referenceResolution = {640, 360};  // scale 2
    // Makes a child of the canvas with its centre given from the middle of the screen, in canvas
    // units. Call order matters: siblings are drawn in the order they are made.
    const auto element = [&](const char* name, Vec2 centre, Vec2 size) -> SceneObject& {
        SceneObject& o = scene().createObject(name, &canvasObject);
        UiRect& rect = *o.addComponent<UiRect>();
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return o;
    };
    UiImage& bar = *element("Health", {-100, 0}, {100, 20}).addComponent<UiImage>();
    bar.fillMethod = ImageFillMethod::Horizontal;
    // Out of range on purpose: the overlay item must arrive with the amount held at 1.
    bar.fillAmount = 1.5f;
    bar.color = Color::green();
    SceneObject& play = element("Play", {100, 0}, {80, 40});
    play.addComponent<UiImage>();
    play.addComponent<UiButton>();
    UiText& label = *element("Label", {100, 0}, {80, 40}).addComponent<UiText>();
    label.text = "PLAY";
    label.fontSize = 12;
    label.bold = true;
    label.alignment = TextAlignment::MiddleCenter;
    UiImage& touchArea = *element("TouchArea", {0, 0}, {640, 360}).addComponent<UiImage>();
    touchArea.color = Color::clear();  // takes touches, draws nothing

    describe();
    // Health bar, play image and label make three. The button adds no item of its own, and the
    // clear touch area is skipped although it covers the whole canvas.
    ASSERT_EQ(frame.overlay.size(), 3u);
    const OverlayItem& health = frame.overlay[0];
    EXPECT_EQ(health.kind, OverlayKind::Rect);
    EXPECT_EQ(health.fill, FillMethod::Horizontal);
    EXPECT_EQ(health.fillAmount, 1);
    EXPECT_EQ(health.x, 640 - 300);  // centre 640 - 200, half width 100, in pixels
    EXPECT_EQ(health.width, 200);
    EXPECT_EQ(frame.overlay[1].kind, OverlayKind::Rect);
    const OverlayItem& text = frame.overlay[2];
    EXPECT_EQ(text.kind, OverlayKind::Text);
    EXPECT_EQ(frame.textOf(text.text), "PLAY");
    // Font size 12 is in canvas units as well, so it doubles to 24 pixels.
    EXPECT_EQ(text.fontSize, 24);
    EXPECT_EQ(text.style, FontStyle::Bold);
    EXPECT_EQ(text.alignX, TextAlignX::Center);
    EXPECT_EQ(text.alignY, TextAlignY::Middle);
}

}  // namespace
}  // namespace rf
