// The automatic gun: rate of fire, the magazine, reloads, aiming and the muzzle flash, driven
// through the real fire button and the named inputs.
#include <gtest/gtest.h>

#include "param_name.h"
#include "platform/input/input_event.h"
#include "platform/input/input_map.h"
#include "player/automatic_gun_script_tarn.h"
#include "player_fixture.h"

namespace player::test {
namespace {

using Rig = GunRig<AutomaticGunScriptTarn>;

class AutomaticGun : public PlayerTest {
  protected:
    Rig build(const std::function<void(AutomaticGunScriptTarn&)>& configure = {}) {
        return buildGun<AutomaticGunScriptTarn>([&](AutomaticGunScriptTarn& g) {
            g.fireRate = 10;
            if (configure) {
                configure(g);
            }
        });
    }
};

struct RateCase {
    float fireRate;
    float dt;
    int frames;
    int shots;
    friend void PrintTo(const RateCase& c, std::ostream* os) {
        *os << c.fireRate << " per s in " << c.dt << " s frames";
    }
};

class AutomaticGunRate : public AutomaticGun, public ::testing::WithParamInterface<RateCase> {};

TEST_P(AutomaticGunRate, AHeldButtonFiresOnlyAfterOneOverTheRateAndAtMostOncePerFrame) {
    const RateCase c = GetParam();
    Rig rig = build([&](AutomaticGunScriptTarn& g) {
        g.fireRate = c.fireRate;
        g.ammo = 1000;
    });
    // The press lands at the start of the first frame; the held button fires from then on.
    frame({rf::InputEvent::fingerDown(0, kButtonAt)}, c.dt);
    frames(c.frames - 1, c.dt);
    EXPECT_EQ(count("Bullet"), c.shots);
    EXPECT_EQ(count("Casing"), c.shots);
    EXPECT_EQ(rig.gun->currentAmmo, 1000 - c.shots);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, AutomaticGunRate,
    ::testing::Values(
        // 0.03 s frames: a shot needs more than 0.1 s since the last, so every fourth frame.
        RateCase{10, 0.03f, 40, 10},
        // Half-second frames would allow five shots each: still one per frame.
        RateCase{10, 0.5f, 6, 6},
        // A rate of 0 (or below) asks for an infinite wait: the gun never fires.
        RateCase{0, 0.03f, 40, 0}, RateCase{-5, 0.03f, 40, 0}),
    rf::test::PrintedParamName());

TEST_F(AutomaticGun, TheEmptyingShotFiresAndTheNextFrameSaysOutOfAmmoUntilTheAutoReload) {
    Rig rig = build([](AutomaticGunScriptTarn& g) {
        g.ammo = 3;
        g.autoReload = true;
        g.autoReloadDelay = 0.5f;
    });
    pressButton();
    for (int i = 0; i < 100 && rig.gun->currentAmmo > 0; ++i) {
        frame();
    }
    ASSERT_EQ(count("Bullet"), 3);
    EXPECT_EQ(rig.weaponText->text, "TEST GUN");  // the magazine was checked before the shot
    frame();
    EXPECT_EQ(rig.weaponText->text, "OUT OF AMMO");
    EXPECT_TRUE(rig.gun->outOfAmmo);
    // The reload waits autoReloadDelay, then fills the magazine and plays the empty reload,
    // which blocks firing while it plays.
    frames(int(0.5f / kFrame) + 1);
    EXPECT_EQ(rig.gun->currentAmmo, 3);
    frame();
    EXPECT_TRUE(rig.animator->currentStateIs(0, "Reload Out Of Ammo"));
    EXPECT_TRUE(rig.gun->isReloading);
    EXPECT_EQ(count("Bullet"), 3);
    frames(int(2.7f / kFrame));
    EXPECT_FALSE(rig.gun->isReloading);
    EXPECT_GT(count("Bullet"), 3);
}

TEST_F(AutomaticGun, AReloadFillsTheMagazineAtOnceEvenWhenItsAnimationIsCutShort) {
    Rig rig = build([](AutomaticGunScriptTarn& g) { g.ammo = 10; });
    pressButton();
    frames(30);
    releaseButton();
    ASSERT_LT(rig.gun->currentAmmo, 10);
    frame({rf::InputEvent::keyDown("R")});
    EXPECT_EQ(rig.gun->currentAmmo, 10);
    frame({rf::InputEvent::keyUp("R")});
    EXPECT_TRUE(rig.animator->currentStateIs(0, "Reload Ammo Left"));
    // A knife attack cuts the reload animation short: the magazine stays full.
    frame({rf::InputEvent::keyDown("Q")});
    frame({rf::InputEvent::keyUp("Q")});
    EXPECT_TRUE(rig.animator->currentStateIs(0, "Knife Attack 1"));
    EXPECT_EQ(rig.gun->currentAmmo, 10);
}

TEST_F(AutomaticGun, AimingBlendsTheViewTowardTheScopeAndBackWithTheAimSoundOncePerAim) {
    Rig rig = build([](AutomaticGunScriptTarn& g) {
        g.scope2 = true;
        g.attachments.scope2SpriteRenderer = g.object()
                                                 .scene()
                                                 .createObject("Reticle", &g.object())
                                                 .addComponent<rf::SpriteRenderer>();
    });
    frame({rf::InputEvent::namedButtonDown("Fire2")});
    const float blend = std::min(1.0f, 15 * kFrame);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 40 + (25 - 40) * blend);
    EXPECT_TRUE(rig.gun->isAiming);
    EXPECT_TRUE(rig.animator->getBool("Aim Scope 2"));
    EXPECT_TRUE(rig.gun->attachments.scope2SpriteRenderer->enabled());
    EXPECT_EQ(rig.main->clip.name(), "aim_whoosh");
    ASSERT_TRUE(rig.main->isPlaying());

