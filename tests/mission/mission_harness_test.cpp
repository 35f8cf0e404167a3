// The mission through the application, headless: a fixture scene whose towers each hold one
// "Enemy"-tagged object that nothing kills, and the shipped "Game" scene, fought by the built-in
// player and lost by an idle one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "platform/core/log.h"

namespace rf::app {
namespace {

// Runs the whole application without a window and judges each run by the JSON dump it leaves: the
// scenes loaded, the stored preferences, the object tree and the log. A test fills `options`,
// calls run(), checks the exit code and then reads dump(). useFixtureAssets has to come before
// run(), because it names the asset folder through an environment variable of the process. Tests
// without it play the shipped assets, and their expected coins are counted from the shipped tower
// file.
class MissionRun : public AppRun {
  protected:
    // The log is the process's: start each run with an empty one, so the dump holds its own.
    MissionRun() { clearLog(); }

    // A copy of the shipped assets with the fixture's scene and towers added.
    void useFixtureAssets() {
        namespace fs = std::filesystem;
        const fs::path assets = scratch_ / "assets";
        // The shipped assets are copied into the scratch folder because build.json is rewritten
        // below. The fixture's files come second and overwrite, so where both have a file of the
        // same name the fixture's wins.
        fs::copy(ROTORFALL_ASSETS_DIR, assets, fs::copy_options::recursive);
        fs::copy(MISSION_TEST_DATA_DIR, assets,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        nlohmann::json build;
        // The stream is a temporary that closes at the end of this statement, so the file is no
        // longer open when it is written again below. That writer is a temporary too, so the new
        // list is flushed before the run reads it.
        std::ifstream(assets / "scenes" / "build.json") >> build;
        build["scenes"].push_back("MissionFixture");
        std::ofstream(assets / "scenes" / "build.json") << build.dump();
        // The last argument overwrites a value already set in the environment.
        setenv("ROTORFALL_ASSETS", assets.c_str(), 1);
        options.scene = "MissionFixture";
    }
    // The destructor also runs after a failed assertion, so a later test in the same process
    // doesn't look for its assets in this test's scratch folder. Where the variable was never set,
    // this does nothing.
    ~MissionRun() override { unsetenv("ROTORFALL_ASSETS"); }

    // The result refers into `object`, so the dump has to outlive it. A missing component throws
    // from at(), which fails the test with the key's name.
    static const nlohmann::json& component(const nlohmann::json& object, const char* type) {
        return object.at("components").at(type);
    }
    // The warnings and errors of the run's log.
    static std::vector<std::string> problems(const nlohmann::json& d) {
        std::vector<std::string> out;
        for (const auto& line : d["log"]) {
            // Anything that isn't "info" counts as a problem, so a level added later would be
            // reported too.
            if (line["level"] != "info") {
                out.push_back(line["text"]);
            }
        }
        return out;
    }
};

TEST_F(MissionRun, AFixtureRunKeepsGoingWhileItsEnemyStandsAndTheHelicopterSinksOncePerTurn) {
    useFixtureAssets();
    options.seconds = 12;
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    EXPECT_EQ(d["scene"], "MissionFixture");
    EXPECT_EQ(d["scene_loads"], nlohmann::json::array({"MissionFixture"}));
    const auto* manager = objectAt(d, "GameManager");
    ASSERT_NE(manager, nullptr);
    const auto& run = component(*manager, "GameManager");
    EXPECT_EQ(run["life"], 10);
    EXPECT_EQ(run["started"], true);
    EXPECT_EQ(run["targets"], 1);
    EXPECT_EQ(run["CurrentLevel"], 0);
    const auto* tower = objectAt(d, "FixtureTower1");
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->at("active"), true);
    const auto* enemy = objectAt(d, "FixtureTower1/Floor 2/Enemies/Sentry");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->at("active"), true);
    // Two floors: the start height is 1.5; the turn from 40 degrees crossed the window once.
    const auto* heli = objectAt(d, "Helicopter");
    ASSERT_NE(heli, nullptr);
    // By the rule (floors - 2) x 2.5 + 1.5 two floors start at 1.5, and one sink of 2.5 leaves
    // -1.0. No sink would read 1.5 and two would read -3.5.
    EXPECT_NEAR(heli->at("position")[1].get<double>(), 1.5 - 2.5, 1e-3);
    EXPECT_EQ(objectAt(d, "HUD/Mission")->at("components")["UiText"]["text"], "MISSION 1");
    EXPECT_EQ(objectAt(d, "HUD/Life")->at("components")["UiText"]["text"], "10");
    EXPECT_EQ(objectAt(d, "HUD/Coins")->at("components")["UiText"]["text"], "+$0");
    EXPECT_EQ(objectAt(d, "Helicopter/Rig 0")->at("active"), true);
    EXPECT_EQ(objectAt(d, "Helicopter/Rig 1")->at("active"), false);
    EXPECT_THAT(problems(d), testing::IsEmpty());
}

TEST_F(MissionRun, AStoredLevelOfThreeBuildsTheFourthTowerAsMissionFour) {
    useFixtureAssets();
    options.seconds = 3;
    // The stored level counts from 0 and the towers and the label from 1, so 3 means FixtureTower4
    // and "MISSION 4". "Player" also counts from 0 and picks Rig 1.
    options.setPrefs = {{"Level", 3}, {"Player", 1}};
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    EXPECT_EQ(d["scene"], "MissionFixture");
    EXPECT_NE(objectAt(d, "FixtureTower4"), nullptr);
    EXPECT_EQ(objectAt(d, "FixtureTower1"), nullptr);
    EXPECT_EQ(objectAt(d, "HUD/Mission")->at("components")["UiText"]["text"], "MISSION 4");
    EXPECT_EQ(component(*objectAt(d, "GameManager"), "GameManager")["CurrentLevel"], 3);
    // Five floors: (5 - 2) x 2.5 + 1.5.
    EXPECT_NEAR(objectAt(d, "Helicopter")->at("position")[1].get<double>(), 9.0, 1e-3);
    EXPECT_EQ(objectAt(d, "Helicopter/Rig 1")->at("active"), true);
}

TEST_F(MissionRun, HitsFromTheInputScriptCostLifeAndTheTenthLosesTheMission) {
    useFixtureAssets();
    options.seconds = 5;
    std::string lines;
    // Ten messages go out from 3.0 s to 3.9 s, one for each of the ten lives. The run ends at 5 s,
    // which leaves about a second for the GameOver scene to load.
    for (int i = 0; i < 10; ++i) {
        lines += "{\"t\":" + std::to_string(3.0 + 0.1 * i) +
                 ",\"type\":\"send\",\"component\":\"GameManager\",\"message\":\"Score\"}\n";
    }
    options.inputScript = writeScript(lines).string();
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    EXPECT_EQ(d["scene_loads"], nlohmann::json::array({"MissionFixture", "GameOver"}));
    EXPECT_EQ(d["prefs"].value("Level", 0), 0);
}

// The enemies of the shipped first tower (placed from the enemy templates).
int firstTowerEnemies() {
    nlohmann::json tower;
    std::ifstream(std::string(ROTORFALL_ASSETS_DIR) + "/templates/towers/Tower01.json") >> tower;
    int count = 0;
    // A depth-first walk with its own stack. The pointers lead into `tower`, which must not change
    // while the walk goes on.
    std::vector<const nlohmann::json*> open{&tower};
    while (!open.empty()) {
        const nlohmann::json& o = *open.back();
        open.pop_back();
        // rfind with position 0 matches only at the start, so this tests for the prefix. An object
        // without a template reads as "" and isn't counted, but its children are still visited.
        if (o.value("template", "").rfind("enemies/", 0) == 0) {
            ++count;
        }
        if (o.contains("children")) {
            for (const auto& child : o["children"]) {
                open.push_back(&child);
            }
        }
    }
    return count;
}

TEST_F(MissionRun, TheBuiltInPlayerWinsTheFirstMissionWithinThreeMinutes) {
    const int enemies = firstTowerEnemies();
    // With no enemies the coin check below would expect 0 and prove nothing.
    ASSERT_GT(enemies, 0);
    options.scene = "Game";
    options.autoplay = true;
    options.seconds = 180;
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    EXPECT_EQ(d["scene_loads"], nlohmann::json::array({"Game", "GameWin"}));
    EXPECT_EQ(d["prefs"]["Level"], 1);
    // Each enemy is worth 10 coins, so a tower of 7 enemies would have to pay 70.
    EXPECT_EQ(d["prefs"]["COINS"], 10 * enemies);
    EXPECT_THAT(problems(d), testing::IsEmpty());
}

TEST_F(MissionRun, AnIdlePlayerIsShotDownOnTheFirstMissionWithinFiveMinutes) {
    options.scene = "Game";
    options.seconds = 60;
    ASSERT_EQ(run(), kExitOk);
    const auto early = dump();
    // Stays at -1 if no object carries a GameManager, and then the lower bound below fails.
    int life = -1;
    for (const auto& o : early["objects"]) {
        if (o.contains("components") && o["components"].contains("GameManager")) {
            life = component(o, "GameManager")["life"];
        }
    }
    EXPECT_GE(life, 1);
    EXPECT_LT(life, 10);  // enemy bullets, not a script, took these lives

    options.seconds = 300;
    // The second run gets a data folder of its own, so nothing the first run stored can reach it.
    options.dataDir = (scratch_ / "fresh-data").string();
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    EXPECT_EQ(d["scene_loads"], nlohmann::json::array({"Game", "GameOver"}));
    EXPECT_EQ(d["prefs"].value("Level", 0), 0);
    EXPECT_THAT(problems(d), testing::IsEmpty());
}

}  // namespace
}  // namespace rf::app
