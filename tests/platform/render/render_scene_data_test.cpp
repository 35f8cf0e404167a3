// Render components read from scene data: the field forms scene files use, the errors bad values
// give, and the shipped demo scene, which must load without a single error or warning.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"
#include "platform/data/scene_library.h"
#include "platform/render/particle_system.h"
#include "render_scene_support.h"

namespace rf {
namespace {

class RenderSceneDataTest : public test::RenderSceneTest {
  protected:
    // The project settings are read before any document, and into the same report, so a problem in
    // them would also show up in problems().
    RenderSceneDataTest() { EXPECT_TRUE(library.loadProjectSettings(report)); }

    bool load(const nlohmann::json& doc) {
        return library.loadDocument(scene(), doc, "test.json", report);
    }
    // Errors and warnings are joined into one list, errors first, so an empty result means that
    // neither was reported.
    std::vector<std::string> problems() const {
        std::vector<std::string> all;
        for (const auto& e : report.errors) {
            all.push_back(e.describe());
        }
        for (const auto& w : report.warnings) {
            all.push_back(w.describe());
        }
        return all;
    }

    // Holds on to the engine of the base fixture, which is constructed before this member and
    // destroyed after it.
    SceneLibrary library{ROTORFALL_ASSETS_DIR, engine};
    DataReport report;
};

TEST_F(RenderSceneDataTest, FieldsReadInTheirSceneDataForms) {
    const auto doc = nlohmann::json::parse(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {
         "viewport": [0, 0.5, 0.5, 0.5], "clearFlags": "SolidColor", "background": "#102030",
         "cullingMask": ["Default", "Blood", 16], "depth": 2}}]},
      {"name": "Body", "components": [{"type": "MeshRenderer", "fields": {
         "mesh": "Capsule", "texture": "enemies/skin",
         "properties": {"_DamageFX": 0.25, "_TintColor": [1, 0.5, 0.5]}}}]},
      {"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {
         "shape": "Sphere", "burstCount": 12, "endColor": [1, 0, 0, 0]}}]}
    ]})");
    ASSERT_TRUE(load(doc));
    EXPECT_TRUE(problems().empty());

    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->viewport.y, 0.5f);
    EXPECT_EQ(cam->viewport.width, 0.5f);
    EXPECT_EQ(cam->clearFlags, CameraClear::SolidColor);
    // Names and plain numbers may be mixed in one mask: "Default" is layer 0, "Blood" is layer 12,
    // and 16 stands for itself.
    EXPECT_EQ(cam->cullingMask.bits, layerBit(0) | layerBit(12) | layerBit(16));
    EXPECT_EQ(cam->depth, 2);
    const MeshRenderer* body = scene().find("Body")->getComponent<MeshRenderer>();
    EXPECT_EQ(body->mesh, MeshKind::Capsule);
    EXPECT_EQ(body->texture, "enemies/skin");
    EXPECT_EQ(body->getFloat("_DamageFX"), 0.25f);
    // The data gives only three numbers for this colour; the missing alpha is read as 1.
    EXPECT_EQ(body->getColor("_TintColor"), (Color{1, 0.5f, 0.5f, 1}));
    const ParticleSystem* fx = scene().find("Fx")->getComponent<ParticleSystem>();
    EXPECT_EQ(fx->shape, ParticleShape::Sphere);
    EXPECT_EQ(fx->burstCount, 12);
}

TEST_F(RenderSceneDataTest, BadValuesNameTheirPlace) {
    const auto doc = nlohmann::json::parse(R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "fields": {
         "cullingMask": ["Default", "NoSuchLayer"], "viewport": [0, 0, 1]}}]},
      {"name": "Body", "components": [{"type": "MeshRenderer", "fields": {
         "mesh": "Teapot", "properties": {"_Tint": true}}}]}
    ]})");
    // The result is not checked, because this test is about the report: all four mistakes must
    // turn up after one load, so a bad field may not stop the reading of later ones.
    load(doc);
    std::string all;
    for (const std::string& p : problems()) {
        all += p + "\n";
    }
    // The place is a path of keys and indices counted from 0, so the final 1 points at
    // "NoSuchLayer", the second entry of the mask.
    EXPECT_NE(all.find("/objects/0/components/0/fields/cullingMask/1"), std::string::npos) << all;
    // Here the list as a whole is named, since the trouble is its length: three numbers where a
    // viewport takes four.
    EXPECT_NE(all.find("/objects/0/components/0/fields/viewport"), std::string::npos) << all;
    EXPECT_NE(all.find("/objects/1/components/0/fields/mesh"), std::string::npos) << all;
    EXPECT_NE(all.find("/objects/1/components/0/fields/properties/_Tint"), std::string::npos)
        << all;
}

TEST_F(RenderSceneDataTest, TheDemoSceneLoadsCleanly) {
    const std::filesystem::path file =
        std::filesystem::path(ROTORFALL_ASSETS_DIR) / "scenes" / "RenderDemo.json";
    const auto doc = readJsonFile(file, report);
    ASSERT_TRUE(doc.has_value());
    ASSERT_TRUE(library.loadDocument(scene(), *doc, file.string(), report));
    EXPECT_TRUE(problems().empty()) << (problems().empty() ? "" : problems().front());
    // A few frames have to run before the description, because particles exist only once their
    // system has started and emitted.
    runFrames(3);
    describe();
    EXPECT_EQ(frame.cameras.size(), 1u);
    EXPECT_GE(frame.meshes.size(), 6u);
    EXPECT_FALSE(frame.particles.empty());
    EXPECT_EQ(frame.lines.size(), 1u);
    EXPECT_EQ(frame.worldTexts.size(), 1u);
    EXPECT_GE(frame.overlay.size(), 6u);
    // The log is checked besides the report, as components can still complain while frames run and
    // are described, after loading has finished.
    EXPECT_EQ(test::logLinesAbout("") + test::logLinesAbout("", LogLevel::Error), 0);
}

}  // namespace
}  // namespace rf
