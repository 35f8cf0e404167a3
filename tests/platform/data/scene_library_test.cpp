/*
 * Checks how SceneLibrary turns JSON scenes and templates into live objects, and how it reports
 * data it refuses. The fixture writes a small assets folder, registers a test component, builds
 * the library on a fresh engine and loads the project settings, in that order, since tags and
 * layer names come from the settings. Tests then either pass a document straight in or write more
 * files and let the library read them. Failures come back through a DataReport, and the
 * table-driven tests compare its texts with the exact place and expectation.
 */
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

// The component the test documents fill in, with one field for each kind of value the tests need.
// The default hp of 1 differs from the 3, 7 and 9 that the tests look for, so a field that was not
// applied cannot pass by accident.
class Part : public Component {
  public:
    int hp = 1;
    float speed = 0;
    std::string label;
    // Written in JSON as an object path such as "Hand/Gun", and resolved to the object at that
    // path.
    ObjectRef target;
    // Takes the same kind of path as target, but ends up at the Part component on the object found
    // there.
    Ref<Part> buddy;
    std::vector<Vec3> points;
    // Has the same C++ type as target but is written as {"template": "units/Scout"}, so the form
    // of the JSON value decides whether it means a placed object or a template.
    ObjectRef prefab;
    // The strings given here are the keys accepted under "fields" in JSON. A key that is not
    // described, such as "hq", must be reported, as the bad cases below check.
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
        // The registry is global while this constructor runs once per test, so Part is added again
        // for each test that shares a process. It has to be known before a document that names it
        // is loaded.
        TypeRegistry::global().add<Part>("Part");
        // The folder name is the same on every run of a test, so files left by an earlier run are
        // cleared first.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "templates" / "units");
        // Supplies the names the templates lean on: "Enemy" is a valid tag, and layer name "Units"
        // stands for number 9, which a test below reads back from the soldier.
        write("project.json", R"({"tags": ["Enemy"], "layers": {"9": "Units"}})");
        write("scenes/build.json", R"({"scenes": ["Main"]})");
        write("templates/units/Gun.json",
              R"({"name": "Gun", "components": [{"type": "Part", "fields": {"hp": 3}}]})");
        // Both references are paths relative to the soldier itself, and Gun is in turn a placed
        // template. Loading Soldier therefore covers nested templates and references into them at
        // once.
        write("templates/units/Soldier.json", R"({
            "name": "Soldier", "tag": "Enemy", "layer": "Units",
            "components": [{"type": "Part", "fields": {"target": "Hand/Gun", "buddy": "Hand/Gun"}}],
            "children": [{"name": "Hand", "position": [0, 1, 0],
                          "children": [{"template": "units/Gun"}]}]})");
        library_ = std::make_unique<SceneLibrary>(dir_, engine_);
        // A separate report keeps the setup's results out of the reports the tests examine.
        DataReport settings;
        EXPECT_TRUE(library_->loadProjectSettings(settings));
    }
    // Relies on being called while a test is running, since googletest has no current test info
    // otherwise. Parameterized tests have slashes in their names, as in "Table/BadSceneData", and
    // these become underscores so that the name stays a single folder.
    static std::filesystem::path scratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            c = c == '/' ? '_' : c;
        }
        return std::filesystem::path(ROTORFALL_BINARY_DIR) / "test-scratch" / "data" / name;
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next line runs. The parent folder must exist already, because opening a stream does not
    // create folders.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel) << text;
    }
    // The text is parsed here, so it must be valid JSON or json::parse throws before the library
    // is reached. "Main.json" is just the file name used in error reports; nothing is read from
    // disk under that name here.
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
    // Declared before library_, which is constructed with it, so the engine is also destroyed
    // after the library.
    Engine engine_;
    std::unique_ptr<SceneLibrary> library_;
};

TEST_F(SceneData, BuildsObjectsFieldsReferencesAndPlacedTemplates) {
    DataReport report;
    // Boss refers to "Squad/Soldier", which comes later in the same document, so references can be
    // resolved only once the later objects exist. The override changes hp on the placed soldier's
    // gun from the template's 3 to 9.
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
    // Read back as Euler angles, hence a tolerance instead of an exact match with the 90 in the
    // document.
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
    // Still 3 although the placed copy was overridden to 9: an override must change the instance
    // and leave the shared template as it was.
    EXPECT_EQ(p->prefab->findPath("Hand/Gun")->getComponent<Part>()->hp, 3);
}

