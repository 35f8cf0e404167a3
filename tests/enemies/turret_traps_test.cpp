// The turret's choice of target, its cone and its range mesh; the traps' ticks, slowing and
// single blast.
#include <gmock/gmock.h>

#include "enemies/vex_traps.h"
#include "enemies/vex_turret.h"
#include "enemy_fixture.h"

namespace enemies::test {
namespace {

// Checks the turret and the traps by calling their trigger handlers directly and then running
// frames, so who is inside is set by the calls and not by physics overlaps. Turret tests read the
// state and the aim point the turret settles on. Trap tests give each victim a component that
// records the messages it hears, so the order, number and values of the hits can be compared. This
// offset lifts a candidate's feet to the point aimed at, the same height as the weapon slot.
constexpr rf::Vec3 kHead{0, 1.6f, 0};

// What a trap's victim hears.
class Victim : public rf::Component {
  public:
    std::vector<int> damage;
    std::vector<float> speeds;
    void ApplyDamage(int d) { damage.push_back(d); }
    void SetNewSpeed(float f) { speeds.push_back(f); }
    static void describe(rf::TypeBuilder<Victim>& t) {
        t.op("ApplyDamage", &Victim::ApplyDamage).op("SetNewSpeed", &Victim::SetNewSpeed);
    }
};

class Turret : public EnemyTest {
  protected:
    Turret() { rf::TypeRegistry::global().add<Victim>("Victim"); }

