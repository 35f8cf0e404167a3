// A real engine with physics installed, for the toolkit's weapons, bullets and beams. Fighters
// are stand-ins that answer the combat messages and write down what they heard, in order; the
// camera stand-in writes down its shakes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat_contract.h"
#include "modes/modes_types.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/tags.h"
#include "platform/core/time.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "toolkit/fighter.h"
#include "toolkit/toolkit_types.h"
#include "toolkit/vex_bullet.h"
#include "toolkit/vex_weapon.h"

namespace toolkit::test {

// A fighter of any kind that writes down every combat message it receives.
class TestFighter : public VexFighter {
  public:
    Kind kind = Kind::EnemyAI;
    int team = 1;
    bool dead = false;
    rf::ObjectRef damageEffect;
    std::vector<std::string> heard;  // "PlayerTeam 0", "BulletPos", "ApplyDamage 20", ...
    rf::Vec3 lastFrom;
    // Lives of the mission run when "PlayerTeam" arrived (-1: no run).
    int lifeAtTeam = -1;

    Kind fighterKind() const override { return kind; }
    int32_t fighterTeam() const override { return team; }
    bool fighterDead() const override { return dead; }
    rf::ObjectRef fighterDamageEffect() const override { return damageEffect; }

    void PlayerTeam(int t);
    void BulletPos(rf::Vec3 from) {
        lastFrom = from;
        heard.push_back("BulletPos");
    }
    void ApplyTempMod(float t) { heard.push_back("ApplyTempMod " + std::to_string(int(t))); }
    void ApplyDamage(int d) { heard.push_back("ApplyDamage " + std::to_string(d)); }
    void ApplyDamageNoVFX(int d) { heard.push_back("ApplyDamageNoVFX " + std::to_string(d)); }
    int damageTaken() const;

    static void describe(rf::TypeBuilder<TestFighter>& t) {
        t.op("PlayerTeam", &TestFighter::PlayerTeam).op("BulletPos", &TestFighter::BulletPos);
        t.op("ApplyTempMod", &TestFighter::ApplyTempMod);
        t.op("ApplyDamage", &TestFighter::ApplyDamage);
        t.op("ApplyDamageNoVFX", &TestFighter::ApplyDamageNoVFX);
    }
};

// An owner that writes down the weapon's upward and noise messages.
class TestOwner : public rf::Component {
  public:
    std::vector<std::string> heard;
    void MakeNoise(float loudness) {
        heard.push_back("MakeNoise " + std::to_string(int(loudness)));
    }
    void QuickReloadActive(bool on) {
        heard.push_back(on ? "QuickReloadActive" : "QuickReloadOff");
    }
    void EndReload() { heard.push_back("EndReload"); }
    void StartReload() { heard.push_back("StartReload"); }
    static void describe(rf::TypeBuilder<TestOwner>& t) {
        t.op("MakeNoise", &TestOwner::MakeNoise)
            .op("QuickReloadActive", &TestOwner::QuickReloadActive);
        t.op("EndReload", &TestOwner::EndReload).op("StartReload", &TestOwner::StartReload);
    }
};

// The top-down camera's shake, written down.
class TestShakeCamera : public VexShakeCamera {
  public:
    std::vector<float> shakes, explosions;
    void Shake(float factor, float) override { shakes.push_back(factor); }
    void ExplosionShake(float factor, float) override { explosions.push_back(factor); }
    static void describe(rf::TypeBuilder<TestShakeCamera>&) {}
};

// Counts its starts (a pooled bullet must start once in its life).
class StartCounter : public rf::Component {
  public:
    int starts = 0;
    void onStart() override { ++starts; }
    static void describe(rf::TypeBuilder<StartCounter>& t) {
        t.field("starts", &StartCounter::starts);
    }
};

class WeaponTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    WeaponTest();
    ~WeaponTest() override;

    rf::Scene& scene() { return engine_.scene(); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            engine_.runFrame(dt);
        }
    }

    // A bullet template: trigger sphere, rigid body without gravity, VexBullet, tag "Bullets".
    VexBullet& bulletTemplate(const std::string& name = "Bullet");
    // A weapon of an AI owner (the stand) at `at` looking along +z, its muzzle 1 m up; a bullet
    // weapon gets `bullet` (or a new template) unless told otherwise. Nothing of it is created
    // until start(), so that fields set before behave as scene data.
    VexWeapon& weapon(VexWeapon::WT type, rf::Vec3 at = {}, VexBullet* bullet = nullptr,
                      bool withBullet = true);
    // Creates the weapon and runs two frames (its first builds the pools).
    VexWeapon& start(VexWeapon& w);
    // A fighter: a 1 m box collider (on a static or kinematic body) at `at`, with a tag.
    TestFighter& fighter(const std::string& tag, VexFighter::Kind kind, int team, rf::Vec3 at,
                         bool withBody = false);
    int warnings() const;

    rf::BuiltEngine built_ = rf::buildEngine({.systems = {rf::EngineSystemKind::Physics}});
    rf::Engine& engine_ = built_.engine();
    rf::PhysicsSystem& physics_ = *built_.physics();
};

}  // namespace toolkit::test
