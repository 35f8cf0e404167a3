// The "ToolkitProvingGround" level through the application, headless: one player on a gamepad
// shoots, takes the red key, is hurt by the spikes, collects each pickup, opens the red door
// through its console and walks through; the spawner's waves walk their route meanwhile, under
// the turret's fire.
#include <gtest/gtest.h>

#include <cmath>

#include "app_fixture.h"

namespace rf::app {
namespace {

class ProvingGroundRun : public AppRun {
  protected:
    ProvingGroundRun() {
        options.scene = "ToolkitProvingGround";
        options.seed = 7;  // where the waves appear and where they aim on the route
        // Fire a burst (so that the ammunition is taken), then walk north from stand to stand,
        // stopping at each to press "a"; wait at the console for the door, then go through it.
        options.inputScript =
            writeScript(
                "{\"t\": 0.1, \"type\": \"pad_added\", \"pad\": 0}\n"
                "{\"t\": 0.2, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefttrigger\", "
                "\"value\": 1}\n"
                "{\"t\": 0.3, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"righttrigger\", "
                "\"value\": 1}\n"
                "{\"t\": 0.8, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"righttrigger\", "
                "\"value\": 0}\n"
                "{\"t\": 0.85, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefttrigger\", "
                "\"value\": 0}\n"
                "{\"t\": 1.0, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "-1}\n"
                "{\"t\": 1.55, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "0}\n"
                "{\"t\": 1.9, \"type\": \"pad_button_down\", \"pad\": 0, \"button\": \"a\"}\n"
                "{\"t\": 2.0, \"type\": \"pad_button_up\", \"pad\": 0, \"button\": \"a\"}\n"
                "{\"t\": 2.1, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "-1}\n"
                "{\"t\": 3.1, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "0}\n"
                "{\"t\": 3.5, \"type\": \"pad_button_down\", \"pad\": 0, \"button\": \"a\"}\n"
                "{\"t\": 3.6, \"type\": \"pad_button_up\", \"pad\": 0, \"button\": \"a\"}\n"
                "{\"t\": 3.7, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "-1}\n"
                "{\"t\": 4.2, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "0}\n"
                "{\"t\": 4.5, \"type\": \"pad_button_down\", \"pad\": 0, \"button\": \"a\"}\n"
                "{\"t\": 4.6, \"type\": \"pad_button_up\", \"pad\": 0, \"button\": \"a\"}\n"
                "{\"t\": 4.7, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "-1}\n"
                "{\"t\": 5.2, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "0}\n"
                "{\"t\": 5.5, \"type\": \"pad_button_down\", \"pad\": 0, \"button\": \"a\"}\n"
                "{\"t\": 5.6, \"type\": \"pad_button_up\", \"pad\": 0, \"button\": \"a\"}\n"
                "{\"t\": 5.7, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "-1}\n"
                "{\"t\": 6.2, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "0}\n"
                "{\"t\": 6.5, \"type\": \"pad_button_down\", \"pad\": 0, \"button\": \"a\"}\n"
                "{\"t\": 6.6, \"type\": \"pad_button_up\", \"pad\": 0, \"button\": \"a\"}\n"
                "{\"t\": 6.7, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "-1}\n"
                "{\"t\": 7.2, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "0}\n"
                "{\"t\": 7.5, \"type\": \"pad_button_down\", \"pad\": 0, \"button\": \"a\"}\n"
                "{\"t\": 7.6, \"type\": \"pad_button_up\", \"pad\": 0, \"button\": \"a\"}\n"
                "{\"t\": 9.0, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "-1}\n"
                "{\"t\": 9.85, \"type\": \"pad_axis\", \"pad\": 0, \"axis\": \"lefty\", \"value\": "
                "0}\n")
                .string();
    }

    const nlohmann::json& inventory(const nlohmann::json& d) const {
        return objectAt(d, "Player 1")->at("components").at("VexTopDownCharInventory");
    }
};

TEST_F(ProvingGroundRun, TheSpikesHurtBeforeTheHealthPackIsReached) {
    options.seconds = 3.3;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    EXPECT_EQ(inventory(d)["ActualHealth"], 80);  // two ticks of the spikes on the way over
    EXPECT_EQ(inventory(d)["RedKeys"], 1);
    EXPECT_EQ(objectAt(d, "Key Pickup"), nullptr);
    EXPECT_NE(objectAt(d, "Health Pickup"), nullptr);
}

TEST_F(ProvingGroundRun, ThePlayerCollectsEveryPickupAndOpensTheRedDoorWithTheKey) {
    options.seconds = 11;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    const auto& player = inventory(d);
    EXPECT_EQ(player["ActualHealth"], 100);
    EXPECT_EQ(player["grenadesCount"], 6);
    EXPECT_EQ(player["RedKeys"], 0);  // used on the console
    EXPECT_EQ(player["actualWeaponTypes"], nlohmann::json::parse("[0, 1]"));
    EXPECT_FALSE(player["isDead"].get<bool>());
    for (const char* taken :
         {"Key Pickup", "Health Pickup", "Grenade Pickup", "Ammo Pickup", "Weapon Pickup"}) {
        EXPECT_EQ(objectAt(d, taken), nullptr) << taken;
    }
    const auto& door = objectAt(d, "Red Door")->at("components").at("VexDoorManager");
    EXPECT_TRUE(door["IsActive"].get<bool>());
    EXPECT_GT(objectAt(d, "Player 1")->at("position")[2].get<double>(), 21.0);  // through it
    const auto& spawner = objectAt(d, "Enemy Spawner")->at("components").at("VexEnemySpawner");
    EXPECT_GE(spawner["TotalSpawned"].get<int>(), 2);
    // The first wave has walked the whole route under the turret's fire: each is beside the last
    // point or has turned back from it, alive, and the turret has hit at least one of them.
    const auto end = objectAt(d, "Patrol Route/Point 2")->at("position");
    const std::string wave = "Enemy Spawner/Enemy Spawner-SoldierGrunt_ROOT/SoldierGrunt_";
    int hit = 0;
    for (const char* n : {"0", "1"}) {
        const auto* enemy = objectAt(d, wave + n);
        ASSERT_NE(enemy, nullptr) << n;
        const auto& ai = enemy->at("components").at("VexEnemyAI");
        const auto& at = enemy->at("position");
        const double fromEnd = std::hypot(at[0].get<double>() - end[0].get<double>(),
                                          at[2].get<double>() - end[2].get<double>());
        const bool turnedBack = ai["actualWaypoint"] == 0 && at[2].get<double>() > 0.0;
        EXPECT_TRUE(fromEnd < 1.5 || turnedBack) << n << " is " << fromEnd << " m from the end";
        EXPECT_FALSE(ai["dead"].get<bool>()) << n;
        hit += ai["Health"].get<int>() < 60 ? 1 : 0;
    }
    EXPECT_GE(hit, 1);
    EXPECT_EQ(objectAt(d, "Turret")->at("components").at("VexTurret")["actualState"],
              "ChasingTarget");
}

}  // namespace
}  // namespace rf::app
