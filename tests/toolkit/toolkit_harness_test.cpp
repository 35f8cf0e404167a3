// Four local players in the "ToolkitArena" scene through the application, headless, driven by
// virtual gamepads in an input script and read back from the state dump.
#include <gtest/gtest.h>

#include <cmath>

#include "app_fixture.h"

namespace rf::app {
namespace {

class ArenaRun : public AppRun {
  protected:
    ArenaRun() { options.scene = "ToolkitArena"; }

    const nlohmann::json& component(const nlohmann::json& d, const std::string& path,
                                    const std::string& type) const {
        const nlohmann::json* o = objectAt(d, path);
        EXPECT_NE(o, nullptr) << path;
        return o->at("components").at(type);
    }
    static constexpr const char* kRifle =
        "Player 1/Hips/Spine/RightUpperArm/RightLowerArm/WeaponR/Player_Rifle";
};

TEST_F(ArenaRun, PlayerOneOnAPadPlaysAndASecondPadJoinsThenTheFirstLeaves) {
    options.inputScript =
        writeScript(
            // Player 1's pad: walk north onto the weapon pickup and take it.
            "{\"t\":0.1,\"type\":\"pad_added\",\"pad\":0}\n"
            "{\"t\":0.2,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"lefty\",\"value\":-1}\n"
            "{\"t\":1.0,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"lefty\",\"value\":0}\n"
            "{\"t\":1.2,\"type\":\"pad_button_down\",\"pad\":0,\"button\":\"a\"}\n"
            "{\"t\":1.3,\"type\":\"pad_button_up\",\"pad\":0,\"button\":\"a\"}\n"
            // Aim east with the right stick, fire the new rifle, reload, throw a grenade.
            "{\"t\":1.5,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"lefttrigger\",\"value\":1}\n"
            "{\"t\":1.5,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"rightx\",\"value\":1}\n"
            "{\"t\":1.8,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"righttrigger\",\"value\":1}\n"
            "{\"t\":2.4,\"type\":\"pad_axis\",\"pad\":0,\"axis\":\"righttrigger\",\"value\":0}\n"
            "{\"t\":2.5,\"type\":\"pad_button_down\",\"pad\":0,\"button\":\"x\"}\n"
            "{\"t\":2.6,\"type\":\"pad_button_up\",\"pad\":0,\"button\":\"x\"}\n"
            "{\"t\":3.0,\"type\":\"pad_button_down\",\"pad\":0,\"button\":\"rightshoulder\"}\n"
            "{\"t\":3.1,\"type\":\"pad_button_up\",\"pad\":0,\"button\":\"rightshoulder\"}\n"
            // A second pad joins as player 2 and walks east; then the first pad is pulled out.
            "{\"t\":3.2,\"type\":\"pad_added\",\"pad\":1}\n"
            "{\"t\":3.3,\"type\":\"pad_axis\",\"pad\":1,\"axis\":\"leftx\",\"value\":1}\n"
            "{\"t\":4.0,\"type\":\"pad_removed\",\"pad\":0}\n")
            .string();
    options.seconds = 3.15;
    ASSERT_EQ(run(), kExitOk);
    auto d = dump();
    const nlohmann::json* p1 = objectAt(d, "Player 1");
    ASSERT_NE(p1, nullptr);
    const auto& inventory = component(d, "Player 1", "VexTopDownCharInventory");
    // It walked 4 m north to the pickup, turned to the stick and took the rifle into slot 1.
    EXPECT_GT(p1->at("position")[2].get<double>(), 1.0);
    EXPECT_NEAR(p1->at("euler")[1].get<double>(), 90, 5);
    EXPECT_EQ(inventory["actualWeaponTypes"], nlohmann::json::parse("[0, 1]"));
    EXPECT_EQ(inventory["ActiveWeapon"], 1);
    EXPECT_EQ(objectAt(d, "Weapon Pickup"), nullptr);
    // It fired, is reloading and threw one of its three grenades.
    const auto& rifle = component(d, kRifle, "VexWeapon");
    EXPECT_GT(component(d, "Player 1", "CharacterInputs")["lastShot"].get<double>(), 1.7);
    EXPECT_LT(rifle["ActualBullets"].get<int>(), rifle["Bullets"].get<int>());
    EXPECT_TRUE(rifle["Reloading"].get<bool>());
    EXPECT_EQ(inventory["grenadesCount"], 2);
    EXPECT_NE(objectAt(d, "Grenade"), nullptr);
    EXPECT_FALSE(objectAt(d, "Player 2")->at("active").get<bool>());
    const double p1North = p1->at("position")[2].get<double>();

    options.seconds = 5;
    ASSERT_EQ(run(), kExitOk);
    d = dump();
    const nlohmann::json* p2 = objectAt(d, "Player 2");
    ASSERT_NE(p2, nullptr);
    EXPECT_TRUE(p2->at("active").get<bool>());
    EXPECT_GT(p2->at("position")[0].get<double>(), 4.5);
    // The reload filled the clip from a spare one.
    const auto& reloaded = component(d, kRifle, "VexWeapon");
    EXPECT_EQ(reloaded["ActualBullets"], reloaded["Bullets"]);
    EXPECT_EQ(reloaded["ActualClips"].get<int>(), reloaded["Clips"].get<int>() - 1);
    // Without its pad player 1 stands where it was, alive; the game ran to its end.
    const auto& p1Later = *objectAt(d, "Player 1");
    EXPECT_FALSE(component(d, "Player 1", "VexTopDownCharInventory")["isDead"].get<bool>());
    EXPECT_NEAR(p1Later["position"][2].get<double>(), p1North, 0.3);
    EXPECT_GE(d["time"].get<double>(), 4.99);
    EXPECT_EQ(component(d, "LocalPlayers", "LocalPlayers")["playing"], 2);
}

}  // namespace
}  // namespace rf::app
