// VexWeapon: pools, the fan of one shot, the clip and reloads, auto-aim, melee and bad data.
#include <gmock/gmock.h>

#include <cmath>

#include "modes/vex_light_animator.h"
#include "platform/render/light.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "weapon_fixture.h"

namespace toolkit::test {
namespace {

using WT = VexWeapon::WT;

class WeaponBehaviour : public WeaponTest {};

TEST_F(WeaponBehaviour, PoolsBulletsAsInactiveChildrenAndReusesThemWithoutASecondStart) {
    VexBullet& bullet = bulletTemplate();
    // Added to the template before start() builds the pool, so that each slot carries a counter of
    // its own.
    bullet.object().addComponent<StartCounter>();
    VexWeapon& w = weapon(WT::Rifle, {}, &bullet);
    w.Bullets = 3;
    w.BulletsPerShoot = 1;
    w.Clips = -1;
    w.team = 2;
    start(w);

    rf::SceneObject* pool = w.BulletsParent.get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->name(), "Test_Bullets");
    ASSERT_EQ(pool->childCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const rf::SceneObject& slot = *pool->child(i);
        EXPECT_EQ(slot.name(), "Test_Bullet_" + std::to_string(i));
        EXPECT_FALSE(slot.activeSelf());
        EXPECT_EQ(slot.getComponent<VexBullet>()->team, 2);
        EXPECT_TRUE(slot.getComponent<VexBullet>()->usePooling);
    }

    // Six shots over two clips: each slot flies twice, starting once in its life.
    for (int shot = 0; shot < 6; ++shot) {
        // Slots are taken in turn: shots 0 and 3 use slot 0, shots 1 and 4 slot 1, shots 2 and 5
        // slot 2.
        w.Shoot();
        EXPECT_TRUE(pool->child(size_t(shot % 3))->activeSelf());
        frames(1);
        // The third and sixth shots empty the clip of 3. PositiveReload ends the reload at once,
        // so the loop need not wait out ReloadTime.
        if (w.Reloading) {
            w.PositiveReload();
        }
    }
    EXPECT_EQ(pool->childCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pool->child(i)->getComponent<StartCounter>()->starts, 1) << i;
    }
    // Six shots over three slots bring the index of the next slot round to the first again.
    EXPECT_EQ(w.ActualGameBullet, 0);
}

TEST_F(WeaponBehaviour, ReusedBulletIsRearmedWithItsTrailCleared) {
    VexBullet& bullet = bulletTemplate();
    rf::SceneObject& trailObject = engine_.templates().createObject("Trail", &bullet.object());
    rf::TrailRenderer* trail = trailObject.addComponent<rf::TrailRenderer>();
    // With no minimum distance, a trail that has not moved still records a point, which advance(0)
    // below depends on.
    trail->minVertexDistance = 0;
    VexWeapon& w = weapon(WT::Pistol, {}, &bullet);
    w.Bullets = 1;
    start(w);
    rf::SceneObject& slot = *w.BulletsParent->child(0);
    VexBullet& pooled = *slot.getComponent<VexBullet>();
    rf::TrailRenderer& pooledTrail = *slot.getComponentInChildren<rf::TrailRenderer>(true);

    // Puts the slot in a used state by hand, so that the checks after Shoot() can only pass if the
    // shot itself resets it.
    pooled.alreadyDestroyed = true;
    pooled.UseDefaultImpactFX = false;
    pooledTrail.advance(0);
    // Without a point here, the check for an empty trail after the shot would prove nothing.
    ASSERT_GT(pooledTrail.pointCount(), 0u);
    w.Shoot();
    EXPECT_FALSE(pooled.alreadyDestroyed);
    EXPECT_TRUE(pooled.UseDefaultImpactFX);
    EXPECT_EQ(pooledTrail.pointCount(), 0u);
    EXPECT_EQ(pooled.Damage, w.BulletDamage);
    EXPECT_EQ(pooled.timeToLive, w.bulletTimeToLive);
}

