/*
 * Exercises scripted input, first on InputScript alone and then through whole headless runs. The
 * application tests fill in the fixture's options, run in-process and judge the result by the exit
 * code, the dump or the captured error output. Scripts and changed assets have to be in place
 * before run(), and the dump is read after it.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "app/input_script.h"
#include "app_fixture.h"

namespace rf::app {
namespace {

// The browser page hands the game script lines in memory: they are checked as a file's are,
// errors name the source, and each call adds to the events not yet taken.
TEST(InputScriptText, LinesInMemoryAreCheckedAsAFileIsAndAddToWhatIsDue) {
    InputScript script;
    DataReport report;
    EXPECT_TRUE(
        script.loadText("{\"t\":0,\"type\":\"send\",\"component\":\"GameManager\","
                        "\"message\":\"AddMoney\"}\n",
                        "page event", report));
    // The refused line adds an error but no event: only AddMoney and quit come out below.
    EXPECT_FALSE(script.loadText("{\"t\":0,\"type\":\"jump\"}", "page event", report));
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].file, "page event");
    EXPECT_EQ(report.errors[0].pointer, "line 1/type");
    EXPECT_TRUE(script.loadText("{\"frame\":1,\"type\":\"quit\"}", "page event", report));

    std::vector<ScriptEvent> due;
    // Both limits lie far past the events' own times (t 0 and frame 1), so everything queued is
    // due in this one call.
    script.takeDue(1e9, 1000, due);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].data["message"], "AddMoney");
    EXPECT_EQ(due[1].type, "quit");
    EXPECT_TRUE(script.empty());
}

TEST_F(AppRun, TheSampleSceneRunsHeadlessAndWritesTheDump) {
    options.scene = "Sample";
    options.frames = 10;
    options.setPrefs = {{"Level", 3}};
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    EXPECT_EQ(d["scene"], "Sample");
    EXPECT_EQ(d["frame"], 10);
    // With no --dt set, a headless frame lasts 1/60 s: 10 frames make 0.1667 s.
    EXPECT_NEAR(d["time"].get<double>(), 10.0 / 60.0, 1e-6);
    EXPECT_EQ(d["scene_loads"], nlohmann::json::array({"Sample"}));
    EXPECT_EQ(d["prefs"]["Level"], 3);
    const auto* spinner = objectAt(d, "Turntable");
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->at("active"), true);
    // 45 degrees a second for 10 frames of 1/60 s is a turn of 7.5 degrees.
    EXPECT_NEAR(spinner->at("euler")[1].get<double>(), 45.0 * 10 / 60, 1e-3);
    EXPECT_EQ(spinner->at("components")["SampleSpinner"]["degreesPerSecond"], 45.0);
}

TEST_F(AppRun, AnInputScriptSendsMessagesAndQuits) {
    options.scene = "Sample";
    // Only an upper bound: the quit at 1.2 s ends the run, which the check against 1.25 confirms.
    options.seconds = 5;
    options.inputScript = writeScript(
        "{\"t\":1.1,\"type\":\"send\",\"component\":\"SampleCounter\",\"message\":\"Reset\"}\n"
        "{\"t\":1.2,\"type\":\"quit\"}\n");
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    EXPECT_LT(d["time"].get<double>(), 1.25);
    // Two spawns (0.5 s, 1.0 s) were counted, then the reset cleared them.
    EXPECT_EQ(objectAt(d, "Counter")->at("components")["SampleCounter"]["count"], 0);
    // The spawner's own tally shows that there was something to clear; a count of 0 alone would
    // also pass if nothing had spawned.
    EXPECT_EQ(objectAt(d, "Counter/Spawner")->at("components")["SampleSpawner"]["spawned"], 2);
}

TEST_F(AppRun, ABadInputScriptOrSceneDataEndsWithTheDataExitCode) {
    options.inputScript = writeScript("{\"t\":1,\"type\":\"jump\"}\n");
    EXPECT_EQ(run(), kExitBadData);
    // Without this the bad script would still be there and could give the same exit code, hiding
    // whether the unknown scene is refused.
    options.inputScript.clear();
    options.scene = "NoSuchScene";
    EXPECT_EQ(run(), kExitBadData);
}

TEST_F(AppRun, ATypoInASceneFileEndsWithTheDataExitCodeNamingFileAndPlace) {
    const auto assets = scratch_ / "assets";
    std::filesystem::copy(ROTORFALL_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "scenes" / "Sample.json")
        << R"({"objects": [{"name": "A", "components": [{"type": "SampleSpiner"}]}]})";
    // The variable is process-wide, so it is removed straight after the run, before any
    // expectation is checked.
    setenv("ROTORFALL_ASSETS", assets.c_str(), 1);
    options.scene = "Sample";
    testing::internal::CaptureStderr();
    const int code = run();
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv("ROTORFALL_ASSETS");
    EXPECT_EQ(code, kExitBadData);
    EXPECT_THAT(err, testing::HasSubstr("Sample.json: /objects/0/components/0/type"));
}

}  // namespace
}  // namespace rf::app
