// The mode levels through the application, headless. In "ModesCampaign" one player on a gamepad
// walks the chain: the checkpoint, the red key and the grenades, the console that opens the red
// door, the fuel tank shot from the doorway, the landing pad held, and the exit. In
// "ModesTowerDefense" nobody defends: the turrets thin the waves, the rest reach the core along
// their routes and shoot it down.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app_fixture.h"

namespace rf::app {
namespace {

// A gamepad script: walk north (the left stick up) between pairs of times, press "a" (use)
// at others, and shoot north from the doorway.
std::string campaignScript() {
    std::string s = "{\"t\": 0.1, \"type\": \"pad_added\", \"pad\": 0}\n";
    auto axis = [&s](double t, const char* name, double value) {
        s += "{\"t\": " + std::to_string(t) + ", \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"" +
             name + "\", \"value\": " + std::to_string(value) + "}\n";
    };
    auto walk = [&axis](double from, double to) {
        axis(from, "lefty", -1);
        axis(to, "lefty", 0);
    };
    auto use = [&s](double t) {
        for (const char* kind : {"down", "up"}) {
            s += "{\"t\": " + std::to_string(t) + ", \"type\": \"pad_button_" + kind +
                 "\", \"pad\": 0, \"button\": \"a\"}\n";
            t += 0.1;
        }
    };
    walk(2.6, 3.8);  // into the checkpoint
    walk(6.0, 6.6);  // to the key, once the pickups are the objective
    use(7.0);
    walk(7.3, 7.85);  // to the grenades
    use(8.2);
    walk(8.5, 9.2);  // to the console, which takes the key and opens the door
    use(9.6);
    walk(11.0, 12.0);  // through the doorway
    axis(11.9, "righty", -1);
    axis(12.0, "lefttrigger", 1);
    axis(12.1, "righttrigger", 1);
    axis(13.5, "righttrigger", 0);
    axis(13.55, "lefttrigger", 0);
    axis(13.6, "righty", 0);
    walk(15.0, 17.3);  // onto the landing pad, held for six seconds
    walk(24.0, 25.0);  // into the exit
    return s;
}

class ModesLevelRun : public AppRun {
  protected:
    const nlohmann::json& component(const nlohmann::json& d, const std::string& path,
                                    const char* type) const {
        const nlohmann::json* o = objectAt(d, path);
        EXPECT_NE(o, nullptr) << path;
        static const nlohmann::json none = nlohmann::json::object();
        return o ? o->at("components").at(type) : none;
    }
    // The character the game setup spawned for player 1.
    const nlohmann::json* character(const nlohmann::json& d) const {
        for (const auto& o : d["objects"]) {
            if (o["components"].contains("VexTopDownCharController")) {
                return &o;
            }
        }
        return nullptr;
    }
    static std::set<std::string> logLines(const nlohmann::json& d) {
        std::set<std::string> lines;
        for (const auto& l : d["log"]) {
            lines.insert(l["text"].get<std::string>());
        }
        return lines;
    }
};

class CampaignRun : public ModesLevelRun {
  protected:
    CampaignRun() {
        options.scene = "ModesCampaign";
        options.inputScript = writeScript(campaignScript()).string();
    }
};

TEST_F(CampaignRun, TheLandingPadObjectiveShowsItsCountdown) {
    options.seconds = 20;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    EXPECT_EQ(component(d, "Level/ObjectivesHUD/WeaponBackground/MissionTitle", "UiText")["text"],
              "HOLD THE LANDING PAD");
    EXPECT_TRUE(objectAt(d, "Level/ObjectivesHUD/TimerBlackBox")->at("active").get<bool>());
    const std::string shown =
        component(d, "Level/ObjectivesHUD/TimerBlackBox/Timer", "UiText")["text"];
    EXPECT_TRUE(shown == "00:03" || shown == "00:04") << shown;
    EXPECT_FALSE(component(d, "Level", "VexObjectivesManager")["allObjectivesClear"].get<bool>());
}

TEST_F(CampaignRun, EveryObjectiveIsDoneAndTheExitCompletesTheLevel) {
    options.seconds = 27;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    const std::set<std::string> log = logLines(d);
    for (const char* objective : {"Reach the checkpoint", "Collect the supplies",
                                  "Destroy the fuel tank", "Hold the landing pad"}) {
        EXPECT_TRUE(log.count(std::string("Objective Complete ") + objective)) << objective;
    }
    EXPECT_TRUE(log.count("All Objectives Compeleted"));
    EXPECT_TRUE(log.count("player is here 1"));
    EXPECT_TRUE(component(d, "Level", "VexObjectivesManager")["allObjectivesClear"].get<bool>());
    EXPECT_EQ(component(d, "Level", "VexGameSetup")["stage"], "levelComplete");
    ASSERT_NE(objectAt(d, "LevelCompletePanel/Title"), nullptr);
    EXPECT_EQ(component(d, "LevelCompletePanel/Title", "UiText")["text"], "LEVEL COMPLETE");

    // The way there: the key opened the door, the grenades were taken, the tank went up.
    const nlohmann::json* player = character(d);
    ASSERT_NE(player, nullptr);
    const auto& inventory = player->at("components").at("VexTopDownCharInventory");
    EXPECT_EQ(inventory["RedKeys"], 0);
    EXPECT_EQ(inventory["grenadesCount"], 6);
    EXPECT_TRUE(component(d, "Red Door", "VexDoorManager")["IsActive"].get<bool>());
    EXPECT_EQ(objectAt(d, "Level/Fuel Tank"), nullptr);
    EXPECT_GT(player->at("position")[2].get<double>(), 31.0);
}

class TowerDefenseRun : public ModesLevelRun {
  protected:
    TowerDefenseRun() { options.scene = "ModesTowerDefense"; }
};

TEST_F(TowerDefenseRun, UndefendedTheCoreFallsToTheWavesAndTheLostPanelComesUp) {
    options.seconds = 70;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    const auto& rules = component(d, "Level/Defense", "VexTowerDefenseRules");
    EXPECT_TRUE(rules["targetDestroyed"].get<bool>());
    EXPECT_FALSE(rules["wavesDefeated"].get<bool>());
    EXPECT_EQ(objectAt(d, "Level/Defense/Core"), nullptr);
    ASSERT_NE(objectAt(d, "Level/Defense/CoreLostPanel/Title"), nullptr);
    EXPECT_EQ(component(d, "Level/Defense/CoreLostPanel/Title", "UiText")["text"],
              "THE CORE IS DESTROYED");
    // The setup stopped the spawners; some of the waves died on the way, to the turrets.
    int dead = 0;
    for (const char* side : {"West", "East"}) {
        const auto& spawner =
            component(d, std::string("Level/Defense/") + side + " Spawner", "VexEnemySpawner");
        EXPECT_FALSE(spawner["SpawnerEnabled"].get<bool>()) << side;
        dead += spawner["TotalSpawnedDead"].get<int>();
    }
    EXPECT_GT(dead, 0);
}

}  // namespace
}  // namespace rf::app