TEST_F(WeaponBehaviour, PartsLeftBehindByAHitComeBackWhenTheSlotIsReused) {
    VexBullet& bullet = bulletTemplate();
    rf::SceneObject& smoke = engine_.templates().createObject("Smoke", &bullet.object());
    smoke.transform().setLocalPosition({0, 0, -0.2f});
    bullet.DetachOnDie = {smoke.ref()};
    VexWeapon& w = weapon(WT::Pistol, {}, &bullet);
    w.Bullets = 1;
    w.Clips = -1;
    fighter("Enemy", VexFighter::Kind::EnemyAI, 1, {0, 0, 4});
    rf::SceneObject& aim = scene().createObject("Aim");
    // The weapon aims 1.5 m above its AI target, so y = -0.5 makes the shot level at the muzzle's
    // height of 1 m, straight into the enemy's box, whose near face is at z = 3.5.
    aim.transform().setPosition({0, -0.5f, 4});
    w.AIEnemyTarget = aim.ref();
    start(w);
    // The slot and its part can be looked up only after start(), which fills the pool; they are
    // copies, not the template's objects.
    rf::SceneObject& slot = *w.GameBullets[0];
    rf::SceneObject& part = *slot.child(0);

    w.Shoot();
    frames(10);
    EXPECT_FALSE(slot.activeSelf());
    EXPECT_EQ(part.parent(), w.BulletsParent.get());  // stays behind where the bullet ended
    EXPECT_GT(part.transform().position().z, 1.0f);
    // The single round emptied the clip, so the reload has to be finished before the slot can fly
    // again.
    w.PositiveReload();
    w.Shoot();
    // The part must be back under its bullet with the template's offset, not with the place where
    // it was left behind.
    EXPECT_EQ(part.parent(), &slot);
    EXPECT_EQ(part.transform().localPosition(), rf::Vec3(0, 0, -0.2f));
}

TEST_F(WeaponBehaviour, FanSpreadsTheProjectilesOfOneShotEvenlyAboutTheAimLine) {
    VexWeapon& w = weapon(WT::Pistol);
    w.BulletsPerShoot = 5;
    w.radialAngleDirection = 40;
    w.Bullets = 10;
    rf::SceneObject& target = scene().createObject("Target");
    target.transform().setPosition({0, -0.5f, 20});
    w.AIEnemyTarget = target.ref();  // aimed at (0, 1, 20): level with the muzzle
    start(w);
    w.Shoot();

    // Each projectile gets a step of 40 / 5 = 8 degrees, centred on the middle one: (i - 2) * 8
    // gives -16 to 16. The outer two are therefore 32 degrees apart, not the full 40.
    std::vector<float> yaw;
    for (size_t i = 0; i < 5; ++i) {
        const rf::Vec3 f = w.BulletsParent->child(i)->transform().forward();
        // Yaw is measured from +z, positive towards +x, and turned into degrees.
        yaw.push_back(std::atan2(f.x, f.z) * 180.0f / 3.14159265f);
    }
    EXPECT_THAT(
        yaw, testing::Pointwise(testing::FloatNear(0.01f), std::vector<float>{-16, -8, 0, 8, 16}));
    EXPECT_EQ(w.ActualBullets, 5);
}

