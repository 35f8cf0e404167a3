// Two fingers on a touch screen: one drags the look field, the other holds FIRE. Every gun fires
// from the FIRE button alone: looking never fires, and looking with another finger (down before
// or after the fire finger) changes nothing about what the fire finger fires.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/input/input_event.h"
#include "player/automatic_gun_script_tarn.h"
#include "player/handgun_script_tarn.h"
#include "player/launcher_script_tarn.h"
#include "player/pump_shotgun_script_tarn.h"
#include "player/sniper_script_tarn.h"
#include "player_fixture.h"

namespace player::test {
namespace {

class TouchFire;

struct GunCase {
    const char* name;
    PlayerGun* (*build)(TouchFire&);
    int shots;  // what the fire finger's press of one second fires
};

enum class Fingers { LookOnly, FireOnly, LookThenFire, FireThenLook };
constexpr const char* kFingerNames[] = {"LookOnly", "FireOnly", "LookThenFire", "FireThenLook"};

void PrintTo(const GunCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(Fingers f, std::ostream* os) {
    *os << kFingerNames[int(f)];
}

class TouchFire : public PlayerTest,
                  public ::testing::WithParamInterface<std::tuple<GunCase, Fingers>> {
  public:
    // A gun of type Gun with a rate of 10 shots per second where it has a rate.
    template <typename Gun>
    PlayerGun* gun() {
        return buildGun<Gun>([](Gun& g) {
                   g.fireRate = 10;
                   if constexpr (requires { g.scopeRenderMaterial; }) {
                       g.scopeRenderMaterial = g.object().template addComponent<rf::MeshRenderer>();
                   }
               })
            .gun;
    }
};

// Frames of the run: the look finger drags the field from its press to its lift, 2 px a frame;
// the fire finger holds FIRE from frame 40 to frame 100.
constexpr int kFrames = 150;
constexpr int kFireDown = 40, kFireUp = 100;
constexpr rf::Vec2 kLookFrom{300, 300};

TEST_P(TouchFire, OnlyTheFireFingerFires) {
    const auto& [gunCase, fingers] = GetParam();
    PlayerGun& gun = *gunCase.build(*this);
    frames(60);  // more than one over the rate since the start: the first shot may go at once
    const bool looks = fingers != Fingers::FireOnly;
    const bool fires = fingers != Fingers::LookOnly;
    const int lookDown = fingers == Fingers::FireThenLook ? 50 : 10, lookUp = 130;
    // The finger that touches first is finger 0.
    const int lookFinger = fingers == Fingers::FireThenLook ? 1 : 0;
    const int fireFinger = fingers == Fingers::LookThenFire ? 1 : 0;
    rf::Vec2 lookAt = kLookFrom;
    for (int f = 0; f < kFrames; ++f) {
        std::vector<rf::InputEvent> events;
        if (looks && f == lookDown) {
            events.push_back(rf::InputEvent::fingerDown(lookFinger, lookAt));
        } else if (looks && f > lookDown && f < lookUp) {
            lookAt += rf::Vec2{2, 1};
            events.push_back(rf::InputEvent::fingerMove(lookFinger, lookAt));
        } else if (looks && f == lookUp) {
            events.push_back(rf::InputEvent::fingerUp(lookFinger, lookAt));
        }
        if (fires && f == kFireDown) {
            events.push_back(rf::InputEvent::fingerDown(fireFinger, kButtonAt));
        } else if (fires && f == kFireUp) {
            events.push_back(rf::InputEvent::fingerUp(fireFinger, kButtonAt));
        }
        for (const rf::InputEvent& e : events) {
            input_.queue(e);
        }
        frame();
    }
    const int shots = fires ? gunCase.shots : 0;
    EXPECT_EQ(count("Bullet"), shots);
    EXPECT_EQ(gun.currentAmmo, 30 - shots);
}

const GunCase kGuns[] = {
    {"AutomaticGun", [](TouchFire& t) { return t.gun<AutomaticGunScriptTarn>(); }, 10},
    {"Handgun", [](TouchFire& t) { return t.gun<HandgunScriptTarn>(); }, 1},
    {"PumpShotgun", [](TouchFire& t) { return t.gun<PumpShotgunScriptTarn>(); }, 1},
    {"Sniper", [](TouchFire& t) { return t.gun<SniperScriptTarn>(); }, 10},
    {"BoltActionSniper", [](TouchFire& t) { return t.gun<BoltActionSniperScriptTarn>(); }, 10},
    {"GrenadeLauncher", [](TouchFire& t) { return t.gun<GrenadeLauncherScriptTarn>(); }, 1},
    {"RocketLauncher", [](TouchFire& t) { return t.gun<RocketLauncherScriptTarn>(); }, 1},
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<GunCase, Fingers>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" +
           kFingerNames[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryGun, TouchFire,
                         ::testing::Combine(::testing::ValuesIn(kGuns),
                                            ::testing::Values(Fingers::LookOnly, Fingers::FireOnly,
                                                              Fingers::LookThenFire,
                                                              Fingers::FireThenLook)),
                         caseName);

}  // namespace
}  // namespace player::test
