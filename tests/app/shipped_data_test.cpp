#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/register_types.h"
#include "platform/animation/animation_system.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/data/scene_library.h"

namespace rf::app {
namespace {

// Every shipped scene and template loads with no error and no warning.
TEST(ShippedData, EverySceneAndTemplateLoadsCleanly) {
    // With the animation system, so that controller names in scene data are loaded and checked
    // too.
    BuiltEngine built =
        buildEngine({.systems = {EngineSystemKind::Animation}, .assets = ROTORFALL_ASSETS_DIR});
    Engine& engine = built.engine();
    registerAllTypes();
    SceneLibrary library(ROTORFALL_ASSETS_DIR, engine);
    DataReport report;
    ASSERT_TRUE(library.loadProjectSettings(report));
    for (const std::string& name : library.templateNames()) {
        EXPECT_NE(library.templateRoot(name, report), nullptr) << name;
    }
    for (const std::string& name : library.sceneNames()) {
        engine.scene().clearForLoad();
        library.loadScene(engine.scene(), name, report);
    }
    std::vector<std::string> problems;
    for (const auto& e : report.errors) {
        problems.push_back(e.describe());
    }
    for (const auto& w : report.warnings) {
        problems.push_back(w.describe());
    }
    EXPECT_THAT(problems, testing::IsEmpty());
    engine.scene().clearAll();
}

}  // namespace
}  // namespace rf::app
