// The mode levels through the application, headless. In "ModesCampaign" one player on a gamepad
// walks the chain (in "ModesCampaignCoop" a second follows, and both have to hold the pad and
// reach the exit): the checkpoint, the red key and the grenades, the console that opens the red
// door, the fuel tank shot from the doorway, the landing pad held, and the exit. In
// "ModesTowerDefense" nobody defends: the turrets thin the waves, the rest reach the core along
// their routes and shoot it down.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app_fixture.h"
#include "harness_script.h"

namespace rf::app {
namespace {

// Gamepad scripts timed in seconds: pads plugged in, sticks held, "a" pressed.
class PadScript {
  public:
    void add(int pad) { script_.atTime(0.1, HarnessScript::padEvent(pad, "pad_added")); }
    void axis(int pad, double t, const char* name, double value) {
        script_.atTime(t, HarnessScript::padEvent(pad, "pad_axis",
                                                  "\"axis\":\"" + std::string(name) +
                                                      "\",\"value\":" + std::to_string(value)));
    }
    // The left stick held from one time to another: up (north) unless told otherwise.
    void walk(int pad, double from, double to, const char* stick = "lefty", double value = -1) {
        axis(pad, from, stick, value);
        axis(pad, to, stick, 0);
    }
    void use(int pad, double t) { script_.tapAtTime(t, pad, "a"); }
    std::string text() const { return script_.text(); }

  private:
    HarnessScript script_;
};

// Player 1 on pad 0 walks north between pairs of times, presses "a" (use) at others, and shoots
// north from the doorway, ending on the landing pad.
void playerOneThroughTheChain(PadScript& s) {
    s.add(0);
    s.walk(0, 2.6, 3.8);  // into the checkpoint
    s.walk(0, 6.0, 6.6);  // to the key, once the pickups are the objective
    s.use(0, 7.0);
    s.walk(0, 7.3, 7.85);  // to the grenades
    s.use(0, 8.2);
    s.walk(0, 8.5, 9.2);  // to the console, which takes the key and opens the door
    s.use(0, 9.6);
    s.walk(0, 11.0, 12.0);  // through the doorway
    s.axis(0, 11.9, "righty", -1);
    s.axis(0, 12.0, "lefttrigger", 1);
    s.axis(0, 12.1, "righttrigger", 1);
    s.axis(0, 13.5, "righttrigger", 0);
    s.axis(0, 13.55, "lefttrigger", 0);
    s.axis(0, 13.6, "righty", 0);
    s.walk(0, 15.0, 17.3);  // onto the landing pad
}

std::string campaignScript() {
    PadScript s;
    playerOneThroughTheChain(s);
    s.walk(0, 24.0, 25.0);  // the pad held for six seconds, into the exit
    return s.text();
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
    // Every objective of the campaign's chain reported complete, and the manager all clear.
    void expectTheChainDone(const nlohmann::json& d) const {
        const std::set<std::string> log = logLines(d);
        for (const char* objective : {"Reach the checkpoint", "Collect the supplies",
                                      "Destroy the fuel tank", "Hold the landing pad"}) {
            EXPECT_TRUE(log.count(std::string("Objective Complete ") + objective)) << objective;
        }
        EXPECT_TRUE(
            component(d, "Level", "VexObjectivesManager")["allObjectivesClear"].get<bool>());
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
    expectTheChainDone(d);
    EXPECT_TRUE(log.count("All Objectives Compeleted"));
    EXPECT_TRUE(log.count("player is here 1"));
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

// "ModesCampaignCoop" with two pads: player 1 walks the chain as above; player 2 waits at the
// start, steps into player 1's lane, follows through the opened door onto the landing pad's
// other half, and reaches the exit three seconds after player 1.
std::string coopScript() {
    PadScript s;
    playerOneThroughTheChain(s);
    s.add(1);
    s.walk(1, 14.0, 14.22, "leftx", -1);
    s.walk(1, 14.5, 22.5);
    s.walk(1, 21.0, 21.3, "leftx", 1);
    s.walk(0, 31.0, 32.0);
    s.walk(1, 34.0, 35.0);
    return s.text();
}

class CoopCampaignRun : public ModesLevelRun {
  protected:
    CoopCampaignRun() {
        options.scene = "ModesCampaignCoop";
        options.inputScript = writeScript(coopScript()).string();
    }
    const nlohmann::json& setup(const nlohmann::json& d) const {
        return component(d, "Level", "VexGameSetup");
    }
};

TEST_F(CoopCampaignRun, TheLandingPadWaitsForBothPlayers) {
    // Player 1 has stood on the pad for three seconds; player 2 is still on the way.
    options.seconds = 21;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    EXPECT_EQ(setup(d)["mode"], "Coop");
    EXPECT_EQ(setup(d)["actualPlayerCount"], 2);
    ASSERT_NE(objectAt(d, "Level/MutiplayerCamera"), nullptr);
    const auto& pad = component(d, "Level/Hold the landing pad/Landing Pad", "VexReachTarget");
    EXPECT_EQ(pad["totalPlayers"], 2);
    EXPECT_EQ(pad["playerCount"], 1);
    EXPECT_FALSE(pad["timeReached"].get<bool>());
    EXPECT_FLOAT_EQ(pad["actualTimer"].get<float>(), 6.0f);
    EXPECT_FALSE(logLines(d).count("Objective Complete Hold the landing pad"));
}

TEST_F(CoopCampaignRun, OnePlayerInTheExitIsNotEnough) {
    options.seconds = 33.5;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    const std::set<std::string> log = logLines(d);
    expectTheChainDone(d);
    EXPECT_TRUE(log.count("player is here 1"));
    EXPECT_FALSE(log.count("player is here 2"));
    EXPECT_EQ(setup(d)["playerReachedEndZone"], nlohmann::json({true, false, false, false}));
    EXPECT_EQ(setup(d)["stage"], "inGame");
    EXPECT_EQ(objectAt(d, "LevelCompletePanel"), nullptr);
}

TEST_F(CoopCampaignRun, TheLevelCompletesWithBothPlayersInTheExit) {
    options.seconds = 37;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    EXPECT_TRUE(logLines(d).count("player is here 2"));
    EXPECT_EQ(setup(d)["playerReachedEndZone"], nlohmann::json({true, true, false, false}));
    EXPECT_EQ(setup(d)["stage"], "levelComplete");
    ASSERT_NE(objectAt(d, "LevelCompletePanel/Title"), nullptr);
    EXPECT_EQ(component(d, "LevelCompletePanel/Title", "UiText")["text"], "LEVEL COMPLETE");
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
