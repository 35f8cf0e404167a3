#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/register_types.h"
#include "modes/player_settings.h"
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

// The toolkit's selection screen loads levels by name from the shared level settings: each one
// must be a scene of the list.
TEST(ShippedData, EveryLevelOfTheToolkitsModesIsInTheSceneList) {
    Engine engine;
    registerAllTypes();
    SceneLibrary library(ROTORFALL_ASSETS_DIR, engine);
    DataReport report;
    ASSERT_TRUE(library.loadProjectSettings(report));
    SceneObject* root = library.templateRoot("toolkit/settings/LevelSettings", report);
    ASSERT_NE(root, nullptr);
    const auto* levels = root->getComponent<modes::VexLevelSettings>();
    ASSERT_NE(levels, nullptr);
    const std::vector<std::string>& scenes = library.sceneNames();
    for (const auto* list : {&levels->availableSinglePlayerLevels, &levels->availableCoopLevels,
                             &levels->availableMultiplayerLevels, &levels->availableSurvivalLevels,
                             &levels->availableTowerDefenseLevels}) {
        for (const std::string& level : *list) {
            EXPECT_THAT(scenes, testing::Contains(level));
        }
    }
    EXPECT_FALSE(levels->availableMultiplayerLevels.empty());  // or no level ever starts
    engine.templates().clearAll();
}

}  // namespace
}  // namespace rf::app
