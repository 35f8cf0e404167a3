// VexBullet: per-frame flight, what a hit delivers to whom, explosions and grenades.
#include <gmock/gmock.h>

#include <cmath>

#include "mission/game_manager.h"
#include "weapon_fixture.h"

namespace toolkit::test {
namespace {

using testing::ElementsAre;
using Kind = VexFighter::Kind;

// Fires single bullets from a template at fighters placed a few units along +z, then checks what
// each fighter heard. The bullets are not pooled, so a spent one is destroyed and its ObjectRef
// turns false.
class BulletBehaviour : public WeaponTest {
  protected:
    // A live bullet at `at` flying along +z.
    VexBullet& fire(VexBullet& t, rf::Vec3 at = {}, float speed = 0.25f) {
        // These values go onto the template before instantiate copies it, so the copy has them
        // from its first frame. A test that needs another team or damage changes the returned copy
        // before it runs the next frame.
        t.BulletSpeed = speed;
        t.Damage = 20;
        t.temperatureMod = -5;
        t.usePooling = false;
        rf::SceneObject& b = rf::instantiate(t.object(), at, rf::Quat::identity());
        return *b.getComponent<VexBullet>();
    }
};

// BulletSpeed is a distance per frame, not per second: ten frames at 0.5 end at z = 5 with each of
// the three frame times.
TEST_F(BulletBehaviour, MovesItsSpeedEveryFrameWhateverTheFrameTime) {
    for (float dt : {1.0f / 120, 1.0f / 60, 1.0f / 20}) {
        VexBullet& b = fire(bulletTemplate(), {}, 0.5f);
        frames(10, dt);
        EXPECT_NEAR(b.transform().position().z, 5.0f, 1e-4f) << dt;
        rf::destroy(b.object());
        // Runs the requested destroy to its end, so the next frame time starts without the old
        // bullet.
        frames(1);
    }
    // Acceleration is per second: -1 from 0.5 falls until it first reaches 0.01 or less.
    VexBullet& slowing = fire(bulletTemplate(), {}, 0.5f);
    slowing.BulletAccel = -1;
    // Long enough that the eight frames of 0.1 s used here cannot end the bullet before its speed
    // is checked.
    slowing.timeToLive = 100;
    frames(5, 0.1f);
    EXPECT_NEAR(slowing.BulletSpeed, 0.0f, 1e-4f);
    // Five frames take the speed from 0.5 through 0.4, 0.3, 0.2 and 0.1 to about 0. Rounding can
    // leave a tiny remainder, so the test keeps the value it finds and expects the speed to stay
    // there, with three more frames moving the bullet by three times that much.
    const float kept = slowing.BulletSpeed;
    const float z = slowing.transform().position().z;
    frames(3, 0.1f);
    EXPECT_FLOAT_EQ(slowing.BulletSpeed, kept);
    EXPECT_NEAR(slowing.transform().position().z, z + 3 * kept, 1e-4f);
}

// A NaN speed would make the position NaN as well, so the bullet has to go instead of moving.
// Three frames run, yet only one warning may be logged.
TEST_F(BulletBehaviour, NonFiniteSpeedEndsTheBulletWithOneWarning) {
    VexBullet& b = fire(bulletTemplate(), {}, std::nanf(""));
    const rf::ObjectRef flying = b.object().ref();
    frames(3);
    EXPECT_FALSE(flying);
    EXPECT_EQ(warnings(), 1);
}

TEST_F(BulletBehaviour, StrikesOnlyFightersOfAnotherTeamInTheDeliveryOrder) {
    // One shot at one fighter. An empty `heard` means the bullet must pass without a message;
    // otherwise the list is compared in order, so a swapped or repeated message fails the case. A
    // Destroyable hears no PlayerTeam, and without blood the last message is ApplyDamageNoVFX.
    struct Case {
        const char* tag;
        Kind kind;
        int bulletTeam, targetTeam;
        bool blood;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"Enemy",
         Kind::EnemyAI,
         0,
         1,
         true,
         {"PlayerTeam 0", "BulletPos", "ApplyTempMod -5", "ApplyDamage 20"}},
        {"Enemy", Kind::EnemyAI, 1, 1, true, {}},
        {"AIPlayer",
         Kind::EnemyAI,
         1,
         0,
         true,
         {"PlayerTeam 1", "BulletPos", "ApplyTempMod -5", "ApplyDamage 20"}},
        {"AIPlayer", Kind::EnemyAI, 0, 0, true, {}},
        {"Enemy",
         Kind::EnemyAI,
         0,
         1,
         false,
         {"PlayerTeam 0", "BulletPos", "ApplyTempMod -5", "ApplyDamageNoVFX 20"}},
        {"Destroyable",
         Kind::Destroyable,
         0,
         3,
         true,
         {"BulletPos", "ApplyTempMod -5", "ApplyDamage 20"}},
        {"Destroyable", Kind::Destroyable, 3, 3, true, {}},
        // A "Player" is struck whatever the teams.
        {"Player",
         Kind::Character,
         1,
         1,
         true,
         {"PlayerTeam 1", "BulletPos", "ApplyTempMod -5", "ApplyDamage 20"}},
    };
    for (const Case& c : cases) {
        TestFighter& target = fighter(c.tag, c.kind, c.targetTeam, {0, 0, 3});
        frames(1);
        VexBullet& t = bulletTemplate();
        t.generatesBloodDamage = c.blood;
        VexBullet& b = fire(t);
        // Set on the copy after it is made but before its first frame, so the team is known when
        // the hit is judged.
        b.team = c.bulletTeam;
        const rf::ObjectRef flying = b.object().ref();
        // Twenty frames at 0.25 cover 5 units, enough to reach the fighter at z = 3 and fly on
        // past it if the bullet does not strike.
        frames(20);
        EXPECT_EQ(target.heard, c.heard) << c.tag << " " << c.bulletTeam << "->" << c.targetTeam;
        if (!c.heard.empty()) {
            EXPECT_LT(target.lastFrom.z, 3.0f);  // the bullet's own position, before the face
            EXPECT_FALSE(flying);                // ended by the hit
        }
        // The next case puts its fighter on the same spot, so this one must be gone first or it
        // would take the shot.
        rf::destroy(target.object());
        frames(1);
    }
}

// A direct hit takes one life from the run whatever the damage is, while the fighter still hears
// the full damage. Life goes 10, 9, 8 over the two direct hits and stays at 8 when the third
// bullet explodes.
TEST_F(BulletBehaviour, HitOnThePlayerCostsALifeFirstAndExplosionsDoNot) {
    rf::SceneObject& runObject = scene().createLoadedObject("Run", nullptr, false);
    GameManager* run = runObject.addComponent<GameManager>();
    GameManager::instance = run;
    run->life = 10;
    TestFighter& player = fighter("Player", Kind::Character, 0, {0, 0, 3});
    frames(1);

    VexBullet& b = fire(bulletTemplate());
    b.team = 1;
    // Far from 1 on purpose of the check: the life must drop by one, not by the damage.
    b.Damage = 55;
    frames(20);
    EXPECT_EQ(run->life, 9);
    EXPECT_EQ(player.lifeAtTeam, 9);  // Score ran before the messages
    EXPECT_THAT(player.heard,
                ElementsAre("PlayerTeam 1", "BulletPos", "ApplyTempMod -5", "ApplyDamage 55"));

    // A ray hit and a collision in the same frame end the bullet once.
    player.heard.clear();
    VexBullet& twice = fire(bulletTemplate());
    twice.team = 1;
    // With this on, the bullet can meet the player by its ray and by a physics collision. Handling
    // both would leave 7 lives and eight messages instead of 8 and four.
    twice.UsePhysicsCollisions = true;
    frames(20);
    EXPECT_EQ(run->life, 8);
    EXPECT_EQ(player.heard.size(), 4u);

    player.heard.clear();
    VexBullet& rocket = bulletTemplate();
    rocket.RadialDamage = true;
    VexBullet& r = fire(rocket);
    r.team = 1;
    frames(20);
    // The explosion still delivers its four messages, but no life is taken for it.
    EXPECT_EQ(run->life, 8);
    EXPECT_THAT(player.heard,
                ElementsAre("PlayerTeam 1", "BulletPos", "ApplyTempMod -5", "ApplyDamage 20"));
}

// The bullet bursts on the fighter straight ahead, and everything else stands around that point:
// one with two colliders, one of the bullet's own team, one 9 units to the side and a crate
// behind.
TEST_F(BulletBehaviour, ExplosionDamagesEachColliderInRangeOnceOfAnotherTeam) {
    TestFighter& struck = fighter("Enemy", Kind::EnemyAI, 1, {0, 0, 3});
    TestFighter& twoColliders = fighter("Enemy", Kind::EnemyAI, 1, {2, 0, 3});
    rf::BoxCollider* second = twoColliders.object().addComponent<rf::BoxCollider>();
    second->center = {0, 3, 0};
    TestFighter& sameTeam = fighter("Enemy", Kind::EnemyAI, 0, {-2, 0, 3});
    TestFighter& outOfRange = fighter("Enemy", Kind::EnemyAI, 1, {9, 0, 3});
    TestFighter& crate = fighter("Destroyable", Kind::Destroyable, 3, {0, 0, 5}, true);
    TestShakeCamera* camera = scene().createObject("PlayerCamera").addComponent<TestShakeCamera>();
    frames(1);

    VexBullet& t = bulletTemplate();
    t.RadialDamage = true;
    t.DamageRadius = 3;
    VexBullet& b = fire(t);
    b.team = 0;
    frames(20);
    // Four messages and no more: the fighter that set off the explosion is not also given a direct
    // hit.
    EXPECT_THAT(struck.heard,
                ElementsAre("PlayerTeam 0", "BulletPos", "ApplyTempMod -5", "ApplyDamage 20"));
    // Damage goes out per collider, not per fighter, so two colliders in range take 2 x 20 = 40.
    EXPECT_EQ(twoColliders.damageTaken(), 40);
    EXPECT_THAT(crate.heard, ElementsAre("BulletPos", "ApplyTempMod -5", "ApplyDamage 20"));
    EXPECT_TRUE(sameTeam.heard.empty());
    EXPECT_TRUE(outOfRange.heard.empty());
    EXPECT_THAT(camera->explosions, ElementsAre(3.0f));
}

TEST_F(BulletBehaviour, GrenadeHurtsTeammatesOnlyWithFriendlyFire) {
    for (bool friendlyFire : {true, false}) {
        // The two stand one unit to either side of the grenade, so only their teams can make their
        // damage differ.
        TestFighter& mate = fighter("Player", Kind::Character, 0, {1, 0, 0});
        TestFighter& foe = fighter("Player", Kind::Character, 1, {-1, 0, 0});
        frames(1);
        VexBullet& t = bulletTemplate();
        t.isGrenade = true;
        t.explodeTimer = 0.5f;
        t.friendlyFire = friendlyFire;
        t.UsePhysicsToTranslate = true;
        VexBullet& g = fire(t, {0, 0.5f, 0});
        g.team = 0;
        const rf::ObjectRef grenade = g.object().ref();
        // Runs past the 0.5 s of explodeTimer, so the grenade has gone off and been destroyed by
        // the time of the checks.
        frames(40);
        EXPECT_EQ(foe.damageTaken(), 20) << friendlyFire;
        EXPECT_EQ(mate.damageTaken(), friendlyFire ? 20 : 0);
        EXPECT_FALSE(grenade);
        rf::destroy(mate.object());
        rf::destroy(foe.object());
        frames(1);
    }
}

// Three lanes, at x = 0, 5 and 10, each get one bullet: a plain wall keeps its decal as a child, a
// glass pane is removed together with its decal, and a fighter takes damage and gets no decal.
TEST_F(BulletBehaviour, DecalsStickToWhatWasStruckAndGlassBreaksWithItsDecal) {
    auto surface = [&](const char* name, const char* tag, float x) -> rf::SceneObject& {
        rf::SceneObject& o = scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition({x, 0, 3});
        o.addComponent<rf::BoxCollider>();
        return o;
    };
    rf::SceneObject& wall = surface("Wall", "Untagged", 0);
    surface("Pane", "Glass", 5);
    TestFighter& enemy = fighter("Enemy", Kind::EnemyAI, 1, {10, 0, 3});
    frames(1);
    VexBullet& t = bulletTemplate();
    // Made among the templates, not in the scene, so the search for "Decal" below finds only
    // copies left by hits.
    rf::SceneObject& decal = engine_.templates().createObject("Decal");
    t.DefaultImpactDecal = decal.ref();
    for (float x : {0.0f, 5.0f, 10.0f}) {
        fire(t, {x, 0.25f, 0});
    }
    frames(20);
    std::vector<rf::SceneObject*> decals;
    for (const auto& o : scene().objects()) {
        // Objects already destroyed may still be listed, so they are skipped and the pane's decal
        // is not counted.
        if (!o->destroyed() && o->name() == "Decal") {
            decals.push_back(o.get());
        }
    }
    ASSERT_EQ(decals.size(), 1u);  // none on the fighter; the pane's went with it
    EXPECT_EQ(decals[0]->parent(), &wall);
    EXPECT_LT(decals[0]->transform().position().z, 2.5f);  // on the face, turned out of it
    EXPECT_EQ(scene().find("Pane"), nullptr);
    EXPECT_EQ(enemy.damageTaken(), 20);
}

// The first shot flies at the player and the second at an enemy 3 units to the side. With
// hitsPlayers off, the player must hear nothing and the run must keep its 10 lives, while the
// enemy takes the damage once.
TEST_F(BulletBehaviour, PhysicsDrivenPlayerBulletDamagesFightersAndPassesThePlayer) {
    rf::SceneObject& runObject = scene().createLoadedObject("Run", nullptr, false);
    GameManager* run = runObject.addComponent<GameManager>();
    GameManager::instance = run;
    run->life = 10;
    TestFighter& self = fighter("Player", Kind::Character, 0, {0, 0, 2});
    TestFighter& enemy = fighter("Enemy", Kind::EnemyAI, 1, {3, 0, 2});
    frames(1);
    for (float x : {0.0f, 3.0f}) {
        rf::SceneObject& t = engine_.templates().createObject("PlayerBullet");
        t.setTag("Bullets");
        // Keeps the shot level, so it reaches the target at the height it was fired from.
        t.addComponent<rf::Rigidbody>()->useGravity = false;
        t.addComponent<rf::SphereCollider>()->radius = 0.05f;
        VexBullet* b = t.addComponent<VexBullet>();
        b->UsePhysicsToTranslate = b->UsePhysicsCollisions = true;
        b->usePooling = false;
        b->hitsPlayers = false;
        b->BulletSpeed = 0;  // moved by the gun's velocity, no push at start
        b->Damage = 25;
        rf::SceneObject& shot = rf::instantiate(t, {x, 1, 0}, rf::Quat::identity());
        // Velocity is per second, unlike BulletSpeed: at 40 the 2 units to the target take 0.05 s.
        shot.getComponent<rf::Rigidbody>()->setVelocity({0, 0, 40});
    }
    frames(20);
    EXPECT_EQ(enemy.damageTaken(), 25);
    EXPECT_TRUE(self.heard.empty());
    EXPECT_EQ(run->life, 10);
}

// A pooled bullet is switched off instead of destroyed, so the weapon can use the slot again.
TEST_F(BulletBehaviour, PooledBulletThatHitsNothingIsHiddenWhenItsTimeRunsOut) {
    VexWeapon& w = weapon(VexWeapon::WT::Rifle);
    w.Bullets = 2;
    w.bulletTimeToLive = 0.5f;
    // Slow enough to stay near the weapon and hit nothing, which leaves the time limit as the only
    // end.
    w.BulletSpeed = 0.01f;
    start(w);
    w.Shoot();
    rf::SceneObject& slot = *w.GameBullets[0];
    // A life of 0.5 s is 30 frames of 1/60 s: after 29 the bullet still shows, and after 31 it
    // must be hidden.
    frames(29);
    EXPECT_TRUE(slot.activeSelf());
    frames(2);
    EXPECT_FALSE(slot.activeSelf());
    EXPECT_FALSE(slot.destroyRequested());
}

}  // namespace
}  // namespace toolkit::test
