// Hostile and broken data at the application's edge: game data, input scripts and scene loads.
#include <gmock/gmock.h>

#include <cstdlib>

#include "app_fixture.h"

namespace rf::app {
namespace {

using ::testing::HasSubstr;

// A copy of the shipped data the test may break; ROTORFALL_ASSETS points at it while it lives.
class BrokenAssets : public AppRun {
  protected:
    // The base constructor has already emptied and made `scratch_`, so the copy goes into a fresh
    // folder. Tests may then damage these files without touching the shipped ones.
    BrokenAssets() : assets_(scratch_ / "assets") {
        std::filesystem::copy(ROTORFALL_ASSETS_DIR, assets_,
                              std::filesystem::copy_options::recursive);
        setenv("ROTORFALL_ASSETS", assets_.c_str(), 1);
    }
    // Runs even when an assertion ends the test early, so a later test in the same process does
    // not load the damaged copy.
    ~BrokenAssets() override { unsetenv("ROTORFALL_ASSETS"); }
    // Replaces the file whole: truncation leaves nothing of the shipped text, and binary mode
    // writes bytes such as 0xFF as they are. `rel` is relative to the assets folder.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(assets_ / rel, std::ios::binary | std::ios::trunc) << text;
    }
    // Runs, returning the exit code, with what was printed in `err`.
    int runCapturing(std::string& err) {
        // The capture is closed right after the run, so `err` holds that run's output and later
        // failure messages print normally.
        testing::internal::CaptureStderr();
        const int code = run();
        err = testing::internal::GetCapturedStderr();
        return code;
    }
    std::filesystem::path assets_;
};

// One damaged file: `text` replaces all of `file`. `name` becomes part of the test's name, so it
// must be unique and hold only letters, digits or underscores. `text` is a std::string because
// some rows build very long input.
struct FileCase {
    const char* name;
    const char* file;
    std::string text;
    const char* says;  // file and place in the error
    // gtest finds this by argument-dependent lookup and prints the short name; without it a
    // failure would show the struct's raw bytes.
    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

// BrokenAssets is already a Test, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BrokenGameData : public BrokenAssets, public ::testing::WithParamInterface<FileCase> {};

TEST_P(BrokenGameData, EndsTheStartWithTheDataExitCodeNamingFileAndPlace) {
    write(GetParam().file, GetParam().text);
    options.scene = "Sample";
    // If the damaged data were accepted after all, the run would still end after 5 frames and fail
    // on the exit code.
    options.frames = 5;
    std::string err;
    EXPECT_EQ(runCapturing(err), kExitBadData);
    // A substring is enough, so a row may stop before the message does, as "nested at most" shows.
    EXPECT_THAT(err, HasSubstr(GetParam().says));
}

// Two kinds of damage. Text that cannot be taken in as a document is reported at "(document)":
// 1e400 is past the largest double, about 1.8e308, and the nested rows open 50000 or 100000
// brackets. Readable JSON with a wrong value is reported by its place: the 7 given as the name of
// layer 3 gives /layers/3.
INSTANTIATE_TEST_SUITE_P(
    Hostile, BrokenGameData,
    ::testing::Values(
        FileCase{"ProjectBeyondDouble", "project.json", R"({"tags": [], "layers": {"1": 1e400}})",
                 "project.json: (document): expected numbers within the range of a double"},
        FileCase{"ProjectLayerNameNotText", "project.json", R"({"tags": [], "layers": {"3": 7}})",
                 "project.json: /layers/3: expected a layer number 0..31 naming a string"},
        FileCase{"SceneListEscapes", "scenes/build.json", R"({"scenes": ["../../etc/passwd"]})",
                 "build.json: /scenes/0: expected a scene name"},
        FileCase{"SceneBeyondDouble", "scenes/Sample.json",
                 R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
                 "Sample.json: (document): expected numbers within the range of a double"},
        FileCase{"SceneNestedDeep", "scenes/Sample.json",
                 R"({"objects": [)" + std::string(50000, '[') + std::string(50000, ']') + "]}",
                 "Sample.json: (document): expected arrays and objects nested at most"},
        FileCase{"SceneTemplateOutside", "scenes/Sample.json",
                 R"({"objects": [{"template": "/etc/hostname"}]})",
                 "Sample.json: /objects/0/template: expected the name of a template"},
        FileCase{"InputMapBeyondDouble", "input/input_map.json",
                 R"({"version": 1, "inputs": [{"name": "J", "gravity": -1e400}]})",
                 "input_map.json: (document): expected numbers within the range of a double"},
        FileCase{"InputMapNestedDeep", "input/input_map.json",
                 std::string(100000, '[') + std::string(100000, ']'),
                 "input_map.json: (document): expected arrays and objects nested at most"},
        FileCase{"ServicesBeyondDouble", "settings/services.json",
                 R"({"houseAds": {"splashSeconds": 1e400}})",
                 "services.json: (document): expected numbers within the range of a double"},
        FileCase{"ServicesStrayKey", "settings/services.json", R"({"houseAdz": {}})",
                 "services.json: /houseAdz: expected one of the keys"}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

// One script line to be refused; the test adds the newline. `says` begins with the line number,
// followed by a slash and the field when the JSON was readable and only a value was wrong.
struct ScriptCase {
    const char* name;
    std::string line;
    const char* says;
    friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }
};

class HostileScript : public AppRun, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(HostileScript, IsADataErrorNamingTheLine) {
    options.scene = "Sample";
    options.inputScript = writeScript(GetParam().line + "\n").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(), kExitBadData);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(GetParam().says));
}

// 1e39 is a valid double, so that line is read and refused at its field `t`; 1e400 already fails
// while the line is read. 1e30 is far above the largest 64-bit integer, about 1.8e19. The byte
// 0xFF never occurs in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Hostile, HostileScript,
    ::testing::Values(
        ScriptCase{"NestedDeep", std::string(100000, '[') + std::string(100000, ']'),
                   "line 1: expected a JSON object on one line (arrays and objects nested"},
        ScriptCase{"NestedDeepInAnObject",
                   R"({"t": 1, "type": "quit", "x": )" + std::string(5000, '[') +
                       std::string(5000, ']') + "}",
                   "line 1: expected a JSON object on one line (arrays and objects nested"},
        ScriptCase{"TimeBeyondDouble", R"({"t": 1e400, "type": "quit"})",
                   "line 1: expected a JSON object on one line (numbers within the range"},
        ScriptCase{"TimeBeyondAnyRun", R"({"t": 1e39, "type": "quit"})", "line 1/t: expected"},
        ScriptCase{"NegativeFrame", R"({"frame": -5, "type": "quit"})", "line 1/frame: expected"},
        ScriptCase{"FrameBeyond64Bits", R"({"frame": 1e30, "type": "quit"})",
                   "line 1/frame: expected"},
        ScriptCase{"NotUtf8", "{\"t\": 1, \"type\": \"qu\xFFit\"}",
                   "line 1: expected a JSON object on one line"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

TEST_F(BrokenAssets, ASceneThatFailsMidRunGivesTheFirstSceneAndTheDataExitCode) {
    // Bytes that are not UTF-8 end up quoted in the log and the dump.
    write("scenes/Game.json", "{\"objects\": [\xFF\xFE");
    options.scene = "Menu";
    // The click comes at frame 20, which leaves 40 frames for the failed load and the fallback to
    // happen.
    options.frames = 60;
    options.inputScript =
        writeScript(R"({"frame": 20, "type": "click_operation", "operation": "LoadLevel"})"
                    "\n")
            .string();
    std::string err;
    EXPECT_EQ(runCapturing(err), kExitBadData);
    EXPECT_THAT(err, HasSubstr("the scene \"Game\" failed to load; loading \"Startup\" instead"));
    // A scene that fails mid-run does not stop the application: it goes on in "Startup" and still
    // writes its dump, while the exit code reports the bad data.
    const nlohmann::json d = dump();
    // "Game" is missing from the list although it was asked for: a failed load is not counted.
    EXPECT_EQ(d["scene_loads"], nlohmann::json::array({"Menu", "Startup"}));
    EXPECT_EQ(d["scene"], "Startup");
    EXPECT_FALSE(d["objects"].empty());
    bool quoted = false;
    for (const auto& line : d["log"]) {
        // Looks for the four characters backslash, x, F, F: the byte is spelled out as text, which
        // lets the dump be parsed as JSON.
        quoted = quoted || line["text"].get<std::string>().find("\\xFF") != std::string::npos;
    }
    EXPECT_TRUE(quoted);
}

}  // namespace
}  // namespace rf::app