TEST_F(WeaponBehaviour, ShotShakesTheCameraFlashesTheLightAndKeepsTheDisplayInStep) {
    TestShakeCamera* camera = scene().createObject("PlayerCamera").addComponent<TestShakeCamera>();
    auto hudText = [&](const char* name) -> rf::UiText& {
        return *scene().createObject(name).addComponent<rf::UiText>();
    };
    rf::UiText& bullets = hudText("Bullets");
    rf::UiText& clips = hudText("Clips");
    rf::SceneObject& barObject = scene().createObject("Bar");
    rf::UiImage* bar = barObject.addComponent<rf::UiImage>();
    // An odd scale to begin with, so that the check after start() shows the weapon setting it to
    // one.
    barObject.transform().setLocalScale({0.3f, 0.3f, 0.3f});
    rf::SceneObject& lightObject = scene().createObject("MuzzleLight");
    lightObject.addComponent<rf::Light>();
    auto* flash = lightObject.addComponent<modes::VexLightAnimator>();

    VexWeapon& w = weapon(WT::Rifle);
    w.AIWeapon = false;
    w.BulletsPerShoot = 5;
    w.Bullets = 10;
    w.Clips = 2;
    w.HUDWeaponBullets = bullets.object().ref();
    w.HUDWeaponClips = clips.object().ref();
    w.HUDWeaponBulletsBar = barObject.ref();
    w.ShootFXLight = lightObject.getComponent<rf::Light>();
    start(w);
    EXPECT_EQ(bullets.text, "2");  // shots left: 10 rounds of 5
    EXPECT_EQ(clips.text, "2");
    EXPECT_EQ(barObject.transform().localScale(), rf::Vec3::one());

    w.Shoot();
    EXPECT_EQ(bullets.text, "1");
    // One shot spends 5 of the 10 rounds, so the bar stands at half.
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
    EXPECT_TRUE(flash->Animate);
    EXPECT_EQ(camera->shakes, std::vector<float>(5, 2.0f));  // one per projectile

    w.AIWeapon = true;  // an enemy's weapon shakes half as hard and leaves the display alone
    w.Shoot();
    EXPECT_EQ(camera->shakes.back(), 1.0f);
    // The second shot has used up the last 5 rounds, yet the text still shows the count from the
    // player's shot.
    EXPECT_EQ(bullets.text, "1");
}

TEST_F(WeaponBehaviour, ClipEmptiesIntoAReloadAndNothingFiresUntilItEnds) {
    VexWeapon& w = weapon(WT::Rifle);
    w.Bullets = 4;
    w.BulletsPerShoot = 3;
    w.Clips = 1;
    w.ReloadTime = 0.5f;
    start(w);
    const rf::Vec3 aside = {100, 0, 0};
    for (const rf::ObjectRef& b : w.GameBullets) {
        b->transform().setPosition(aside);
    }

    w.Shoot();  // 3 of 4 rounds
    EXPECT_EQ(w.ActualBullets, 1);
    EXPECT_FALSE(w.Reloading);
    w.Shoot();  // one fits; the clip reaches 0 and the reload starts inside the same shot
    EXPECT_EQ(w.ActualBullets, 0);
    EXPECT_TRUE(w.Reloading);
    // The clip is taken when the reload starts, not when it ends, so the count has already gone
    // from 1 to 0.
    EXPECT_EQ(w.ActualClips, 0);
    int flying = 0;
    for (const rf::ObjectRef& b : w.GameBullets) {
        flying += b->activeSelf();
    }
    // Three from the first shot and one from the second. No frame has run in between, so none has
    // had time to hit or expire.
    EXPECT_EQ(flying, 4);

    w.Shoot();  // during the reload: nothing
    EXPECT_EQ(w.ActualBullets, 0);
    // 31 frames of 1/60 s make about 0.517 s, just past the 0.5 s reload; 30 would end right on
    // the edge, where rounding decides.
    frames(31);
    EXPECT_FALSE(w.Reloading);
    EXPECT_EQ(w.ActualBullets, 4);

    // An empty clip with no spare clip left: Reload does nothing, Shoot does nothing.
    w.ActualBullets = 0;
    w.Reload();
    EXPECT_FALSE(w.Reloading);
    w.Shoot();
    EXPECT_EQ(w.ActualBullets, 0);
    EXPECT_FALSE(w.Reloading);
}