// Separates two kinds of cycle. Roster and Scout refer to each other through fields, which is
// allowed because a reference creates no copy. Nest has itself as a child, which would expand
// without end and must be reported.
TEST_F(SceneData, TemplatesMayReferToEachOtherButNotPlaceThemselves) {
    // A list that names its members, each member naming the list back.
    write("templates/units/Roster.json", R"({"name": "Roster", "components": [
        {"type": "Part", "fields": {"prefab": {"template": "units/Scout"}}}]})");
    write("templates/units/Scout.json", R"({"name": "Scout", "components": [
        {"type": "Part", "fields": {"prefab": {"template": "units/Roster"}}}]})");
    write("templates/units/Nest.json",
          R"({"name": "Nest", "children": [{"template": "units/Nest"}]})");
    DataReport report;
    // These templates were written after the library was constructed, so it has to find them when
    // they are asked for.
    SceneObject* roster = library_->templateRoot("units/Roster", report);
    ASSERT_NE(roster, nullptr);
    EXPECT_THAT(errorTexts(report), testing::IsEmpty());
    SceneObject* scout = roster->getComponent<Part>()->prefab.get();
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(scout->name(), "Scout");
    // Scout must point back to the very same Roster object, not to a second copy. This holds only
    // if a template is findable while its own references are still being filled in.
    EXPECT_EQ(scout->getComponent<Part>()->prefab.get(), roster);
    // The returned pointer is ignored; the test asks only that the report explains the refusal.
    library_->templateRoot("units/Nest", report);
    EXPECT_THAT(errorTexts(report),
                testing::Contains(testing::HasSubstr("a template that does not contain itself")));
}

// One faulty document and a part of the error text it must produce.
struct BadCase {
    const char* doc;
    const char* expectedText;
    // Lets googletest show a case by its expected text instead of dumping the bytes of the struct.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.expectedText; }
};

class BadSceneData : public SceneData, public ::testing::WithParamInterface<BadCase> {};

// Looks at the first error alone, so the fault in each document must be the first thing reported.
// The file check matches the name that load() passes in.
TEST_P(BadSceneData, NamesTheFileThePlaceAndWhatWasExpected) {
    DataReport report;
    EXPECT_FALSE(load(GetParam().doc, report));
    ASSERT_FALSE(report.errors.empty());
    EXPECT_THAT(report.errors[0].describe(), ::testing::HasSubstr(GetParam().expectedText));
    EXPECT_EQ(report.errors[0].file, "Main.json");
}

// Each document holds one ordinary mistake, and the expected text starts with the JSON pointer or
// its tail. Indexes count from 0: in "points": [[1]] the short inner array is /fields/points/0.
// Misspellings such as "hq" and "positon" are deliberate, since an unknown key must be reported
// instead of silently dropped.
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

// Mistakes and attacks that must be reported at their place, never accepted or crashing.
class HostileSceneData : public SceneData, public ::testing::WithParamInterface<BadCase> {};

