// Pause, settings, rebinding and the gamepad through the application, headless, on the shipped
// scenes. Script lines during a pause are timed by frame: game time stands still then.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app_fixture.h"

namespace rf::app {
namespace {

using ::testing::HasSubstr;

// The menu's settings, opened in the second frame.
const std::string kOpenSettings =
    "{\"frame\":2,\"type\":\"click_operation\",\"operation\":\"Open\"}\n";

// Adds readers for a finished run's dump. They search the object list by content or path, so a
// test names what it wants rather than an index that changes with the scene.
class ScreensRun : public AppRun {
  protected:
    // The active component with a "currentAmmo" field: the rig's gun in hand.
    const nlohmann::json* gun(const nlohmann::json& d) const {
        for (const auto& o : d["objects"]) {
            // A gun that is switched off must not be taken for the one in hand; among active ones
            // the first found is returned.
            if (!o["active"]) {
                continue;
            }
            for (const auto& [type, fields] : o["components"].items()) {
                if (fields.contains("currentAmmo")) {
                    // `fields` refers to the value inside `d`, not to a loop copy, so the pointer
                    // lives as long as the caller's dump does.
                    return &fields;
                }
            }
        }
        return nullptr;
    }
    std::string text(const nlohmann::json& d, const std::string& path) const {
        const nlohmann::json* o = objectAt(d, path);
        // A missing object yields "(none)", so the comparison fails with a readable value. An
        // object that is found must carry a UiText with a text, since operator[] on constant JSON
        // does not check for a missing key.
        return o ? o->at("components")["UiText"]["text"].get<std::string>() : "(none)";
    }
    bool logged(const nlohmann::json& d, const std::string& part) const {
        for (const auto& e : d["log"]) {
            if (e["text"].get<std::string>().find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::filesystem::path dataDir() const { return options.dataDir; }
};

TEST_F(ScreensRun, EscapePausesTheMissionResumeGoesOnAndMenuLeavesWithTheLevelUnchanged) {
    options.scene = "Game";
    options.setPrefs = {{"Level", 3}};
    options.frames = 120;
    const std::string pause =
        "{\"frame\":30,\"type\":\"key_down\",\"key\":\"Escape\"}\n"
        "{\"frame\":31,\"type\":\"key_up\",\"key\":\"Escape\"}\n";
    options.inputScript = writeScript(pause);
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    EXPECT_EQ(d["scene"], "Game");
    // All 120 frames ran, yet only the first 30 moved the clock: 30 / 60 = 0.5 s.
    EXPECT_NEAR(d["time"].get<double>(), 30.0 / 60, 0.02);  // game time stopped at the pause
    EXPECT_EQ(objectAt(d, "Pause")->at("components")["PauseMenu"]["paused"], true);
    EXPECT_EQ(objectAt(d, "Pause/Panel")->at("active"), true);

    // Each run() starts the application afresh, so the pause has to be in this script too.
    options.inputScript = writeScript(
        pause + "{\"frame\":60,\"type\":\"click_operation\",\"operation\":\"Resume\"}\n");
    ASSERT_EQ(run(), kExitOk);
    d = dump();
    EXPECT_EQ(d["scene"], "Game");
    // Between the pause at frame 30 and the click at 60 about 29 frames pass without game time:
    // (120 - 29) / 60 = 1.517 s. The tolerance of 0.03 allows a little under two frames either
    // way.
    EXPECT_NEAR(d["time"].get<double>(), (120.0 - 29) / 60, 0.03);
    EXPECT_EQ(objectAt(d, "Pause")->at("components")["PauseMenu"]["paused"], false);
    EXPECT_EQ(objectAt(d, "Pause/Panel")->at("active"), false);

    options.inputScript =
        writeScript(pause + "{\"frame\":60,\"type\":\"click_operation\",\"operation\":\"Menu\"}\n");
    ASSERT_EQ(run(), kExitOk);
    d = dump();
    EXPECT_EQ(d["scene"], "Menu");
    EXPECT_EQ(d["prefs"]["Level"], 3);
    // The clock stood near 0.5 s during the pause, so a menu left frozen would not get past it.
    EXPECT_GT(d["time"].get<double>(), 0.5);  // the menu runs at full speed again
    // The stored level counts from 0 and the menu shows one more, so 3 reads as mission 4. Leaving
    // in mid-mission must not raise it.
    EXPECT_EQ(text(d, "UI/Mission"), "MISSION: 4");
}

TEST_F(ScreensRun, TheGamepadsStartButtonPausesAndResumes) {
    options.scene = "Game";
    options.frames = 90;
    // The pad is added before its first button event, and start is released at frame 31 so that
    // frame 50 brings a new press rather than a held button.
    options.inputScript = writeScript(
        "{\"frame\":5,\"type\":\"pad_added\",\"pad\":0}\n"
        "{\"frame\":30,\"type\":\"pad_button_down\",\"pad\":0,\"button\":\"start\"}\n"
        "{\"frame\":31,\"type\":\"pad_button_up\",\"pad\":0,\"button\":\"start\"}\n"
        "{\"frame\":50,\"type\":\"pad_button_down\",\"pad\":0,\"button\":\"start\"}\n"
        "{\"frame\":51,\"type\":\"pad_button_up\",\"pad\":0,\"button\":\"start\"}\n");
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    // Frames 30 to 50 are paused: (90 - 20) / 60 = 1.167 s of game time.
    EXPECT_NEAR(d["time"].get<double>(), (90.0 - 20) / 60, 0.03);
    EXPECT_EQ(objectAt(d, "Pause")->at("components")["PauseMenu"]["paused"], false);
}

TEST_F(ScreensRun, SoundAndMusicSwitchedOffInTheSettingsStayOffAfterARestart) {
    options.scene = "Menu";
    options.frames = 30;
    // This run on an empty data directory shows that music plays by default, so "Stopped" at the
    // end must come from the settings.
    ASSERT_EQ(run(), kExitOk);
    EXPECT_EQ(objectAt(dump(), "SoundManager")->at("components")["Kopa.SoundManager"]["musicState"],
              "Playing");

    // Only this run touches the switches. It ends by a normal quit, and the next one can learn of
    // them only through the data directory.
    options.inputScript = writeScript(
        "{\"frame\":5,\"type\":\"click_operation\",\"operation\":\"Open\"}\n"
        "{\"frame\":10,\"type\":\"click_operation\",\"operation\":\"ToggleSound\"}\n"
        "{\"frame\":15,\"type\":\"click_operation\",\"operation\":\"ToggleMusic\"}\n"
        "{\"frame\":20,\"type\":\"quit\"}\n");
    ASSERT_EQ(run(), kExitOk);

    options.inputScript.clear();
    options.frames = 10;
    ASSERT_EQ(run(), kExitOk);
    // The settings were not opened in this run, so the labels must be right from the stored
    // preferences alone.
    const auto d = dump();
    // The two preferences run in opposite senses: 1 means the sound is muted, while 0 means the
    // music is off.
    EXPECT_EQ(d["prefs"]["MutePreference"], 1);
    EXPECT_EQ(d["prefs"]["MusicPreference"], 0);
    EXPECT_EQ(text(d, "Settings/Panel/Window/Sound/Label"), "SOUND: OFF");
    EXPECT_EQ(text(d, "Settings/Panel/Window/Music/Label"), "MUSIC: OFF");
    EXPECT_EQ(objectAt(d, "SoundManager")->at("components")["Kopa.SoundManager"]["musicState"],
              "Stopped");
}

TEST_F(ScreensRun, ReloadReboundFromRToKWorksAfterARestart) {
    options.scene = "Menu";
    // Clicking the row makes it wait for a key; the next one pressed, K at frame 14, becomes the
    // binding.
    options.inputScript = writeScript(
        "{\"frame\":5,\"type\":\"click_operation\",\"operation\":\"Open\"}\n"
        "{\"frame\":10,\"type\":\"click\",\"target\":\"Reload Key\"}\n"
        "{\"frame\":14,\"type\":\"key_down\",\"key\":\"K\"}\n"
        "{\"frame\":15,\"type\":\"key_up\",\"key\":\"K\"}\n"
        "{\"frame\":20,\"type\":\"quit\"}\n");
    ASSERT_EQ(run(), kExitOk);
    // Stops here if nothing was saved, since the checks after the restart would then fail for a
    // less obvious reason.
    ASSERT_TRUE(std::filesystem::exists(dataDir() / "bindings.json"));

    // Three shots, then the key: K refills the magazine, R no longer does.
    const auto shootThenPress = [&](const char* key) {
        // Every call is a new start on the same data directory, so the binding in force is the one
        // read from bindings.json. Left Ctrl fires from frame 20 to 40, and the key under test
        // goes down at 60, well after the last shot.
        options.scene = "Game";
        options.frames = 100;
        options.inputScript = writeScript(
            "{\"frame\":20,\"type\":\"key_down\",\"key\":\"Left Ctrl\"}\n"
            "{\"frame\":40,\"type\":\"key_up\",\"key\":\"Left Ctrl\"}\n"
            "{\"frame\":60,\"type\":\"key_down\",\"key\":\"" +
            std::string(key) + "\"}\n");
        EXPECT_EQ(run(), kExitOk);
        return dump();
    };
    auto d = shootThenPress("K");
    ASSERT_NE(gun(d), nullptr);
    // The magazine reads 30 while the reload is still going on: the count is restored early, and
    // the 40 frames left, 0.67 s, do not finish the reload.
    EXPECT_EQ(gun(d)->at("currentAmmo"), 30);
    EXPECT_EQ(gun(d)->at("isReloading"), true);
    d = shootThenPress("R");
    // Fewer than 30 proves that the burst does use up rounds, so the full magazine in the K run
    // came from the reload and not from a gun that never fired.
    EXPECT_LT(gun(d)->at("currentAmmo").get<int>(), 30);
    EXPECT_EQ(gun(d)->at("isReloading"), false);

    options.scene = "Menu";
    options.inputScript = writeScript(kOpenSettings);
    options.frames = 5;
    ASSERT_EQ(run(), kExitOk);
    EXPECT_EQ(text(dump(), "Settings/Panel/Window/Reload Key/Label"), "K");
}

TEST_F(ScreensRun, ADamagedBindingsFileFallsBackToTheShippedKeysWithAWarningAndIsKeptAside) {
    // The fixture creates the scratch folder but not the data directory inside it, and no run has
    // made it yet.
    std::filesystem::create_directories(dataDir());
    // The text breaks off inside a string, as a write cut short would leave it.
    std::ofstream(dataDir() / "bindings.json") << "{\"version\": 1, \"inputs\": [{\"nam";
    options.scene = "Menu";
    options.frames = 5;
    options.inputScript = writeScript(kOpenSettings);
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    EXPECT_TRUE(logged(d, "bindings: ignoring"));
    EXPECT_EQ(text(d, "Settings/Panel/Window/Reload Key/Label"), "R");
    // The damaged file must be gone under its own name and present under the "corrupt-" one. The
    // end of that name is not fixed, so the loop compares the beginning only.
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "bindings.json"));
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
        keptAside =
            keptAside || entry.path().filename().string().starts_with("bindings.json.corrupt-");
    }
    EXPECT_TRUE(keptAside);
}

TEST_F(ScreensRun, AVirtualGamepadLooksFiresAndReloadsInTheMission) {
    options.scene = "Game";
    options.frames = 130;
    options.inputScript = writeScript(
        "{\"frame\":5,\"type\":\"pad_added\",\"pad\":0}\n"
        "{\"frame\":10,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"rightx\",\"value\":1}\n"
        "{\"frame\":40,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"rightx\",\"value\":0}\n"
        "{\"frame\":60,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"righttrigger\",\"value\":1}\n"
        "{\"frame\":80,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"righttrigger\",\"value\":0}\n");
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    const double heli = objectAt(d, "Helicopter")->at("euler")[1].get<double>();
    const double arms = objectAt(d, "Helicopter/Ranger/Arms")->at("euler")[1].get<double>();
    // Half a second at full tilt of the look stick: 150 degrees a second.
    EXPECT_NEAR(std::fmod(arms - heli + 720.0, 360.0), 75.0, 3.0);
    ASSERT_NE(gun(d), nullptr);
    const int left = gun(d)->at("currentAmmo").get<int>();
    EXPECT_LT(left, 30);

    // The same burst without the look, then the x button 20 frames after the trigger is let go.
    // The first run ended below 30 rounds, so 30 here is the reload's work.
    options.inputScript = writeScript(
        "{\"frame\":5,\"type\":\"pad_added\",\"pad\":0}\n"
        "{\"frame\":60,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"righttrigger\",\"value\":1}\n"
        "{\"frame\":80,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"righttrigger\",\"value\":0}\n"
        "{\"frame\":100,\"type\":\"pad_button_down\",\"pad\":0,\"button\":\"x\"}\n");
    ASSERT_EQ(run(), kExitOk);
    d = dump();
    EXPECT_EQ(gun(d)->at("currentAmmo"), 30);
    EXPECT_EQ(gun(d)->at("isReloading"), true);
}

TEST_F(ScreensRun, AVirtualGamepadGoesFromTheMenuToTheShopAndBack) {
    options.scene = "Menu";
    options.frames = 100;
    // The first dpdown only brings up the focus, which rests on Play. Pushing the left stick down
    // at frame 15 moves it to Shop, a presses that button, and b at frame 60 leads back. Returning
    // the stick to 0 a frame later keeps the move to one step.
    options.inputScript = writeScript(
        "{\"frame\":5,\"type\":\"pad_added\",\"pad\":0}\n"
        "{\"frame\":10,\"type\":\"pad_button_down\",\"pad\":0,\"button\":\"dpdown\"}\n"
        "{\"frame\":11,\"type\":\"pad_button_up\",\"pad\":0,\"button\":\"dpdown\"}\n"
        "{\"frame\":15,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"lefty\",\"value\":0.9}\n"
        "{\"frame\":16,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"lefty\",\"value\":0}\n"
        "{\"frame\":20,\"type\":\"pad_button_down\",\"pad\":0,\"button\":\"a\"}\n"
        "{\"frame\":21,\"type\":\"pad_button_up\",\"pad\":0,\"button\":\"a\"}\n"
        "{\"frame\":60,\"type\":\"pad_button_down\",\"pad\":0,\"button\":\"b\"}\n"
        "{\"frame\":61,\"type\":\"pad_button_up\",\"pad\":0,\"button\":\"b\"}\n");
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    EXPECT_EQ(d["scene_loads"], nlohmann::json::array({"Menu", "Shop", "Menu"}));
}

TEST_F(ScreensRun, AVirtualGamepadBrowsesTheShopsCharacters) {
    options.scene = "Shop";
    options.frames = 60;
    // The pad moves right and then presses a; the character's name on screen is the evidence,
    // since the dump check does not look at the focus.
    options.inputScript = writeScript(
        "{\"frame\":5,\"type\":\"pad_added\",\"pad\":0}\n"
        "{\"frame\":10,\"type\":\"pad_button_down\",\"pad\":0,\"button\":\"dpright\"}\n"
        "{\"frame\":11,\"type\":\"pad_button_up\",\"pad\":0,\"button\":\"dpright\"}\n"
        "{\"frame\":15,\"type\":\"pad_button_down\",\"pad\":0,\"button\":\"a\"}\n"
        "{\"frame\":16,\"type\":\"pad_button_up\",\"pad\":0,\"button\":\"a\"}\n");
    ASSERT_EQ(run(), kExitOk);
    EXPECT_EQ(text(dump(), "UI/Character Name"), "VIPER");
}

TEST_F(ScreensRun, TheFocusShowsOnlyOnceTheGamepadMoves) {
    options.scene = "Menu";
    options.frames = 20;
    options.inputScript = writeScript("{\"frame\":5,\"type\":\"pad_added\",\"pad\":0}\n");
    ASSERT_EQ(run(), kExitOk);
    // Element 2 of screenRect is the width. 440 is Play's normal size, so connecting a pad alone
    // must not enlarge it.
    EXPECT_EQ(objectAt(dump(), "UI/Play")->at("screenRect")[2], 440);
    options.inputScript = writeScript(
        "{\"frame\":5,\"type\":\"pad_added\",\"pad\":0}\n"
        "{\"frame\":10,\"type\":\"pad_button_down\",\"pad\":0,\"button\":\"dpdown\"}\n");
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    EXPECT_GT(objectAt(d, "UI/Play")->at("screenRect")[2].get<double>(), 440);  // drawn larger
    // Shop keeps its normal width of 340: the first press shows the focus where it already is
    // instead of moving it down.
    EXPECT_EQ(objectAt(d, "UI/Shop")->at("screenRect")[2], 340);
}

}  // namespace
}  // namespace rf::app
