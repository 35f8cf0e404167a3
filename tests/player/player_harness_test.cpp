// The first-person rig through the application, headless, on the fixture scene: the Ranger rig on
// the orbiting helicopter over a tower of targets and props, driven by input scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app_fixture.h"

namespace rf::app {
namespace {

class PlayerRun : public AppRun {
  protected:
    // A copy of the shipped assets with the fixture scene added to the scene list.
    PlayerRun() {
        namespace fs = std::filesystem;
        const fs::path assets = scratch_ / "assets";
        fs::copy(ROTORFALL_ASSETS_DIR, assets, fs::copy_options::recursive);
        fs::copy(ROTORFALL_PLAYER_TEST_DATA, assets,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        nlohmann::json build;
        std::ifstream(assets / "scenes" / "build.json") >> build;
        build["scenes"].push_back("PlayerFixture");
        std::ofstream(assets / "scenes" / "build.json") << build.dump();
        setenv("ROTORFALL_ASSETS", assets.c_str(), 1);
        options.scene = "PlayerFixture";
    }
    ~PlayerRun() override { unsetenv("ROTORFALL_ASSETS"); }

    const nlohmann::json& gun(const nlohmann::json& d) const {
        const nlohmann::json* weapon = objectAt(d, "Helicopter/Ranger/Arms/Weapon");
        EXPECT_NE(weapon, nullptr);
        return weapon->at("components").at("AutomaticGunScriptTarn");
    }
};

TEST_F(PlayerRun, HoldingTheFireButtonForThreeSecondsFiresAtTheGunsRate) {
    // 0.03 s frames: at 10 shots per second a shot needs more than 0.1 s since the last, so
    // one every fourth frame while the button is held, from the frame of the press.
    options.dt = 0.03f;
    options.seconds = 3.6;
    options.inputScript = writeScript(
        "{\"t\":0.5,\"type\":\"press\",\"target\":\"ShootButton\"}\n"
        "{\"t\":3.5,\"type\":\"release\",\"target\":\"ShootButton\"}\n");
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    // Held from the frame at 0.51 s to the one before 3.51 s: 100 frames, 25 shots.
    EXPECT_EQ(gun(d)["currentAmmo"], 30 - 25);
    EXPECT_EQ(gun(d)["outOfAmmo"], false);
    EXPECT_EQ(objectAt(d, "Helicopter/Ranger/HUD/CurrentAmmo")->at("components")["UiText"]["text"],
              "5");
}

TEST_F(PlayerRun, AnEmptyMagazineReloadsByItselfAndKeyRRefillsAtOnce) {
    // Held from 0.51 s, 30 rounds at one per 0.12 s: the last leaves at 3.99 s. From the next
    // frame the magazine is empty; 0.3 s later the automatic reload fills it and its animation
    // (2.6 s) holds the fire.
    options.dt = 0.03f;
    options.seconds = 4.5;
    options.inputScript =
        writeScript("{\"t\":0.5,\"type\":\"press\",\"target\":\"ShootButton\"}\n");
    ASSERT_EQ(run(), kExitOk);
    const auto reloaded = dump();
    EXPECT_EQ(gun(reloaded)["currentAmmo"], 30);
    EXPECT_EQ(gun(reloaded)["isReloading"], true);
    EXPECT_EQ(gun(reloaded)["outOfAmmo"], false);

    // A part-empty magazine, then key R: full at once, the reload animation playing.
    options.seconds = 1.7;
    options.inputScript = writeScript(
        "{\"t\":0.5,\"type\":\"press\",\"target\":\"ShootButton\"}\n"
        "{\"t\":1.52,\"type\":\"release\",\"target\":\"ShootButton\"}\n"
        "{\"t\":1.6,\"type\":\"key_down\",\"key\":\"R\"}\n");
    ASSERT_EQ(run(), kExitOk);
    const auto byKey = dump();
    EXPECT_EQ(gun(byKey)["currentAmmo"], 30);
    EXPECT_EQ(gun(byKey)["isReloading"], true);
}

TEST_F(PlayerRun, ADragOfTheLookFieldTurnsTheViewByTheSameDegreesPerPixelAtAnyFrameRate) {
    // 150 pixels in three moves: the rig's 0.2 degrees per pixel make 30 degrees in all, at 30,
    // 60 and 120 frames a second alike.
    for (const float fps : {30.0f, 60.0f, 120.0f}) {
        options.dt = 1 / fps;
        options.seconds = 1.6;
        options.inputScript = writeScript(
            "{\"t\":0.2,\"type\":\"pointer_down\",\"id\":0,\"x\":300,\"y\":300}\n"
            "{\"t\":0.25,\"type\":\"pointer_move\",\"id\":0,\"x\":350,\"y\":300}\n"
            "{\"t\":0.3,\"type\":\"pointer_move\",\"id\":0,\"x\":400,\"y\":300}\n"
            "{\"t\":0.35,\"type\":\"pointer_move\",\"id\":0,\"x\":450,\"y\":300}\n");
        ASSERT_EQ(run(), kExitOk);
        const auto d = dump();
        const double heli = objectAt(d, "Helicopter")->at("euler")[1].get<double>();
        const double arms = objectAt(d, "Helicopter/Ranger/Arms")->at("euler")[1].get<double>();
        const double body = objectAt(d, "Helicopter/Ranger/Body")->at("euler")[1].get<double>();
        auto turned = [&](double yaw) { return std::fmod(yaw - heli + 720.0, 360.0); };
        EXPECT_NEAR(turned(arms), 30.0, 0.05) << fps;
        EXPECT_NEAR(turned(body), 30.0, 0.05) << fps;
    }
}

TEST_F(PlayerRun, AutoplayHitsTargetsAndPropsAndReloads) {
    // The built-in player drags the look field and holds the fire button through the real
    // pointer path. Hit targets vanish after 2 s; exploded props are replaced by their wrecks.
    auto countTargets = [](const nlohmann::json& d) {
        int n = 0;
        for (const auto& o : d["objects"]) {
            n += o["components"].contains("TargetEnemy") ? 1 : 0;
        }
        return n;
    };
    options.seconds = 0.1;
    ASSERT_EQ(run(), kExitOk);
    const int before = countTargets(dump());

    options.autoplay = true;
    // Rounds only come back by reloading: a count above an earlier one of the same run means a
    // refill. The runs are sampled every 2 s, since the barrel's blast fells the targets around
    // it and the gun may then stay full.
    bool refilled = false;
    int fewest = 1 << 30;
    nlohmann::json d;
    for (double seconds = 4; seconds <= 16; seconds += 2) {
        options.seconds = seconds;
        ASSERT_EQ(run(), kExitOk);
        d = dump();
        const int rounds = gun(d)["currentAmmo"].get<int>();
        refilled = refilled || rounds > fewest;
        fewest = std::min(fewest, rounds);
    }
    EXPECT_LT(countTargets(d), before);
    EXPECT_EQ(objectAt(d, "Tower/Floor 2/Barrel"), nullptr);
    EXPECT_TRUE(refilled);
}

// Every shipped character's gun, in the shipped mission: a finger drags the look field for two
// seconds, then FIRE is tapped while the finger still looks. Looking fires nothing; the tap fires
// exactly one round.
// The characters' rigs, in the order of the stored "Player".
constexpr const char* kShippedRigs[] = {"Ranger", "Viper", "Falcon", "Ghost", "Titan"};

class ShippedRigRun : public AppRun, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedRigRun, LookingNeverFiresAndATapOfFireWhileLookingFiresOnce) {
    const std::string rig = kShippedRigs[GetParam()];
    options.scene = "Game";
    options.setPrefs = {{"Player", GetParam()}};
    options.seconds = 2.3;  // before the mission counts its enemies
    std::string script = "{\"t\":0.1,\"type\":\"pointer_down\",\"id\":0,\"x\":200,\"y\":360}\n";
    for (int i = 1; i <= 40; ++i) {
        script += "{\"t\":" + std::to_string(0.1 + 0.05 * i) +
                  ",\"type\":\"pointer_move\",\"id\":0,\"x\":" + std::to_string(200 + 5 * i) +
                  ",\"y\":360}\n";
    }
    script +=
        "{\"t\":2.2,\"type\":\"press\",\"target\":\"ShootButton\"}\n"
        "{\"t\":2.22,\"type\":\"release\",\"target\":\"ShootButton\"}\n";
    options.inputScript = writeScript(script);
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    const nlohmann::json* weapon = objectAt(d, "Helicopter/" + rig + "/Arms/Weapon");
    ASSERT_NE(weapon, nullptr);
    int guns = 0;
    for (const auto& [type, fields] : weapon->at("components").items()) {
        if (fields.contains("currentAmmo")) {
            EXPECT_EQ(fields["currentAmmo"].get<int>(), fields["ammo"].get<int>() - 1) << type;
            ++guns;
        }
    }
    EXPECT_EQ(guns, 1);
}

std::string rigName(const ::testing::TestParamInfo<int>& info) {
    return kShippedRigs[info.param];
}

INSTANTIATE_TEST_SUITE_P(Characters, ShippedRigRun, ::testing::Range(0, 5), rigName);

}  // namespace
}  // namespace rf::app