TEST_F(WeaponBehaviour, OwnerHearsTheNoiseOfEachShotAndEveryReloadFromBelow) {
    VexWeapon& w = weapon(WT::Pistol);
    w.AIWeapon = false;
    w.Bullets = 2;
    w.shootingNoise = 25;
    w.ReloadTime = 0.1f;
    // The same object is reached both as the gun's parent and as Player, so a message delivered by
    // both routes would appear twice in the list.
    TestOwner* owner = w.object().root().addComponent<TestOwner>();  // the stand: parent and Player
    start(w);
    w.Shoot();
    w.Shoot();  // empties the clip: the reload starts
    // Ten frames, about 0.17 s, outlast the 0.1 s reload and bring the first "EndReload".
    frames(10);
    w.ActualBullets = 0;
    w.Reload();
    w.CancelReload();
    w.AIReload();
    // After the two noises come three reloads: one that runs out, one that is cancelled, which
    // also ends in "EndReload", and the AI's, which is heard only as "StartReload".
    EXPECT_THAT(owner->heard,
                testing::ElementsAre("MakeNoise 25", "MakeNoise 25", "QuickReloadActive",
                                     "EndReload", "QuickReloadActive", "EndReload", "StartReload"));
}

TEST_F(WeaponBehaviour, UnlimitedClipsAlwaysReloadAndCountBelowZero) {
    VexWeapon& w = weapon(WT::Pistol);
    w.Clips = -1;
    w.AIWeapon = false;
    start(w);
    w.Reload();
    w.PositiveReload();
    w.Reload();
    EXPECT_TRUE(w.Reloading);
    // Each Reload() takes one clip even when they are unlimited: -1, -2, -3. PositiveReload()
    // takes none.
    EXPECT_EQ(w.ActualClips, -3);
}

TEST_F(WeaponBehaviour, QuickReloadWindowIsClampedAndCompletesTheReloadInsideIt) {
    struct Case {
        rf::Vec2 window, clamped;
    };
    // Each end is clamped by itself, the first to 0 to 0.98 and the second to 0.1 to 0.99; they
    // are not put in order against each other, as the last case shows.
    for (const Case& c : {Case{{0.5f, 0.7f}, {0.5f, 0.7f}}, Case{{-0.2f, 1.3f}, {0, 0.99f}},
                          Case{{1.0f, -1.0f}, {0.98f, 0.1f}}}) {
        VexWeapon& w = weapon(WT::Pistol);
        w.HUDquickReloadTimes = c.window;
        start(w);
        EXPECT_FLOAT_EQ(w.HUDquickReloadTimes.x, c.clamped.x);
        EXPECT_FLOAT_EQ(w.HUDquickReloadTimes.y, c.clamped.y);
    }

    VexWeapon& w = weapon(WT::Pistol);
    w.AIWeapon = false;
    w.ReloadTime = 2;
    rf::SceneObject& marker = scene().createObject("Marker");
    w.HUDquickRelaodMarker = marker.ref();
    start(w);
    w.ActualBullets = 0;
    w.Reload();
    std::vector<std::pair<float, bool>> seen;  // (reload time, inside the window)
    // The cap of 100 steps, or 10 s, ends the loop even if the reload never finishes.
    for (int i = 0; i < 100 && w.Reloading; ++i) {
        frames(1, 0.1f);
        seen.emplace_back(w.ActualReloadTime, w.quickReloadActive);
        if (w.Reloading) {  // the marker runs along the 46-unit bar with the reload
            // 46 units over 2 s is 23 units a second, so the marker is at x = 23 after 1 s.
            EXPECT_NEAR(marker.transform().localPosition().x, w.ActualReloadTime * 46 / 2, 1e-3f);
        }
    }
    for (const auto& [t, inside] : seen) {
        // The bounds fit a window of 0.5 to 0.7 of the 2 s reload, that is 1.0 to 1.4 s. Readings
        // within 0.05 s of either edge are not judged, since a step of 0.1 s may land on either
        // side, nor is the one that completes the reload.
        if (t < 0.95f || (t > 1.45f && t < 2)) {
            EXPECT_FALSE(inside) << t;
        } else if (t > 1.05f && t < 1.35f) {
            EXPECT_TRUE(inside) << t;
        }
    }

    // Inside the window TryQuickReload finishes at once; outside it does nothing.
    w.ActualBullets = 0;
    w.Reload();
    // Five steps reach 0.5 s, before the window opens; the six further down reach 1.1 s, inside
    // it.
    frames(5, 0.1f);
    w.TryQuickReload();
    EXPECT_TRUE(w.Reloading);
    frames(6, 0.1f);
    ASSERT_TRUE(w.quickReloadActive);
    w.TryQuickReload();
    EXPECT_FALSE(w.Reloading);
    EXPECT_EQ(w.ActualBullets, w.Bullets);
}