    frames(4);
    // Still the first play of the aim sound: it was not restarted while aiming.
    EXPECT_GT(rig.main->time(), 3 * kFrame);
    frames(16);
    EXPECT_NEAR(rig.camera->fieldOfView, 25, 0.05f);

    frame({rf::InputEvent::namedButtonUp("Fire2")});
    EXPECT_FALSE(rig.gun->isAiming);
    EXPECT_FALSE(rig.gun->soundHasPlayed);
    EXPECT_FALSE(rig.gun->attachments.scope2SpriteRenderer->enabled());
    frames(30);
    EXPECT_NEAR(rig.camera->fieldOfView, 40, 0.05f);
    frame({rf::InputEvent::namedButtonDown("Fire2")});
    EXPECT_TRUE(rig.gun->soundHasPlayed);
    EXPECT_LT(rig.main->time(), 2 * kFrame);  // a new aim plays it again from the start
}

TEST_F(AutomaticGun, EachShotFlashesTheMuzzleAndTheLightForLightDuration) {
    Rig plain = build();
    pressButton();
    frames(6);  // the first shot: more than 0.1 s in
    ASSERT_EQ(count("Bullet"), 1);
    EXPECT_EQ(plain.muzzle->particleCount(), 1);
    EXPECT_TRUE(plain.light->enabled());
    EXPECT_EQ(plain.shoot->clip.name(), "pistol_shot");
    frames(2);
    EXPECT_FALSE(plain.light->enabled());
    EXPECT_EQ(plain.sparks->particleCount(), 0);  // sparks come only with the random flash
}

TEST_F(AutomaticGun, ASilencerWithItsModelSwapsTheSoundAndRemovesTheFlash) {
    Rig rig = build([](AutomaticGunScriptTarn& g) {
        g.silencer = true;
        g.attachments.silencerRenderer = g.object()
                                             .scene()
                                             .createObject("Silencer", &g.object())
                                             .addComponent<rf::MeshRenderer>();
    });
    EXPECT_TRUE(rig.gun->attachments.silencerRenderer->enabled());
    pressButton();
    frames(6);
    ASSERT_EQ(count("Bullet"), 1);
    EXPECT_EQ(rig.shoot->clip.name(), "empty_click");
    EXPECT_EQ(rig.muzzle->particleCount(), 0);
    EXPECT_FALSE(rig.light->enabled());
}

TEST_F(AutomaticGun, TheRandomFlashShowsOnAboutOneShotInFour) {
    Rig rig = build([](AutomaticGunScriptTarn& g) {
        g.randomMuzzleflash = true;
        g.ammo = 1000;
        g.fireRate = 100;
    });
    rig.muzzle->lifetime = 100;
    rig.sparks->lifetime = 100;
    pressButton();
    frames(399);
    const int shots = count("Bullet");
    ASSERT_EQ(shots, 400);
    // The draw is 1..4 and only a 1 flashes (with 1..6 sparks).
    const int flashes = rig.muzzle->particleCount();
    EXPECT_GT(flashes, 60);
    EXPECT_LT(flashes, 140);
    EXPECT_GE(rig.sparks->particleCount(), flashes);
    EXPECT_LE(rig.sparks->particleCount(), 6 * flashes);
}

// Every control of the gun is a named input of the map: moved to other keys, the old keys do
// nothing and the new ones act.
struct Rebound {
    const char* input;
    const char* oldKey;
    const char* newKey;
    std::function<bool(const Rig&)> acted;
    float settle = 0;  // seconds for the animation to end before the next case
};

TEST_F(AutomaticGun, ReadsItsControlsAsNamedInputsOfTheMap) {
    rf::InputMap map;
    ASSERT_EQ(rf::parseInputMap(R"({"version": 1, "inputs": [
        {"name": "TimeScale2", "bindings": [{"key": "9"}]},
        {"name": "Holster", "bindings": [{"key": "H"}]},
        {"name": "Knife1", "bindings": [{"key": "Z"}]},
        {"name": "Reload", "bindings": [{"key": "K"}]},
        {"name": "Inspect", "bindings": [{"key": "Y"}]}]})",
                                "rebound.json", map),
              0);
    input_.setMap(std::move(map));
    Rig rig = build();
    const Rebound cases[] = {
        {"Inspect", "T", "Y", [](const Rig& r) { return r.gun->isInspecting; }, 3.5f},
        {"Knife1", "Q", "Z",
         [](const Rig& r) { return r.animator->currentStateIs(0, "Knife Attack 1"); }},
        {"Reload", "R", "K",
         [](const Rig& r) { return r.animator->currentStateIs(0, "Reload Ammo Left"); }},
        {"Holster", "E", "H", [](const Rig& r) { return r.gun->holstered; }},
        {"TimeScale2", "2", "9", [](const Rig&) { return rf::Time::timeScale() == 0.5f; }},
    };
    for (const Rebound& c : cases) {
        SCOPED_TRACE(c.input);
        frame({rf::InputEvent::keyDown(c.oldKey)});
        frame({rf::InputEvent::keyUp(c.oldKey)});
        EXPECT_FALSE(c.acted(rig));
        frame({rf::InputEvent::keyDown(c.newKey)});
        frame({rf::InputEvent::keyUp(c.newKey)});
        frame();
        EXPECT_TRUE(c.acted(rig));
        frames(int(c.settle / kFrame));
    }
}

}  // namespace
}  // namespace player::test
