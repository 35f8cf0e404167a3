// The toolkit's front end through the application, headless: the menu's way into the title and
// back, and four virtual gamepads choosing a mode, joining and confirming until the level loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"

namespace rf::app {
namespace {

class FrontEndRun : public AppRun {
  protected:
    std::vector<std::string> loads(const nlohmann::json& d) const {
        return d["scene_loads"].get<std::vector<std::string>>();
    }
    // Script lines: each of the four pads presses `button` at `frame` and lets go a frame later.
    static std::string allPads(int frame, const char* button) {
        std::string lines;
        for (int pad = 0; pad < 4; ++pad) {
            lines += padButton(frame, pad, button, true) + padButton(frame + 1, pad, button, false);
        }
        return lines;
    }
    static std::string padButton(int frame, int pad, const char* button, bool down) {
        return "{\"frame\":" + std::to_string(frame) + ",\"type\":\"pad_button_" +
               (down ? "down" : "up") + "\",\"pad\":" + std::to_string(pad) + ",\"button\":\"" +
               button + "\"}\n";
    }
};

TEST_F(FrontEndRun, TheMenuEntryReachesTheTitleAndBackReturnsToTheMenu) {
    options.scene = "Menu";
    options.frames = 40;
    options.inputScript = writeScript(
        "{\"frame\":5,\"type\":\"click\",\"target\":\"Arena\"}\n"
        "{\"frame\":15,\"type\":\"click\",\"target\":\"BACK_GameObj\"}\n"
        // Once more, by keys: up from the first entry is BACK, Return chooses it.
        "{\"frame\":25,\"type\":\"click\",\"target\":\"Arena\"}\n"
        "{\"frame\":30,\"type\":\"key_down\",\"key\":\"Up\"}\n"
        "{\"frame\":31,\"type\":\"key_up\",\"key\":\"Up\"}\n"
        "{\"frame\":32,\"type\":\"key_down\",\"key\":\"Return\"}\n"
        "{\"frame\":33,\"type\":\"key_up\",\"key\":\"Return\"}\n");
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    EXPECT_EQ(loads(d), (std::vector<std::string>{"Menu", "Title", "Menu", "Title", "Menu"}));
    EXPECT_EQ(d["scene"], "Menu");
}

TEST_F(FrontEndRun, FourGamepadsChooseDeathmatchJoinConfirmAndTheArenaLoads) {
    options.scene = "Title";
    options.frames = 40;
    std::string script;
    for (int pad = 0; pad < 4; ++pad) {
        script += "{\"frame\":1,\"type\":\"pad_added\",\"pad\":" + std::to_string(pad) + "}\n";
    }
    // Player 1 steps down twice to DEATHMATCH and presses A.
    script += padButton(3, 0, "dpdown", true) + padButton(4, 0, "dpdown", false) +
              padButton(5, 0, "dpdown", true) + padButton(6, 0, "dpdown", false) +
              padButton(7, 0, "a", true) + padButton(8, 0, "a", false);
    // In the selection every player joins, player 2 flips to the second character, all confirm.
    script += allPads(12, "start") + padButton(15, 1, "dpright", true) +
              padButton(16, 1, "dpright", false) + allPads(18, "a");
    options.inputScript = writeScript(script);
    options.frames = 17;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    ASSERT_EQ(d["scene"], "Selection");
    const auto& selection = objectAt(d, "Player Selection")->at("components")["VexPlayerSelection"];
    EXPECT_EQ(selection["playerCount"], 4);
    EXPECT_EQ(selection["playersInGame"], nlohmann::json::parse("[true, true, true, true]"));
    EXPECT_EQ(selection["actualPlayerSelected"], nlohmann::json::parse("[0, 1, 0, 0]"));
    EXPECT_EQ(objectAt(d, "Stand 2/Label")->at("components")["TextMesh"]["text"],
              "Player 2\nScout");
    EXPECT_NE(objectAt(d, "Stand 4/TopDownSoldier"), nullptr);

    options.frames = 40;
    ASSERT_EQ(run(), kExitOk);
    d = dump();
    EXPECT_EQ(loads(d), (std::vector<std::string>{"Title", "Selection", "ToolkitArena"}));
    EXPECT_EQ(d["scene"], "ToolkitArena");
}

}  // namespace
}  // namespace rf::app