TEST_F(WeaponBehaviour, CancelledReloadKeepsTheClipItTookAndLoadAmmoRefills) {
    VexWeapon& w = weapon(WT::Pistol);
    w.Clips = 3;
    start(w);
    w.ActualBullets = 0;
    w.Reload();
    w.CancelReload();
    EXPECT_FALSE(w.Reloading);
    // Reload() took one of the 3 clips, and cancelling neither gives it back nor fills the gun.
    EXPECT_EQ(w.ActualClips, 2);
    EXPECT_EQ(w.ActualBullets, 0);

    w.LoadAmmo(4);
    // Loading does not add to the clips left: 2 become 0 here, and 0 become 3 below. The figures
    // fit a whole-number division of Clips by the argument, 3 / 4 = 0 and 3 / 1 = 3, while an
    // argument of 0 leaves the count at 0.
    EXPECT_EQ(w.ActualClips, 0);
    EXPECT_EQ(w.ActualBullets, w.Bullets);
    w.LoadAmmo(0);
    EXPECT_EQ(w.ActualClips, 0);
    w.LoadAmmo(1);
    EXPECT_EQ(w.ActualClips, 3);
}

TEST_F(WeaponBehaviour, AutoAimPicksTheNearestLivingEnemyInsideTheCone) {
    VexWeapon& w = weapon(WT::Pistol);
    w.AIWeapon = false;
    rf::SceneObject& aim = scene().createObject("Aim");
    aim.transform().setPosition({0, 0, 30});
    w.ShootTarget = aim.ref();
    TestFighter& far = fighter("Enemy", VexFighter::Kind::EnemyAI, 1, {0, 0, 8});
    TestFighter& nearer = fighter("Enemy", VexFighter::Kind::EnemyAI, 1, {0.3f, 0, 5});
    // Closest of all, so it would win if dead fighters were not passed over.
    TestFighter& dead = fighter("Enemy", VexFighter::Kind::EnemyAI, 1, {0, 0, 2});
    // 45 degrees off the aim line and about 4.2 m away, nearer than the 5 m of the expected pick,
    // so only the cone keeps it out.
    TestFighter& outside = fighter("Enemy", VexFighter::Kind::EnemyAI, 1, {3, 0, 3});
    dead.dead = true;
    (void)far;
    (void)outside;
    start(w);
    w.Shoot();
    // The aim point is 1 m above the fighter's position, the middle of its box.
    EXPECT_EQ(w.FinalTarget, nearer.transform().position() + rf::Vec3(0, 1, 0));
    EXPECT_EQ(w.EnemyTargetAuto, rf::Vec3::zero());

    // With both candidates inactive, only the dead fighter and the one outside the cone remain, so
    // the shot falls back to ShootTarget, whose position is used as it is, without the added
    // metre.
    nearer.object().setActive(false);
    far.object().setActive(false);
    w.Shoot();
    EXPECT_EQ(w.FinalTarget, aim.transform().position());
}

