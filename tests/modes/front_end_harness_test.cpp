// The toolkit's front end through the application, headless: the menu's way into the title and
// back, and virtual gamepads choosing a mode, joining and confirming, then playing the level
// that loads (a deathmatch to its frag limit, survival to its second wave).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "harness_script.h"

namespace rf::app {
namespace {

class FrontEndRun : public AppRun {
  protected:
    std::vector<std::string> loads(const nlohmann::json& d) const {
        return d["scene_loads"].get<std::vector<std::string>>();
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

// Four pads: player 1 steps down `steps` entries of the title and presses A; in the selection
// the first `joining` pads join with start (player 2 flips to the second character) and all
// confirm with A in frame 18, at whose end the level loads.
std::string chooseModeAndJoin(int steps, int joining) {
    HarnessScript script;
    for (int pad = 0; pad < 4; ++pad) {
        script.atFrame(1, "\"type\":\"pad_added\",\"pad\":" + std::to_string(pad));
    }
    for (int i = 0; i < steps; ++i) {
        script.tapAtFrame(2 + 2 * i, 0, "dpdown");
    }
    script.tapAtFrame(9, 0, "a");
    for (int pad = 0; pad < joining; ++pad) {
        script.tapAtFrame(12, pad, "start").tapAtFrame(18, pad, "a");
    }
    if (joining > 1) {
        script.tapAtFrame(15, 1, "dpright");
    }
    return script.text();
}

TEST_F(FrontEndRun, FourGamepadsChooseDeathmatchJoinConfirmAndPlayItToTheFragLimit) {
    options.scene = "Title";
    options.seed = 1;
    // In the arena, as in its own frag race: player 1 turns its right stick to players 2, 3 and
    // 4 in turn (10 m east, north and south of it, in the shared view turned 45 degrees) and holds
    // the trigger.
    const std::string race =
        "{\"t\":1.0,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"rightx\",\"value\":0.707}\n"
        "{\"t\":1.0,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"righty\",\"value\":-0.707}\n"
        "{\"t\":1.0,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"righttrigger\",\"value\":1}\n"
        "{\"t\":5.5,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"rightx\",\"value\":-0.707}\n"
        "{\"t\":10.5,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"rightx\",\"value\":0.707}\n"
        "{\"t\":10.5,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"righty\",\"value\":0.707}\n";
    options.inputScript = writeScript(chooseModeAndJoin(2, 4) + race);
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

    options.frames.reset();
    options.seconds = 17;
    ASSERT_EQ(run(), kExitOk);
    d = dump();
    EXPECT_EQ(loads(d), (std::vector<std::string>{"Title", "Selection", "ModesDeathmatch"}));
    ASSERT_EQ(d["scene"], "ModesDeathmatch");
    const auto& setup = objectAt(d, "Game Setup")->at("components")["VexGameSetup"];
    EXPECT_EQ(setup["actualPlayerCount"], 4);
    // The characters chosen: player 2 plays the Scout.
    EXPECT_EQ(objectAt(d, "Game Setup/Player 2")
                  ->at("components")["VexTopDownCharInventory"]["characterName"],
              "Scout");
    EXPECT_EQ(setup["stage"], "EndedMatch");
    EXPECT_EQ(setup["playersFrags"], nlohmann::json::parse("[3, 0, 0, 0]"));
    EXPECT_EQ(objectAt(d, "Match HUD/Winner")->at("components")["UiText"]["text"], "Player 1 Wins");
}

TEST_F(FrontEndRun, OnePadChoosesSurvivalAndTheWavesCome) {
    options.scene = "Title";
    options.seed = 5;
    options.inputScript = writeScript(chooseModeAndJoin(3, 1));
    const auto waveLabel = [this](const nlohmann::json& d) {
        return objectAt(d, "Match HUD/Wave")->at("components")["UiText"]["text"];
    };
    options.seconds = 5;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    EXPECT_EQ(loads(d), (std::vector<std::string>{"Title", "Selection", "ModesSurvival"}));
    EXPECT_EQ(objectAt(d, "Game Setup")->at("components")["VexGameSetup"]["actualPlayerCount"], 1);
    EXPECT_EQ(waveLabel(d), "Wave 1");
    options.seconds = 15;
    ASSERT_EQ(run(), kExitOk);
    d = dump();
    EXPECT_EQ(waveLabel(d), "Wave 2");
}

// Each entry of the title, chosen by player 1 alone, opens the first level of its mode with
// that one player.
TEST_F(FrontEndRun, EachModeOfTheTitleOpensItsFirstLevel) {
    const char* levels[] = {"ModesCampaign", "ModesCampaignCoop", "ModesDeathmatch",
                            "ModesSurvival", "ModesTowerDefense"};
    options.scene = "Title";
    options.frames = 22;
    for (int entry = 0; entry < 5; ++entry) {
        SCOPED_TRACE(levels[entry]);
        options.inputScript = writeScript(chooseModeAndJoin(entry, 1));
        ASSERT_EQ(run(), kExitOk);
        const auto d = dump();
        EXPECT_EQ(loads(d), (std::vector<std::string>{"Title", "Selection", levels[entry]}));
        const nlohmann::json* setup = nullptr;
        for (const auto& o : d["objects"]) {
            setup =
                o["components"].contains("VexGameSetup") ? &o["components"]["VexGameSetup"] : setup;
        }
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ((*setup)["actualPlayerCount"], 1);
    }
}

// Escape, or a pad's back button, leaves any mode level for the title.
TEST_F(FrontEndRun, EveryModeLevelLeadsBackToTheTitle) {
    const std::pair<const char*, bool> levels[] = {
        {"ModesCampaign", false},       {"ModesCampaignCoop", true}, {"ModesDeathmatch", true},
        {"ModesTeamDeathmatch", false}, {"ModesSurvival", true},     {"ModesTowerDefense", false}};
    options.frames = 12;
    for (const auto& [level, pad] : levels) {
        SCOPED_TRACE(level);
        options.scene = level;
        HarnessScript script;
        if (pad) {
            script.atFrame(1, "\"type\":\"pad_added\",\"pad\":0").tapAtFrame(5, 0, "back");
        } else {
            script.atFrame(5, "\"type\":\"key_down\",\"key\":\"Escape\"")
                .atFrame(6, "\"type\":\"key_up\",\"key\":\"Escape\"");
        }
        options.inputScript = writeScript(script.text());
        ASSERT_EQ(run(), kExitOk);
        EXPECT_EQ(loads(dump()), (std::vector<std::string>{level, "Title"}));
    }
}

}  // namespace
}  // namespace rf::app
