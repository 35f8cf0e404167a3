// Laser weapons: the beam's hit, its length as the material's tile, its fade and its width.
#include <gmock/gmock.h>

#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "toolkit/vex_weapon_laser_beam.h"
#include "weapon_fixture.h"

namespace toolkit::test {
namespace {

using Kind = VexFighter::Kind;

// Builds a laser weapon from beam and hit templates and gives it something to aim at. Starting the
// weapon creates the beams, and each shot redraws them, so tests look at the weapon's own copies
// and not at the templates.
class LaserBeam : public WeaponTest {
  protected:
    VexWeapon& laser(int beams = 1) {
        rf::SceneObject& beamTemplate = engine_.templates().createObject("Beam");
        rf::LineRenderer* line = beamTemplate.addComponent<rf::LineRenderer>();
        (void)line;
        VexWeaponLaserBeam* beam = beamTemplate.addComponent<VexWeaponLaserBeam>();
        // Intensity falls in a straight line from 1 at time 0 to 0 at time 1, so the fade can be
        // checked by simple proportion.
        beam->actualIntensityCurve = rf::AnimationCurve::linear(0, 1, 1, 0);
        beam->startColor = {1, 0, 0, 1};
        beam->endColor = {0, 0, 1, 1};
        rf::SceneObject& hitTemplate = engine_.templates().createObject("BeamHit");
        hitTemplate.addComponent<rf::ParticleSystem>()->playOnStart = false;
        VexWeapon& w = weapon(VexWeapon::WT::Laser);
        w.laserBeamPrefab = beamTemplate.ref();
        w.laserHitVFX = hitTemplate.ref();
        w.BulletsPerShoot = beams;
        w.laserWidthFactor = 2;
        w.BulletDamage = 30;
        w.tempModFactor = 4;
        // Fighters are friend or foe relative to this number: the tests give the enemy team 1 and
        // the mate team 0.
        w.team = 0;
        return w;
    }
    rf::SceneObject& aimAt(VexWeapon& w, rf::Vec3 at) {
        rf::SceneObject& target = scene().createObject("Aim");
        // The target's origin is put 1.5 below the wanted point, so that aiming 1.5 above that
        // origin passes through it.
        target.transform().setPosition(at - rf::Vec3{0, 1.5f, 0});
        w.AIEnemyTarget = target.ref();
        return target;
    }
};

TEST_F(LaserBeam, HitsAtOnceDrawsToTheHitPointAndFadesOut) {
    VexWeapon& w = laser();
    aimAt(w, {0, 1, 10});
    TestFighter& enemy = fighter("Enemy", Kind::EnemyAI, 1, {0, 0, 10});
    start(w);
    // One beam and one hit effect exist per bullet of a shot, numbered from 0, and they are there
    // before the first shot.
    ASSERT_EQ(w.actualBeams.size(), 1u);
    EXPECT_EQ(w.actualBeams[0]->name(), "Test_Beam_0");
    EXPECT_EQ(w.actualLaserHits[0]->name(), "Test_Beam_Hit_0");
    rf::LineRenderer& line = *w.actualBeams[0]->getComponent<rf::LineRenderer>();
    EXPECT_FLOAT_EQ(line.startWidth, 1.0f);  // 0.5 x the weapon's factor 2
    EXPECT_FLOAT_EQ(line.endWidth, 1.0f);

    w.Shoot();
    // The damage comes last, so the team, the hit position and the temperature have already
    // arrived if the hit kills.
    EXPECT_THAT(enemy.heard, testing::ElementsAre("PlayerTeam 0", "BulletPos", "ApplyTempMod 4",
                                                  "ApplyDamage 30"));
    EXPECT_NEAR(enemy.lastFrom.z, 9.5f, 1e-3f);  // the hit point on the near face
    ASSERT_EQ(line.positionCount(), 2);
    // The beam starts at z = 0 and the enemy, centred at z = 10, is met at 9.5, so the material's
    // tile equals the length in metres.
    EXPECT_NEAR(line.properties.getFloat("_Tile"), 9.5f, 1e-3f);
    EXPECT_TRUE(line.enabled());
    EXPECT_TRUE(w.actualLaserHits[0]->activeSelf());
    EXPECT_NEAR(w.actualLaserHits[0]->transform().position().z, 9.5f, 1e-3f);
    EXPECT_EQ(w.ActualBullets, w.Bullets - 1);

    // Fade over the lifetime: red at the muzzle, blue at the far end, alpha scaled too.
    frames(30, 1.0f / 60);
    // 30 frames of 1/60 s make half a second, where the curve stands at 0.5. Colour and alpha are
    // both scaled by it.
    EXPECT_NEAR(line.startColor.r, 0.5f, 0.03f);
    EXPECT_NEAR(line.startColor.a, 0.5f, 0.03f);
    EXPECT_NEAR(line.endColor.b, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(line.endColor.r, 0.0f);
    frames(40, 1.0f / 60);
    // 30 + 40 frames come to about 1.17 s, beyond the curve's end at 1 s, so the beam has switched
    // itself off.
    EXPECT_FALSE(line.enabled());
    EXPECT_FALSE(w.actualBeams[0]->getComponent<VexWeaponLaserBeam>()->isActive);
}

TEST_F(LaserBeam, TileFollowsTheBeamLengthAndANearMissEndsAtTheAimPoint) {
    VexWeapon& w = laser();
    // As a player's weapon it aims at ShootTarget and not at AIEnemyTarget.
    w.AIWeapon = false;
    rf::SceneObject& aim = scene().createObject("PlayerAim");
    aim.transform().setPosition({0, 1, 3});
    w.ShootTarget = aim.ref();
    TestFighter& close = fighter("Destroyable", Kind::Destroyable, 3, {0, 0, 2.5f});
    start(w);
    w.Shoot();
    rf::LineRenderer& line = *w.actualBeams[0]->getComponent<rf::LineRenderer>();
    // The object is centred at z = 2.5 and its near face is at 2, closer than the aim point at 3,
    // so the beam stops there.
    EXPECT_NEAR(line.properties.getFloat("_Tile"), 2.0f, 1e-3f);
    // Unlike the enemy fighter, a destroyable is sent no team message.
    EXPECT_THAT(close.heard, testing::ElementsAre("BulletPos", "ApplyTempMod 4", "ApplyDamage 30"));

    rf::destroy(close.object());
    // The destroyed object has to be out of the way before the next shot.
    frames(2);
    w.Shoot();  // nothing in the way: to the aim point raised by 1.2
    // The beam rises from height 1 to 2.2 over 3 m, which makes its length the square root of 1.44
    // + 9, about 3.23.
    EXPECT_NEAR(line.properties.getFloat("_Tile"), rf::distance({0, 1, 0}, {0, 2.2f, 3}), 1e-3f);
}

TEST_F(LaserBeam, OwnTeamIsShownTheBeamButSentNothing) {
    VexWeapon& w = laser();
    aimAt(w, {0, 1, 6});
    TestFighter& mate = fighter("Player", Kind::Character, 0, {0, 0, 6});
    start(w);
    w.Shoot();
    // The beam still ends on the mate and shows its hit effect, but no message goes out, not even
    // the position or temperature.
    EXPECT_TRUE(mate.heard.empty());
    EXPECT_TRUE(w.actualBeams[0]->getComponent<rf::LineRenderer>()->enabled());
    EXPECT_TRUE(w.actualLaserHits[0]->activeSelf());
}

}  // namespace
}  // namespace toolkit::test