// Unlike the test above, this one joins the errors and searches the whole text, so the expected
// error may come at any position in the report.
TEST_P(HostileSceneData, IsRefusedAtItsPlace) {
    DataReport report;
    EXPECT_FALSE(load(GetParam().doc, report));
    std::string all;
    for (const DataError& e : report.errors) {
        all += e.describe() + "\n";
    }
    EXPECT_THAT(all, ::testing::HasSubstr(GetParam().expectedText));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileSceneData,
    ::testing::Values(
        BadCase{R"({"objects": [{"components": [{"type": "Part", "feilds": {"hp": 2}}]}]})",
                "/objects/0/components/0/feilds: expected one of the keys type, enabled, fields"},
        BadCase{R"({"objects": [{"components": [{"type": "Part", "enabled": "yes"}]}]})",
                "/objects/0/components/0/enabled: expected true or false"},
        BadCase{R"({"objects": [{"template": "units/Gun", "name": [0, 0]}]})",
                "/objects/0/name: expected a string"},
        BadCase{R"({"objects": [{"template": "units/Gun", "active": "no"}]})",
                "/objects/0/active: expected true or false"},
        BadCase{R"({"objects": [{"name": "A", "active": "no"}]})",
                "/objects/0/active: expected true or false"},
        BadCase{R"({"objects": [{"template": "units/Soldier", "overrides": [
                    {"path": [0, 0], "component": "Part", "fields": {"hp": 1}}]}]})",
                "/objects/0/overrides/0/path: expected a path inside the template instance"},
        BadCase{R"({"objects": [{"template": "units/Gun", "components": []}]})",
                "/objects/0/components: expected no \"components\" on a placed template"},
        BadCase{R"({"objects": [{"name": "A", "layer": 4294967304}]})",
                "/objects/0/layer: expected a layer number 0..31"},
        BadCase{
            R"({"objects": [{"components": [{"type": "Part", "fields": {"hp": 3000000000}}]}]})",
            "/fields/hp: expected an integer that fits 32 bits"},
        BadCase{R"({"objects": [{"components": [{"type": "Part", "fields": {"hp": 1e30}}]}]})",
                "/fields/hp: expected an integer that fits 32 bits"},
        BadCase{R"({"objects": [{"components": [{"type": "Part", "fields": {"speed": 1e39}}]}]})",
                "/fields/speed: expected a number (finite"},
        BadCase{R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})",
                "/objects/0/position: expected an array of 3 numbers (finite"},
        BadCase{R"({"objects": [{"template": "/etc/hostname"}]})",
                "/objects/0/template: expected the name of a template under assets/templates "
                "(a relative name"},
        BadCase{R"({"objects": [{"template": "units/Gun\u0000/../../../../etc/hostname"}]})",
                "/objects/0/template: expected the name of a template under assets/templates "
                "(no control bytes)"},
        BadCase{R"({"objects": [{"template": "units/../units/Gun"}]})", "\"..\" parts"},
        BadCase{
            R"({"objects": [{"template": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}]})",
            "at most 128 bytes"},
        BadCase{R"({"objects": [{"components": [{"type": "Part",
                    "fields": {"prefab": {"template": "/etc/hostname"}}}]}]})",
                "/fields/prefab: expected the name of a template under assets/templates (a "
                "relative name"}),
    rf::test::PrintedParamName{.numbered = true});

// Both faults sit in files, so the library does the parsing and has to turn parser failures into
// report entries.
TEST_F(SceneData, ANumberBeyondRangeOrDeepNestingInAFileIsADataErrorNotACrash) {
    write("templates/units/Huge.json", R"({"name": "Huge", "position": [1e400, 0, 0]})");
    std::string deep = R"({"objects": [)";
    // The 50000 levels are never closed, so the text is also incomplete JSON. The expected message
    // is about nesting, which means the depth limit must act before the end of the text is
    // reached.
    for (int i = 0; i < 50000; ++i) {
        deep += R"({"children": [)";
    }
    write("scenes/Main.json", deep);
    DataReport report;
    EXPECT_FALSE(library_->loadScene(engine_.scene(), "Main", report));
    // The document itself is fine; the failure comes from Huge.json, the template it places.
    // Errors add up in the same report, so this one follows the one from Main.json.
    EXPECT_FALSE(load(R"({"objects": [{"template": "units/Huge"}]})", report));
    // Guards the two index accesses below.
    ASSERT_GE(report.errors.size(), 2u);
    EXPECT_THAT(
        report.errors[0].describe(),
        ::testing::HasSubstr("Main.json: (document): expected arrays and objects nested at most"));
    EXPECT_THAT(report.errors[1].describe(),
                ::testing::HasSubstr(
                    "Huge.json: (document): expected numbers within the range of a double"));
}

// The fixture's scenes/build.json lists just "Main". Asking for another name must yield one error
// that names the list, as that is where a scene has to be entered.
TEST_F(SceneData, AnUnknownSceneIsReportedAgainstTheSceneList) {
    DataReport report;
    EXPECT_FALSE(library_->loadScene(engine_.scene(), "Nowhere", report));
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_THAT(report.errors[0].describe(), ::testing::HasSubstr("build.json"));
}

}  // namespace
}  // namespace rf