TEST_F(WeaponBehaviour, MeleeStrikesTheNearestEnemyAndDestroyableWithinReachInFront) {
    VexWeapon& w = weapon(WT::Melee);
    w.MeleeRadius = 2;
    w.meleeDamage = 7;
    w.team = 0;
    TestFighter& nearEnemy = fighter("Enemy", VexFighter::Kind::EnemyAI, 1, {0, 0, 1});
    // About 0.82 m away, nearer than the enemy that is struck, but on the weapon's own team.
    TestFighter& friendly = fighter("Enemy", VexFighter::Kind::EnemyAI, 0, {0.2f, 0, 0.8f});
    TestFighter& behind = fighter("Enemy", VexFighter::Kind::EnemyAI, 1, {0, 0, -1});
    TestFighter& beyond = fighter("Player", VexFighter::Kind::Character, 1, {0, 0, 2.5f});
    // On the weapon's team as well, yet still struck: the team check that spares the friendly
    // fighter does not spare a destroyable. It is about 1.41 m away, within the reach of 2.
    TestFighter& crate = fighter("Destroyable", VexFighter::Kind::Destroyable, 0, {1, 0, 1});
    start(w);
    w.AttackMelee();
    EXPECT_THAT(nearEnemy.heard,
                testing::ElementsAre("PlayerTeam 0", "BulletPos", "ApplyDamage 7"));
    EXPECT_THAT(crate.heard, testing::ElementsAre("PlayerTeam 0", "BulletPos", "ApplyDamage 7"));
    EXPECT_TRUE(friendly.heard.empty());
    EXPECT_TRUE(behind.heard.empty());
    EXPECT_TRUE(beyond.heard.empty());
    // One enemy and one destroyable: each kind has its own nearest target, so neither takes the
    // other's place.
    EXPECT_EQ(w.meleeFinalTarget.size(), 2u);

    // The enemy's strike: distance only, from the raised position to the muzzle (1 m up).
    TestFighter& target = fighter("Player", VexFighter::Kind::Character, 1, {0, 0, 5});
    w.AIAttackMelee({0, 0, 2.1f}, target.object().ref());
    EXPECT_TRUE(target.heard.empty());
    // The position passed in decides, not the target's own at z = 5. Raised by 1 m it is 1.9 m
    // from the muzzle, within reach; left on the ground it would be about 2.15 m away and miss.
    w.AIAttackMelee({0, 0, 1.9f}, target.object().ref());
    EXPECT_THAT(target.heard, testing::ElementsAre("PlayerTeam 0", "BulletPos", "ApplyDamage 7"));
}

TEST_F(WeaponBehaviour, BadDataIsReportedOnceAndTheWeaponDoesNotFire) {
    struct Case {
        const char* what;
        bool withBullet;
        int bullets;
        float speed;
    };
    for (const Case& c :
         {Case{"no bullet template", false, 10, 1}, Case{"pool of 0", true, 0, 1},
          Case{"pool below 0", true, -3, 1}, Case{"speed NaN", true, 10, std::nanf("")},
          Case{"speed infinite", true, 10, INFINITY}}) {
        // Weapons of earlier cases stay in the scene, so the log is emptied each time; a late
        // second warning from one of them would also break the count below.
        rf::clearLog();
        VexWeapon& w = weapon(WT::Rifle, {}, nullptr, c.withBullet);
        // Named before start(), because the warning must carry the name of the weapon at fault.
        w.object().setName(std::string("Broken ") + c.what);
        w.Bullets = c.bullets;
        w.BulletSpeed = c.speed;
        start(w);
        // Read after start(), since the point is that the two shots change nothing, whatever count
        // the bad data led to.
        const int before = w.ActualBullets;
        w.Shoot();
        w.Shoot();
        frames(2);
        EXPECT_EQ(w.ActualBullets, before) << c.what;
        ASSERT_EQ(warnings(), 1) << c.what;
        EXPECT_THAT(rf::logEntries().back().text, testing::HasSubstr(w.object().name()));
        for (const rf::ObjectRef& b : w.GameBullets) {
            EXPECT_FALSE(b->activeSelf()) << c.what;
        }
    }

    // A speed that turns bad later (an owner overriding the tuning) stops it too, once.
    rf::clearLog();
    VexWeapon& w = weapon(WT::Rifle);
    start(w);
    // Set after start() has accepted a good speed, so this time the shot itself has to notice it.
    w.BulletSpeed = std::nanf("");
    w.Shoot();
    w.Shoot();
    EXPECT_EQ(w.ActualBullets, w.Bullets);
    EXPECT_EQ(warnings(), 1);
}

}  // namespace
}  // namespace toolkit::test
