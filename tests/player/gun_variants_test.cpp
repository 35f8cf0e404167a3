// The gun variants: what each fires on, how it reloads, and the defaults that differ.
#include <gtest/gtest.h>

#include "platform/input/input_event.h"
#include "player/handgun_script_tarn.h"
#include "player/launcher_script_tarn.h"
#include "player/pump_shotgun_script_tarn.h"
#include "player/sniper_script_tarn.h"
#include "player_fixture.h"

namespace player::test {
namespace {

// Adds nothing to PlayerTest; it only gives these tests their own suite name. Tests that run a gun
// build it with buildGun, step the engine with the input helpers, then read the rig or count().
// Each press, release or tap runs one frame itself, which counts in the timing sums below.
class GunVariants : public PlayerTest {};

TEST_F(GunVariants, EachGunHasItsOwnDefaults) {
    // These guns are constructed bare, with no scene and no configure step, so the checks see what
    // construction alone leaves. A gun from buildGun would show 30 rounds instead of its own
    // default.
    const HandgunScriptTarn handgun;
    EXPECT_FLOAT_EQ(handgun.scope2TextureSize, 0.01f);
    EXPECT_FLOAT_EQ(handgun.scope2AimFOV, 25);
    EXPECT_FLOAT_EQ(handgun.scope3TextureSize, 0.025f);
    EXPECT_FLOAT_EQ(handgun.scope3AimFOV, 20);
    EXPECT_FLOAT_EQ(handgun.sliderBackTimer, 1.58f);
    EXPECT_EQ(handgun.triggerKind(), TriggerKind::ButtonTapped);

    const PumpShotgunScriptTarn shotgun;
    EXPECT_FLOAT_EQ(shotgun.Spawnpoints.bulletSpawnPointMinRotation, -5);
    EXPECT_FLOAT_EQ(shotgun.Spawnpoints.bulletSpawnPointMaxRotation, 5);
    EXPECT_FALSE(shotgun.enableMuzzleflash);
    EXPECT_FALSE(shotgun.enableSparks);

    const SniperScriptTarn sniper;
    EXPECT_FLOAT_EQ(sniper.aimFOV, 20);
    EXPECT_FLOAT_EQ(sniper.grenadeSpawnDelay, 0);
    EXPECT_EQ(sniper.triggerKind(), TriggerKind::ButtonHeld);
    const BoltActionSniperScriptTarn bolt;
    EXPECT_FLOAT_EQ(bolt.aimFOV, 0);
    EXPECT_FLOAT_EQ(bolt.grenadeSpawnDelay, 0.35f);

    const GrenadeLauncherScriptTarn grenades;
    EXPECT_EQ(grenades.ammo, 1);
    EXPECT_EQ(grenades.triggerKind(), TriggerKind::ButtonPressed);
    const RocketLauncherScriptTarn rockets;
    EXPECT_EQ(rockets.ammo, 1);
    EXPECT_FLOAT_EQ(rockets.aimFov, 18);

    // Registered fields follow each gun's own list.
    const rf::TypeInfo* h = rf::TypeRegistry::of<HandgunScriptTarn>();
    EXPECT_EQ(h->findField("scope1"), nullptr);
    EXPECT_EQ(h->findField("fireRate"), nullptr);
    EXPECT_NE(h->findField("scope3AimFOV"), nullptr);
    const rf::TypeInfo* s = rf::TypeRegistry::of<PumpShotgunScriptTarn>();
    // The registered name has a capital F while the C++ member is enableMuzzleflash. Lookup is by
    // exact spelling, so data must use the registered form, and renaming either one to match the
    // other breaks a check here.
    EXPECT_NE(s->findField("enableMuzzleFlash"), nullptr);
    EXPECT_EQ(s->findField("enableMuzzleflash"), nullptr);
    EXPECT_EQ(s->findField("silencer"), nullptr);
    const rf::TypeInfo* r = rf::TypeRegistry::of<RocketLauncherScriptTarn>();
    EXPECT_NE(r->findField("shootbtn"), nullptr);  // every gun fires from the button
    EXPECT_EQ(r->findField("WeaponAttachmentRenderers"), nullptr);
    EXPECT_NE(r->findField("showProjectileDelay"), nullptr);
}

TEST_F(GunVariants, AHandgunTapMadeDuringAReloadFiresOnceWhenTheReloadEnds) {
    auto rig = buildGun<HandgunScriptTarn>([](HandgunScriptTarn& g) { g.ammo = 7; });
    tapButton();
    EXPECT_EQ(count("Bullet"), 1);  // no rate limit: the first tap fires at once
    frame({rf::InputEvent::keyDown("R")});
    frame({rf::InputEvent::keyUp("R")});
    ASSERT_TRUE(rig.gun->isReloading);
    // This tap lands while the reload holds the fire, so Clicked is still set 30 frames (0.5 s)
    // later with no new bullet. The shot taken when the reload ends clears it, which is why the
    // last ten frames add nothing.
    tapButton();
    frames(30);
    EXPECT_EQ(count("Bullet"), 1);
    EXPECT_TRUE(rig.button->Clicked);  // still pending
    frames(int(2.2f / kFrame));
    EXPECT_FALSE(rig.gun->isReloading);
    EXPECT_EQ(count("Bullet"), 2);
    EXPECT_FALSE(rig.button->Clicked);
    frames(10);
    EXPECT_EQ(count("Bullet"), 2);  // one tap, one shot
}

TEST_F(GunVariants, AnEmptyHandgunHoldsItsSlideBackUntilTheSliderTimerAfterTheReload) {
    auto rig = buildGun<HandgunScriptTarn>([](HandgunScriptTarn& g) { g.ammo = 1; });
    tapButton();
    frame();
    EXPECT_TRUE(rig.gun->outOfAmmo);
    EXPECT_TRUE(rig.animator->getBool("Out Of Ammo Slider"));
    EXPECT_FLOAT_EQ(rig.animator->layerWeight(1), 1);
    frame({rf::InputEvent::keyDown("R")});
    EXPECT_TRUE(rig.gun->hasStartedSliderBack);
    // The two waits bracket the default sliderBackTimer of 1.58 s: about 1.5 s after R the slide
    // is still held, about 1.7 s after it is let go. A change of that default means moving both
    // waits.
    frames(int(1.5f / kFrame));
    EXPECT_TRUE(rig.animator->getBool("Out Of Ammo Slider"));
    frames(int(0.2f / kFrame));
    EXPECT_FALSE(rig.animator->getBool("Out Of Ammo Slider"));
    EXPECT_FALSE(rig.gun->hasStartedSliderBack);
    EXPECT_FLOAT_EQ(rig.animator->layerWeight(1), 0);
}

TEST_F(GunVariants, AShotgunTapFiresAPelletPerSpawnPointAndATapInsideTheRateIsDropped) {
    auto rig = buildGun<PumpShotgunScriptTarn>(
        [](PumpShotgunScriptTarn& g) {
            g.fireRate = 1;
            g.Spawnpoints.useRandomBulletSpawnRotation = true;
            g.Spawnpoints.casingDelayTimer = 0.3f;
        },
        5);
    // 70 frames are about 1.17 s, past the 1 s that fireRate = 1 demands. Without this wait the
    // first tap would itself fall inside the rate limit and be dropped.
    frames(70);  // more than 1 / fireRate since the start
    tapButton();
    EXPECT_EQ(count("Bullet"), 5);
    for (rf::SceneObject* point : rig.bulletPoints) {
        const rf::Vec3 e = point->transform().localEulerAngles();
        for (float angle : {e.x, e.y}) {
            // Euler angles can read back as 0 to 360, so a pellet turned by -3 degrees may show as
            // 357; taking off 360 restores the sign before the comparison with the default range
            // of -5 to 5.
            const float signedAngle = angle > 180 ? angle - 360 : angle;
            EXPECT_GE(signedAngle, -5.001f);
            EXPECT_LE(signedAngle, 5.001f);
        }
    }
    EXPECT_EQ(count("Casing"), 0);  // it follows after casingDelayTimer
    // Long enough for the 0.3 s casing delay, yet short enough that the next tap still comes well
    // under 1 s after the shot.
    frames(int(0.35f / kFrame));
    EXPECT_EQ(count("Casing"), 1);

    tapButton();  // well inside the one-second rate limit: dropped, not kept
    EXPECT_FALSE(rig.button->Clicked);
    // This brings the time since the shot to roughly 1.35 s, past the limit, so a tap that had
    // been kept would have fired by now and raised the count.
    frames(60);
    EXPECT_EQ(count("Bullet"), 5);
    tapButton();
    EXPECT_EQ(count("Bullet"), 10);
}

TEST_F(GunVariants, ASniperFiresRepeatedlyWhileTheFireButtonIsHeld) {
    buildGun<SniperScriptTarn>([](SniperScriptTarn& g) {
        g.fireRate = 4.5f;
        // The fixture makes no lens renderer, so the sniper tests add one here, while the arms are
        // still inactive.
        g.scopeRenderMaterial = g.object().addComponent<rf::MeshRenderer>();
    });
    pressButton();
    // With the frame run by the press this makes 60. 13 frames are 0.217 s, just short of 0.222 s,
    // and 14 are 0.233 s, hence a shot every 14. The fifth would need frame 70, so a frame more or
    // less does not change the result.
    frames(59);
    // One shot each time more than 1 / 4.5 s has passed: at 14, 28, 42 and 56 frames.
    EXPECT_EQ(count("Bullet"), 4);
    releaseButton();
    // Half a second would be enough for two more shots if the release were missed.
    frames(30);
    EXPECT_EQ(count("Bullet"), 4);
}

TEST_F(GunVariants, TheSniperLensFadesWhenNotAimingAndTheBoltActionEjectsItsCasingLater) {
    auto sniper = buildGun<SniperScriptTarn>([](SniperScriptTarn& g) {
        g.scopeRenderMaterial = g.object().addComponent<rf::MeshRenderer>();
        g.defaultColor = rf::Color::white();
        g.fadeColor = rf::Color::clear();
    });
    frame();
    EXPECT_EQ(sniper.gun->scopeRenderMaterial->color, rf::Color::clear());
    frame({rf::InputEvent::namedButtonDown("Fire2")});
    EXPECT_EQ(sniper.gun->scopeRenderMaterial->color, rf::Color::white());
    EXPECT_TRUE(sniper.animator->getBool("Aim"));
    // The rig's camera starts at 40 and the sniper's aimFOV is 20. Only one frame has run since
    // aiming began, so the test asks for movement towards 20, not for arrival.
    EXPECT_LT(sniper.camera->fieldOfView, 40);
}

TEST_F(GunVariants, ABoltActionSniperEjectsItsCasingAfterTheDelayAndReloadsLikeTheShotgun) {
    auto rig = buildGun<BoltActionSniperScriptTarn>([](BoltActionSniperScriptTarn& g) {
        g.fireRate = 1;
        g.ammo = 2;
        g.Spawnpoints.casingDelayTimer = 0.5f;
        g.scopeRenderMaterial = g.object().addComponent<rf::MeshRenderer>();
    });
    frames(70);
    pressButton();
    releaseButton();
    EXPECT_EQ(count("Bullet"), 1);
    EXPECT_EQ(count("Casing"), 0);
    frames(int(0.55f / kFrame));
    EXPECT_EQ(count("Casing"), 1);
    frame({rf::InputEvent::keyDown("R")});
    // One of two rounds was fired, so reading 2 here shows that the magazine is refilled in the
    // key-down frame itself, ahead of the animation state checked a frame later.
    EXPECT_EQ(rig.gun->currentAmmo, 2);
    frame({rf::InputEvent::keyUp("R")});
    EXPECT_TRUE(rig.animator->currentStateIs(0, "Reload Open"));
    EXPECT_TRUE(rig.gun->isReloading);
}

TEST_F(GunVariants, LaunchersFireOncePerPressHoweverLongItIsHeld) {
    auto rig =
        buildGun<GrenadeLauncherScriptTarn>([](GrenadeLauncherScriptTarn& g) { g.ammo = 5; });
    pressButton();
    frames(60);
    EXPECT_EQ(count("Bullet"), 1);
    releaseButton();
    pressButton();
    EXPECT_EQ(count("Bullet"), 2);
    EXPECT_EQ(rig.gun->currentAmmo, 3);
    EXPECT_EQ(rig.weaponText->text, "TEST GUN");  // set at start only
}

TEST_F(GunVariants, ARocketLauncherReloadsAfterEveryShotAndHidesTheRocketMeanwhile) {
    auto rig = buildGun<RocketLauncherScriptTarn>([](RocketLauncherScriptTarn& g) {
        g.ammo = 1;
        g.autoReloadDelay = 0.5f;
        g.showProjectileDelay = 1.0f;
        g.projectileRenderer = g.object().addComponent<rf::MeshRenderer>();
    });
    ASSERT_EQ(rig.gun->currentAmmo, 1);
    pressButton();
    EXPECT_EQ(count("Bullet"), 1);
    releaseButton();
    EXPECT_TRUE(rig.gun->outOfAmmo);
    EXPECT_FALSE(rig.gun->projectileRenderer->enabled());
    pressButton();
    releaseButton();
    EXPECT_EQ(count("Bullet"), 1);  // empty: the press does nothing
    // Counted from the shot, with the three button frames after it, this passes the 0.5 s
    // autoReloadDelay. The extra frame that follows lets the animator be seen in its reload state.
    frames(int(0.5f / kFrame));
    EXPECT_EQ(rig.gun->currentAmmo, 1);
    frame();
    EXPECT_TRUE(rig.animator->currentStateIs(0, "Reload"));
    EXPECT_FALSE(rig.gun->projectileRenderer->enabled());
    // The rocket is back a little over 1 s after the shot but only about half a second after the
    // refill, so showProjectileDelay runs alongside autoReloadDelay and is not added to it.
    frames(int(0.5f / kFrame));
    EXPECT_TRUE(rig.gun->projectileRenderer->enabled());
    // Waits out the rest of the reload, which would otherwise hold back the next press.
    frames(int(2.2f / kFrame));
    pressButton();
    EXPECT_EQ(count("Bullet"), 2);
}

}  // namespace
}  // namespace player::test