    // A turret at the origin facing +z that attacks players, its slot at head height.
    VexTurret& turret() {
        rf::SceneObject& o = scene().createObject("Turret");
        // The fields are set before the first frame, which the builder runs last so that the
        // turret has started before a test acts on it.
        auto* t = o.addComponent<VexTurret>();
        t->attackPlayers = true;
        t->attackEnemies = false;
        rf::SceneObject& slot = scene().createObject("Slot", &o);
        slot.transform().setPosition({0, 1.6f, 0});
        t->weaponSlot = slot.ref();
        // The turret moves this object onto the candidate it chooses, so the tests read the choice
        // from its position.
        t->Target = scene().createObject("Target").ref();
        run(kFrame);
        return *t;
    }
};

TEST_F(Turret, ItAimsAtTheNearestCandidateItSeesInsideItsCone) {
    struct Case {
        const char* what;
        std::vector<rf::Vec3> candidates;
        bool wallInFront;
        bool chasing;
        rf::Vec3 target;
    };
    // The two slanted candidates are both about 7 away, so only the angle tells them apart:
    // atan(3.5 / 6.06) is 30 degrees and atan(4 / 5.7) about 35, against a limit of 60 x 0.54 =
    // 32.4.
    const Case cases[] = {
        {"the nearer of two", {{0, 0, 7}, {1, 0, 4}}, false, true, {1, 0, 4}},
        {"beyond the range", {{0, 0, 12}}, false, false, {}},
        {"30 degrees off: inside 60 x 0.54", {{3.5f, 0, 6.06f}}, false, true, {3.5f, 0, 6.06f}},
        {"35 degrees off: outside", {{4.0f, 0, 5.7f}}, false, false, {}},
        {"behind a wall", {{0, 0, 6}}, true, false, {}},
        // A later candidate outside the cone undoes an earlier choice.
        {"then one behind", {{0, 0, 5}, {0, 0, -5}}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the turret, wall and players of the case before, which could otherwise be seen
        // or block the view.
        scene().clearAll();
        VexTurret& t = turret();
        if (c.wallInFront) {
            // The wall spans x from -2 to 2, y from -1 to 3 and z from 2.75 to 3.25, so it cuts
            // the level line at 1.6 between the slot and the candidate's head.
            wall({0, 1, 3}, {4, 4, 0.5f});
        }
        for (rf::Vec3 at : c.candidates) {
            // Candidates enter in the order of the table, which the last case depends on.
            t.onTriggerEnter(*player(at).getComponent<rf::Collider>());
        }
        run(3 * kFrame);
        EXPECT_EQ(t.actualState == VexTurret::turretState::ChasingTarget, c.chasing);
        // Without a chase the table's target is only a filler, so it is not compared.
        if (c.chasing) {
            EXPECT_EQ(t.Target->transform().position(), c.target);
            EXPECT_EQ(t.actualTargetPos, c.target + kHead);
        }
    }
}

TEST_F(Turret, ItTurnsOnlyAboutItsYawAndLosesTheTargetWhenTheLastCandidateLeaves) {
    VexTurret& t = turret();
    // This place is atan(3 / 6), about 27 degrees, to the right and 6.7 away, inside both the cone
    // and the range.
    rf::SceneObject& soldier = player({3, 0, 6});
    t.onTriggerEnter(*soldier.getComponent<rf::Collider>());
    run(2);
    const rf::Vec3 euler = t.weaponSlot->transform().eulerAngles();
    // Pitch and roll must stay at zero, so only the yaw may follow the soldier.
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    EXPECT_NEAR(euler.z, 0, 1e-3f);
    // The bound is far below the full 27 degrees, so the test fixes the direction of the turn and
    // not its speed.
    EXPECT_GT(euler.y, 5);  // turned towards the soldier on the right
    t.onTriggerExit(*soldier.getComponent<rf::Collider>());
    // No frame runs after the exit, so the handler itself must clear the target and the state.
    EXPECT_FALSE(t.targetsInRange);
    EXPECT_EQ(t.actualState, VexTurret::turretState::Idle);
}

TEST_F(Turret, TheRangeMeshShowsRangeHalfConeAndWhatItAttacks) {
    struct Case {
        bool players, enemies;
        rf::Color tint;
    };
    const rf::Color everything{1, 0, 1, 1}, players{1, 0, 0, 1}, enemiesOnly{0, 0, 1, 1};
    const Case cases[] = {{true, true, everything},
                          {true, false, players},
                          {false, true, enemiesOnly},
                          {false, false, rf::Color::white()}};
    for (const Case& c : cases) {
        scene().clearAll();
        VexTurret& t = turret();
        // These fields change after the turret's first frame, so SetAreaVisuals has to read them
        // when it is called.
        t.attackPlayers = c.players;
        t.attackEnemies = c.enemies;
        t.awarnessDistance = 6;
        t.attackEverythingColor = everything;
        t.attackPlayerColor = players;
        t.attackEnemiesColor = enemiesOnly;
        t.areaMesh = scene().createObject("Area", &t.object()).addComponent<rf::MeshRenderer>();
        t.SetAreaVisuals(true);
        // The scale is the diameter of the range: 2 x 6 = 12.
        EXPECT_EQ(t.areaMesh->transform().localScale(), rf::Vec3::one() * 12.0f);
        // The mesh takes the angle to one side of the centre line, half of the 60 degree cone.
        EXPECT_FLOAT_EQ(t.areaMesh->getFloat("_Angle"), 30);
        EXPECT_EQ(t.areaMesh->getColor("_BaseColor"), c.tint);
    }
}

class Traps : public EnemyTest {
  protected:
    Traps() { rf::TypeRegistry::global().add<Victim>("Victim"); }

    VexTraps& trap(VexTraps::Traps type, float slow = 1) {
        rf::SceneObject& o = scene().createObject("Trap");
        o.addComponent<rf::BoxCollider>()->isTrigger = true;
        auto* t = o.addComponent<VexTraps>();
        t->TrapType = type;
        t->movSpeedFactor = slow;
        // Lets the trap start before any victim enters.
        run(kFrame);
        return *t;
    }
    Victim& victim(const char* tag) {
        rf::SceneObject& o = scene().createObject(tag);
        o.setTag(tag);
        o.addComponent<rf::SphereCollider>();
        return *o.addComponent<Victim>();
    }
    // Needs a victim made by victim(), which adds the collider; the result is dereferenced without
    // a check.
    static rf::Collider& collider(Victim& v) { return *v.object().getComponent<rf::Collider>(); }
};

TEST_F(Traps, AnAreaTrapTicksFirstAfterATenthOfASecondThenEachPeriodUntilOneLeaves) {
    VexTraps& t = trap(VexTraps::Traps::AreaDamage);
    Victim& soldier = victim("Player");
    Victim& enemy = victim("Enemy");  // enemies are spared by default
    t.onTriggerEnter(collider(soldier));
    t.onTriggerEnter(collider(enemy));
    // Time adds up over the runs: nothing at 0.05, the first tick at 0.1 is seen at 0.15, and the
    // second at 1.1 is seen at 1.15.
    run(0.05f);
    EXPECT_TRUE(soldier.damage.empty());
    run(0.1f);
    EXPECT_THAT(soldier.damage, testing::ElementsAre(10));
    run(1.0f);
    EXPECT_THAT(soldier.damage, testing::ElementsAre(10, 10));
    t.onTriggerExit(collider(soldier));
    // Two seconds would hold two more ticks if leaving had not stopped them.
    run(2);
    EXPECT_EQ(soldier.damage.size(), 2u);
    EXPECT_TRUE(enemy.damage.empty());
}

TEST_F(Traps, ASlowingTrapTellsEveryoneInsideTheFactorAndOneOnLeaving) {
    VexTraps& t = trap(VexTraps::Traps::AreaDamage, 0.4f);
    Victim& first = victim("Player");
    Victim& second = victim("Player");
    t.onTriggerEnter(collider(first));
    t.onTriggerEnter(collider(second));
    t.onTriggerExit(collider(second));
    // The first entry tells the first victim 0.4, the second entry tells both 0.4, and the exit
    // tells both 1. No frame runs, so the messages go out inside the trigger calls.
    EXPECT_THAT(first.speeds, testing::ElementsAre(0.4f, 0.4f, 1.0f));
    EXPECT_THAT(second.speeds, testing::ElementsAre(0.4f, 1.0f));
    EXPECT_FALSE(t.damageOn);  // any leaving stops the ticks
}

TEST_F(Traps, AnExplosiveTrapHurtsEveryoneInsideOnceAndSwitchesOff) {
    VexTraps& t = trap(VexTraps::Traps::Explosive);
    // Enemies are spared unless this is on, and the blast has to reach both victims.
    t.affectEnemys = true;
    Victim& soldier = victim("Player");
    Victim& enemy = victim("Enemy");
    t.onTriggerEnter(collider(soldier));
    t.onTriggerEnter(collider(enemy));
    // Covers the same tenth of a second before the first damage as in the area trap.
    run(0.2f);
    EXPECT_THAT(soldier.damage, testing::ElementsAre(10));
    EXPECT_THAT(enemy.damage, testing::ElementsAre(10));
    EXPECT_FALSE(t.object().activeSelf());
    EXPECT_FALSE(t.object().getComponent<rf::Collider>()->enabled());
    // The trap is inactive by now, so more time must not add a second hit.
    run(2);
    EXPECT_EQ(soldier.damage.size(), 1u);
}

}  // namespace
}  // namespace enemies::test
