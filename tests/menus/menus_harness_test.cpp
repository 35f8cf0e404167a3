// The menus and the shop through the whole application, headless, from an empty data folder,
// driven by input scripts through the real pointer path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "../app/app_fixture.h"

namespace rf::app {
namespace {

using nlohmann::json;

// One script line at a frame.
std::string at(int frame, const json& event) {
    json line = event;
    line["frame"] = frame;
    return line.dump() + "\n";
}

std::string clickOperation(int frame, const char* operation) {
    return at(frame, {{"type", "click_operation"}, {"operation", operation}});
}

std::string mouse(int frame, const char* type, float x, float y) {
    return at(frame, {{"type", type}, {"id", -1}, {"x", x}, {"y", y}});
}

// Whether the object whose path ends with `name` is active in the dump; absent objects fail.
bool activeInDump(const json& dump, const std::string& name) {
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path == name ||
            (path.size() > name.size() &&
             path.compare(path.size() - name.size() - 1, std::string::npos, "/" + name) == 0)) {
            return o["active"];
        }
    }
    ADD_FAILURE() << "no object " << name << " in the dump";
    return false;
}

TEST_F(AppRun, ThePlayButtonOfTheMenuStartsTheMission) {
    options.scene = "Menu";
    options.frames = 40;
    options.inputScript = writeScript(clickOperation(20, "LoadLevel")).string();
    ASSERT_EQ(run(), kExitOk);
    const json d = dump();
    EXPECT_EQ(d["scene_loads"], json::array({"Menu", "Game"}));
    EXPECT_EQ(d["scene"], "Game");
}

TEST_F(AppRun, AShopperBuysAndSelectsACharacterThatTheNextMissionPlays) {
    options.scene = "Menu";
    options.frames = 240;
    options.setPrefs = {{"COINS", 1000}};
    std::string script = clickOperation(10, "Shop");
    // The shop starts at frame 11. A swipe to the left: four steps of 20 pixels move the row
    // two units, so the second character is nearest the centre when the finger lifts.
    script += mouse(30, "pointer_down", 800, 360);
    for (int i = 1; i <= 4; ++i) {
        script += mouse(30 + i, "pointer_move", 800 - 20.0f * float(i), 360);
    }
    script += mouse(35, "pointer_up", 720, 360);
    script += clickOperation(70, "UnlockButton");
    script += clickOperation(80, "SelectButton");  // "Menu" a second later, at frame 140
    script += clickOperation(170, "LoadLevel");
    options.inputScript = writeScript(script).string();
    ASSERT_EQ(run(), kExitOk);

    const json d = dump();
    EXPECT_EQ(d["scene_loads"], json::array({"Menu", "Shop", "Menu", "Game"}));
    EXPECT_EQ(d["prefs"]["VIPER"], 1);
    EXPECT_EQ(d["prefs"]["COINS"], 1000 - 300);
    EXPECT_EQ(d["prefs"]["Player"], 1);
    EXPECT_EQ(d["prefs"]["KOPA_CURRENT_CHARACTER"], 1);
    EXPECT_TRUE(activeInDump(d, "Viper"));
    EXPECT_FALSE(activeInDump(d, "Ranger"));
}

TEST_F(AppRun, TheSelectionReturnsToTheMenuOneSecondAfterTheClick) {
    options.scene = "Shop";
    options.frames = 100;
    options.inputScript = writeScript(clickOperation(20, "SelectButton")).string();
    ASSERT_EQ(run(), kExitOk);
    const json d = dump();
    EXPECT_EQ(d["scene_loads"], json::array({"Shop", "Menu"}));
    EXPECT_EQ(d["prefs"]["Player"], 0);
    EXPECT_EQ(d["prefs"]["KOPA_CURRENT_CHARACTER"], 0);

    options.frames = 79;  // 59 frames after the click: not yet
    ASSERT_EQ(run(), kExitOk);
    EXPECT_EQ(dump()["scene_loads"], json::array({"Shop"}));
}

}  // namespace
}  // namespace rf::app
