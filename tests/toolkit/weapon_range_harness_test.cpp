// The "WeaponRange" scene through the harness: each weapon fires alone for two seconds, switched
// by the range's NextWeapon, and its row of dummies loses the health its damage says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app_fixture.h"

namespace rf::app {
namespace {

constexpr float kWindow = 2;  // seconds each weapon fires
const char* const kWeapons[] = {"Pistol", "Rifle", "Shotgun",     "RocketLauncher",
                                "Melee",  "Laser", "FireThrower", "IceThrower"};

// Shots a stand releases in `window` seconds: one every FireRate, and a reload whenever the
// clip runs dry (melee has no clip).
int expectedShots(const nlohmann::json& weapon, float window) {
    const float rate = weapon["FireRate"].get<float>();
    if (weapon["Type"] == "Melee") {
        // Shots fall at 0, rate, 2 * rate and so on, so a rate of 0.5 gives 4 in 2 s. The small
        // subtraction keeps a quotient rounded to just above 4 from counting as 5.
        return int(std::ceil(window / rate - 1e-4f));
    }
    // Counted in shots, not rounds: 10 rounds at 5 per shot make a clip of 2.
    const int perClip =
        weapon["Bullets"].get<int>() / std::max(1, weapon["BulletsPerShoot"].get<int>());
    const float reload = weapon["ReloadTime"].get<float>();
    int shots = 0, clip = perClip;
    // t is the time the next shot leaves. With 2 shots per clip, a rate of 0.5 and a reload of 1,
    // shots leave at 0, 0.5 and 1.5, so a window of 2 s holds 3.
    for (float t = 0; t < window - 1e-4f; ++shots) {
        if (--clip == 0) {
            clip = perClip;
            // The longer wait counts, so a reload shorter than the rate does not bring the next
            // shot forward.
            t += std::max(rate, reload);
        } else {
            t += rate;
        }
    }
    return shots;
}

class WeaponRangeRun : public AppRun {};

TEST_F(WeaponRangeRun, EachWeaponFiresAtItsRateAndItsDummiesLoseItsDamage) {
    options.scene = "WeaponRange";
    // Eight windows end at 16 s; the remaining 1.5 s let the last shots land before the state is
    // dumped.
    options.seconds = 8 * kWindow + 1.5;
    std::string script;
    // Seven switches, at 2, 4 and so on up to 14 s, serve eight weapons, since the first needs
    // none.
    for (int k = 1; k < 8; ++k) {
        script += R"({"t":)" + std::to_string(k * kWindow) +
                  R"(,"type":"send","component":"WeaponRange","message":"NextWeapon"})" + "\n";
    }
    script += R"({"t":16,"type":"send","component":"WeaponRange","message":"CeaseFire"})"
              "\n";
    options.inputScript = writeScript(script).string();
    ASSERT_EQ(run(), 0);
    const nlohmann::json d = dump();
    EXPECT_TRUE(d["log"].empty()) << d["log"].dump();

    for (const char* name : kWeapons) {
        const std::string stand = std::string("Stand ") + name;
        const nlohmann::json* standObject = objectAt(d, stand);
        const nlohmann::json* weaponObject = objectAt(d, stand + "/Weapon");
        ASSERT_TRUE(standObject && weaponObject) << name;
        const nlohmann::json& weapon = (*weaponObject)["components"]["VexWeapon"];
        const int shots = (*standObject)["components"]["WeaponRangeStand"]["shotsFired"];
        const int expected = expectedShots(weapon, kWindow);
        EXPECT_GE(shots, expected) << name;
        EXPECT_LE(shots, expected + 1) << name;  // a switch may land after the window's frame

        const bool melee = weapon["Type"] == "Melee";
        const int perShot =
            melee ? weapon["meleeDamage"].get<int>()
                  : weapon["BulletDamage"].get<int>() * weapon["BulletsPerShoot"].get<int>();
        int lost = 0;
        float temperature = 0;
        for (const auto& o : d["objects"]) {
            const std::string path = o["path"];
            // The slash ends the name, so only objects below this weapon's own row count.
            if (path.rfind(std::string("Row ") + name + "/", 0) == 0 &&
                o["components"].contains("RangeDummy")) {
                const auto& dummy = o["components"]["RangeDummy"];
                // Holds only while each dummy starts with 5000 health.
                lost += 5000 - dummy["health"].get<int>();
                temperature += dummy["temperature"].get<float>();
            }
        }
        // Compared with the shots really fired, not the expected count, so the one extra shot
        // allowed above must show up in the health too.
        EXPECT_EQ(lost, shots * perShot) << name;
        EXPECT_FLOAT_EQ(temperature, melee ? 0
                                           : shots * weapon["BulletsPerShoot"].get<int>() *
                                                 weapon["tempModFactor"].get<float>())
            << name;
    }
}

}  // namespace
}  // namespace rf::app
