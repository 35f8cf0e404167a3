// Animators and clip players as scene data describes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "animation_fixture.h"
#include "param_name.h"
#include "platform/animation/clip_player.h"
#include "platform/data/scene_library.h"

namespace rf::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Loads small scene documents through a real SceneLibrary and checks what reaches the Animator and
// ClipPlayer components, or which data error comes back. The constructor fills the scratch folder
// with project settings, a scene list, a usable controller and one with a misspelt key, then
// builds the library over that folder. Tests hand component JSON to load(), which wraps it in a
// single object, so error pointers start at /objects/0/components. One test reads good fields back
// from the scene; the parameterized one expects a single error with a given place and wording.
class AnimationSceneData : public AnimationTest {
  protected:
    AnimationSceneData() {
        // The base fixture has made only the animation folder, and an ofstream does not create
        // missing folders, so this must come before build.json is written.
        std::filesystem::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "project.json") << R"({"tags": [], "layers": {}})";
        std::ofstream(dir_ / "scenes" / "build.json") << R"({"scenes": ["Main"]})";
        writeController("arms", R"({"parameters": [{"name": "Aim", "type": "bool"}],
            "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}]}]})");
        writeController("broken", R"({"layers": [{"name": "Base", "states": [
            {"name": "Idle", "lenght": 1}]}]})");
        library_ = std::make_unique<SceneLibrary>(dir_, engine_);
        DataReport settings;
        EXPECT_TRUE(library_->loadProjectSettings(settings));
    }

    // The text is pasted between the brackets of the components array, so it must be component
    // objects separated by commas. The document is parsed in memory; "Main.json" is the file name
    // its errors carry.
    bool load(const std::string& components, DataReport& report) {
        const std::string doc =
            R"({"objects": [{"name": "Gun", "components": [)" + components + "]}]}";
        return library_->loadDocument(scene(), nlohmann::json::parse(doc), "Main.json", report);
    }

    std::unique_ptr<SceneLibrary> library_;
};

TEST_F(AnimationSceneData, ReadsAnimatorAndClipPlayerFields) {
    DataReport report;
    ASSERT_TRUE(load(R"({"type": "Animator", "fields": {"controller": "arms",
                            "applyRootMotion": false, "speed": 1.5}},
                         {"type": "ClipPlayer", "fields": {"clip": "target_up",
                            "playOnStart": false, "clips": [
                              {"name": "target_down", "length": 0.25, "rotation": [-90, 0, 0]},
                              {"name": "target_up", "length": 0.25, "rotation": [0, 0, 0]},
                              {"name": "wave", "pose": "inspect", "loop": true}]}})",
                     report))
        << report.errors.front().describe();
    SceneObject* gun = scene().find("Gun");
    ASSERT_NE(gun, nullptr);
    const Animator* animator = gun->getComponent<Animator>();
    ASSERT_NE(animator->runtime(), nullptr);
    EXPECT_EQ(animator->controller.name(), "arms");
    EXPECT_FALSE(animator->applyRootMotion);
    EXPECT_EQ(animator->speed, 1.5f);

    // target_up has a rotation of zero and still moves the object, so giving the key is what
    // counts, not its value. wave gives neither rotation nor length: it moves nothing and its
    // length falls back to 1.
    const ClipPlayer* player = gun->getComponent<ClipPlayer>();
    ASSERT_EQ(player->clips.size(), 3u);
    EXPECT_EQ(player->clips[0].rotation, (Vec3{-90, 0, 0}));
    EXPECT_TRUE(player->clips[1].movesObject);
    EXPECT_FALSE(player->clips[2].movesObject);
    EXPECT_EQ(player->clips[2].pose, PoseKind::Inspect);
    EXPECT_EQ(player->clips[2].length, 1.0f);
    EXPECT_FALSE(player->playOnStart);
}

struct BadField {
    const char* label;
    const char* components;
    const char* pointer;
    const char* says;

    friend void PrintTo(const BadField& c, std::ostream* os) { *os << c.label; }
};

class AnimationSceneDataFault : public AnimationSceneData,
                                public ::testing::WithParamInterface<BadField> {};

// The size check is fatal because the lines after it index errors[0]. The result of load() is left
// unchecked; the report alone decides.
TEST_P(AnimationSceneDataFault, IsADataErrorAtTheFieldsPlace) {
    const BadField& c = GetParam();
    DataReport report;
    load(c.components, report);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].file, "Main.json");
    EXPECT_EQ(report.errors[0].pointer, c.pointer);
    EXPECT_THAT(report.errors[0].expected, HasSubstr(c.says));
}

// A fault inside a controller file is reported at the scene field that names the controller, and
// the controller's own file and pointer go into the expected text. The name "../scenes/build"
// leads to a file the fixture did write, so that case fails on the form of the name and not on a
// missing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationSceneDataFault,
    ::testing::Values(
        BadField{"a controller file that is missing",
                 R"({"type": "Animator", "fields": {"controller": "legs"}})",
                 "/objects/0/components/0/fields/controller", "legs.json: (document)"},
        BadField{"a controller file with a fault",
                 R"({"type": "Animator", "fields": {"controller": "broken"}})",
                 "/objects/0/components/0/fields/controller",
                 "broken.json: /layers/0/states/0/lenght"},
        BadField{"a controller name that reaches outside the folder",
                 R"({"type": "Animator", "fields": {"controller": "../scenes/build"}})",
                 "/objects/0/components/0/fields/controller", "letters, digits"},
        BadField{"a clip key that does not exist",
                 R"({"type": "ClipPlayer", "fields": {"clips": [{"name": "a", "speed": 2}]}})",
                 "/objects/0/components/0/fields/clips/0/speed", "no such key"},
        BadField{"a clip without a length",
                 R"({"type": "ClipPlayer", "fields": {"clips": [{"name": "a", "length": 0}]}})",
                 "/objects/0/components/0/fields/clips/0/length", "> 0"}),
    rf::test::PrintedParamName());

}  // namespace
}  // namespace rf::test
