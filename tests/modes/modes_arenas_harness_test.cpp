// The match levels through the application, headless. In "ModesDeathmatch" four virtual pads
// seat four players; player 1 turns its right stick to each of the others in turn and holds the
// trigger, and its third frag ends the match with the fallen lying on the floor. In
// "ModesSurvival" the lone player stands still while the gate turrets clear the waves.
#include <gtest/gtest.h>

#include "app_fixture.h"

namespace rf::app {
namespace {

class DeathmatchRun : public AppRun {
  protected:
    DeathmatchRun() {
        options.scene = "ModesDeathmatch";
        options.seed = 1;
        // The shared view is turned 45 degrees, so the stick that points east reads (0.7, 0.7);
        // the pad's y axis is down-positive. Players 2, 3 and 4 stand 10 m east, north and
        // south of player 1.
        options.inputScript =
            writeScript(
                "{\"t\": 0, \"type\": \"pad_added\", \"pad\": 0}\n"
                "{\"t\": 0, \"type\": \"pad_added\", \"pad\": 1}\n"
                "{\"t\": 0, \"type\": \"pad_added\", \"pad\": 2}\n"
                "{\"t\": 0, \"type\": \"pad_added\", \"pad\": 3}\n"
                "{\"t\": 0.5, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"rightx\", "
                "\"value\": 0.707}\n"
                "{\"t\": 0.5, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"righty\", "
                "\"value\": -0.707}\n"
                "{\"t\": 0.5, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"righttrigger\", "
                "\"value\": 1}\n"
                "{\"t\": 5, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"rightx\", "
                "\"value\": -0.707}\n"
                "{\"t\": 10, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"rightx\", "
                "\"value\": 0.707}\n"
                "{\"t\": 10, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"righty\", "
                "\"value\": 0.707}\n")
                .string();
    }
    const nlohmann::json& setup(const nlohmann::json& d) const {
        return objectAt(d, "Game Setup")->at("components").at("VexGameSetup");
    }
    std::string text(const nlohmann::json& d, const std::string& path) const {
        return objectAt(d, path)->at("components").at("UiText").at("text");
    }
};

TEST_F(DeathmatchRun, FourPadsSeatFourPlayersEachInItsColourAndTeam) {
    options.seconds = 0.5;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    EXPECT_EQ(setup(d)["actualPlayerCount"], 4);
    for (int k = 1; k <= 4; ++k) {
        const std::string player = "Game Setup/Player " + std::to_string(k);
        ASSERT_NE(objectAt(d, player), nullptr) << k;
        const auto& inventory = objectAt(d, player)->at("components").at("VexTopDownCharInventory");
        EXPECT_EQ(inventory["team"], k - 1);
        EXPECT_EQ(text(d, "Match HUD/Frags/P" + std::to_string(k)),
                  "P" + std::to_string(k) + " 00");
    }
    EXPECT_FALSE(objectAt(d, "Match HUD/Winner")->at("active").get<bool>());
    EXPECT_NE(objectAt(d, "Game Setup/MutiplayerCamera"), nullptr);
}

TEST_F(DeathmatchRun, TheThirdFragOfPlayerOneWinsTheMatch) {
    options.seconds = 16;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    EXPECT_EQ(setup(d)["stage"], "EndedMatch");
    EXPECT_EQ(setup(d)["playersFrags"], nlohmann::json::parse("[3, 0, 0, 0]"));
    EXPECT_TRUE(objectAt(d, "Match HUD/Winner")->at("active").get<bool>());
    EXPECT_EQ(text(d, "Match HUD/Winner"), "Player 1 Wins");
    EXPECT_EQ(text(d, "Match HUD/Frags/P1"), "P1 03");
    for (const char* fallen :
         {"Game Setup/Player 2", "Game Setup/Player 3", "Game Setup/Player 4"}) {
        EXPECT_TRUE(objectAt(d, fallen)
                        ->at("components")
                        .at("VexTopDownCharInventory")["isDead"]
                        .get<bool>())
            << fallen;
        // Fallen, not standing: the hips are down on the floor (about 1 m up when alive).
        EXPECT_LT(objectAt(d, std::string(fallen) + "/Hips")->at("position")[1].get<float>(), 0.4f)
            << fallen;
    }
}

class SurvivalRun : public AppRun {
  protected:
    SurvivalRun() {
        options.scene = "ModesSurvival";
        options.seed = 5;
    }
    std::string waveLabel(const nlohmann::json& d) const {
        return objectAt(d, "Match HUD/Wave")->at("components").at("UiText").at("text");
    }
};

TEST_F(SurvivalRun, TheFirstWaveIsOutThreeSecondsAfterTheStart) {
    options.seconds = 4.5;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    EXPECT_EQ(waveLabel(d), "Wave 1");
    EXPECT_EQ(objectAt(d, "Match HUD/Clock")->at("components").at("UiText").at("text"), "00:04");
}

TEST_F(SurvivalRun, TheTurretsClearTheFirstWaveAndTheSecondFollows) {
    options.seconds = 14;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    EXPECT_EQ(waveLabel(d), "Wave 2");
    const auto& setup = objectAt(d, "Game Setup")->at("components").at("VexGameSetup");
    EXPECT_EQ(setup["actualWave"], 1);
    EXPECT_GE(setup["totalEnemiesSpawned"].get<int>(), 3);
}

}  // namespace
}  // namespace rf::app
