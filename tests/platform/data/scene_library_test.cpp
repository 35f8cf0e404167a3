#include "platform/data/scene_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "param_name.h"
#include "platform/core/type_registry.h"

namespace rf {
namespace {

using nlohmann::json;

class Part : public Component {
  public:
    int hp = 1;
    float speed = 0;
    std::string label;
    ObjectRef target;
    Ref<Part> buddy;
    std::vector<Vec3> points;
    ObjectRef prefab;
    static void describe(TypeBuilder<Part>& t) {
        t.field("hp", &Part::hp).field("speed", &Part::speed).field("label", &Part::label);
        t.field("target", &Part::target).field("buddy", &Part::buddy);
        t.field("points", &Part::points).field("prefab", &Part::prefab);
    }
};

// A small assets folder written by the test, with a scene list and templates.
class SceneData : public ::testing::Test {
  protected:
    // One folder per test: CTest runs tests in parallel.
    SceneData() : dir_(scratchFolder()) {
        TypeRegistry::global().add<Part>("Part");
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "templates" / "units");
        write("project.json", R"({"tags": ["Enemy"], "layers": {"9": "Units"}})");
        write("scenes/build.json", R"({"scenes": ["Main"]})");
        write("templates/units/Gun.json",
              R"({"name": "Gun", "components": [{"type": "Part", "fields": {"hp": 3}}]})");
        write("templates/units/Soldier.json", R"({
            "name": "Soldier", "tag": "Enemy", "layer": "Units",
            "components": [{"type": "Part", "fields": {"target": "Hand/Gun", "buddy": "Hand/Gun"}}],
            "children": [{"name": "Hand", "position": [0, 1, 0],
                          "children": [{"template": "units/Gun"}]}]})");
        library_ = std::make_unique<SceneLibrary>(dir_, engine_);
        DataReport settings;
        EXPECT_TRUE(library_->loadProjectSettings(settings));
    }
    static std::filesystem::path scratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            c = c == '/' ? '_' : c;
        }
        return std::filesystem::path(ROTORFALL_BINARY_DIR) / "test-scratch" / "data" / name;
    }
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel) << text;
    }
    bool load(const std::string& doc, DataReport& report) {
        return library_->loadDocument(engine_.scene(), json::parse(doc), "Main.json", report);
    }
    std::vector<std::string> errorTexts(const DataReport& r) {
        std::vector<std::string> out;
        for (const DataError& e : r.errors) {
            out.push_back(e.describe());
        }
        return out;
    }

    std::filesystem::path dir_;
    Engine engine_;
    std::unique_ptr<SceneLibrary> library_;
};

TEST_F(SceneData, BuildsObjectsFieldsReferencesAndPlacedTemplates) {
    DataReport report;
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Boss", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Part", "fields": {
             "hp": 7, "speed": 2.5, "label": "boss", "target": "Squad/Soldier",
             "points": [[0, 0, 0], [1, 0, 0]], "prefab": {"template": "units/Soldier"}}}]},
        {"name": "Squad", "children": [
            {"template": "units/Soldier", "position": [5, 0, 0],
             "overrides": [{"path": "Hand/Gun", "component": "Part", "fields": {"hp": 9}}]}]}
        ]})",
                     report))
        << testing::PrintToString(errorTexts(report));
    SceneObject* boss = engine_.scene().find("Boss");
    ASSERT_NE(boss, nullptr);
    const Part* p = boss->getComponent<Part>();
    EXPECT_EQ(p->hp, 7);
    EXPECT_EQ(p->label, "boss");
    EXPECT_EQ(p->points.size(), 2u);
    EXPECT_NEAR(boss->transform().eulerAngles().y, 90, 1e-3);
    SceneObject* soldier = engine_.scene().find("Squad")->findChild("Soldier");
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(p->target.get(), soldier);
    EXPECT_TRUE(soldier->compareTag("Enemy"));
    EXPECT_EQ(soldier->layer(), 9);
    // The template's own references point into this instance, and the override applied.
    SceneObject* gun = soldier->findPath("Hand/Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(soldier->getComponent<Part>()->target.get(), gun);
    EXPECT_EQ(soldier->getComponent<Part>()->buddy.get(), gun->getComponent<Part>());
    EXPECT_EQ(gun->getComponent<Part>()->hp, 9);
    // A template reference points at the library's template, which never runs.
    ASSERT_TRUE(p->prefab);
    EXPECT_TRUE(p->prefab->isTemplate());
    EXPECT_EQ(p->prefab->findPath("Hand/Gun")->getComponent<Part>()->hp, 3);
}

struct BadCase {
    const char* doc;
    const char* expectedText;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.expectedText; }
};

class BadSceneData : public SceneData, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneData, NamesTheFileThePlaceAndWhatWasExpected) {
    DataReport report;
    EXPECT_FALSE(load(GetParam().doc, report));
    ASSERT_FALSE(report.errors.empty());
    EXPECT_THAT(report.errors[0].describe(), ::testing::HasSubstr(GetParam().expectedText));
    EXPECT_EQ(report.errors[0].file, "Main.json");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSceneData,
    ::testing::Values(
        BadCase{R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                "/objects/0/components/0/type: expected a registered component type"},
        BadCase{R"({"objects": [{"components": [{"type": "Part", "fields": {"hq": 1}}]}]})",
                "/objects/0/components/0/fields/hq: expected a field of Part"},
        BadCase{R"({"objects": [{"components": [{"type": "Part", "fields": {"hp": "x"}}]}]})",
                "/fields/hp: expected an integer"},
        BadCase{R"({"objects": [{"components": [{"type": "Part", "fields": {"points": [[1]]}}]}]})",
                "/fields/points/0: expected an array of 3 numbers"},
        BadCase{
            R"({"objects": [{"components": [{"type": "Part", "fields": {"target": "Ghost"}}]}]})",
            "expected an object at path \"Ghost\""},
        BadCase{R"({"objects": [{"template": "units/Tank"}]})", "/objects/0/template"},
        BadCase{R"({"objects": [{"name": "A", "tag": "Hero"}]})",
                "/objects/0/tag: expected a tag from the project's tag list"},
        BadCase{R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
                "/objects/0/positon: expected one of the object keys"}),
    rf::test::PrintedParamName());

TEST_F(SceneData, AnUnknownSceneIsReportedAgainstTheSceneList) {
    DataReport report;
    EXPECT_FALSE(library_->loadScene(engine_.scene(), "Nowhere", report));
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_THAT(report.errors[0].describe(), ::testing::HasSubstr("build.json"));
}

}  // namespace
}  // namespace rf
