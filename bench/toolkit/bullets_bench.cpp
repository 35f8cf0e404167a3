// Toolkit bullets: 1,000 pooled bullets in flight among 200 box colliders, each frame moving
// every bullet and casting its ray ahead, with the weapon refilling every slot a hit or a
// timeout emptied; and the heap allocations of a shot once the pool is warm.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "modes/modes_types.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/tags.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "toolkit/toolkit_types.h"
#include "toolkit/vex_bullet.h"
#include "toolkit/vex_weapon.h"

namespace toolkit {
namespace {

constexpr int kBullets = 1000;
constexpr int kColliders = 200;

// 200 boxes on a 20 x 10 grid 3 m apart, a weapon with a pool of 1,000 slow bullets, and the
// muzzle moved to a random place of the field before each shot.
class Range {
  public:
    Range() {
        registerToolkitTypes();
        registerModesTypes();
        rf::setProjectTags(
            {"Player", "Enemy", "AIPlayer", "Destroyable", "Glass", "Bullets", "MainCamera"});
        rf::random::seed(11);
        rf::Scene& scene = engine_.scene();
        for (int i = 0; i < kColliders; ++i) {
            rf::SceneObject& box = scene.createObject("Box");
            box.transform().setPosition({float(i % 20) * 3, 1, float(i / 20) * 3});
            box.addComponent<rf::BoxCollider>();
        }
        rf::SceneObject& bulletTemplate = engine_.templates().createObject("Bullet");
        bulletTemplate.setTag("Bullets");
        bulletTemplate.setLayer(2);
        auto* body = bulletTemplate.addComponent<rf::Rigidbody>();
        body->useGravity = false;
        body->isKinematic = true;
        auto* sphere = bulletTemplate.addComponent<rf::SphereCollider>();
        sphere->radius = 0.05f;
        sphere->isTrigger = true;
        bulletTemplate.addComponent<VexBullet>();

        rf::SceneObject& gun = scene.createLoadedObject("Gun", nullptr, true);
        muzzle_ = &scene.createLoadedObject("Muzzle", &gun, true);
        rf::SceneObject& aim = scene.createObject("Aim");
        weapon_ = gun.addComponent<VexWeapon>();
        weapon_->WeaponName = "Bench";
        weapon_->Type = VexWeapon::WT::Rifle;
        weapon_->AIWeapon = true;
        weapon_->AIEnemyTarget = aim.ref();
        weapon_->ShootFXPos = muzzle_->ref();
        weapon_->BulletPrefab = bulletTemplate.ref();
        weapon_->Bullets = kBullets;
        weapon_->Clips = -1;
        weapon_->BulletSpeed = 0.03f;
        weapon_->bulletTimeToLive = 1000;
        weapon_->useQuickReload = false;
        scene.activateLoaded({&gun});
        aim_ = &aim;
        engine_.runFrame(1.0f / 60);
        engine_.runFrame(1.0f / 60);
    }
    ~Range() {
        engine_.scene().clearAll();
        engine_.templates().clearAll();
    }

    // One shot from a random place of the field in a random level direction; an empty clip is
    // reloaded at once (`refillByHand`: the clip is topped up without a reload).
    void shoot(bool refillByHand = false) {
        const rf::Vec3 at{rf::random::range(-2.0f, 59.0f), 1, rf::random::range(-2.0f, 29.0f)};
        const rf::Vec2 dir = rf::random::insideUnitCircle();
        muzzle_->transform().setPosition(at);
        aim_->transform().setPosition(at + rf::Vec3{dir.x, -1.5f, dir.y} * 1.0f);
        if (refillByHand && weapon_->ActualBullets <= 1) {
            weapon_->ActualBullets = kBullets;
        }
        if (weapon_->Reloading || weapon_->ActualBullets <= 0) {
            weapon_->PositiveReload();
        }
        weapon_->Shoot();
    }
    // Fires into every slot that is not flying; returns the shots.
    int refill() {
        int shots = 0;
        for (const rf::ObjectRef& slot : weapon_->GameBullets) {
            if (!slot->activeSelf()) {
                // The pool hands out slots in turn: the next one may still be flying, which
                // moves it; either way one more bullet is in the air.
                shoot();
                ++shots;
            }
        }
        return shots;
    }
    int flying() const {
        int n = 0;
        for (const rf::ObjectRef& slot : weapon_->GameBullets) {
            n += slot->activeSelf();
        }
        return n;
    }

    rf::BuiltEngine built_ = rf::buildEngine({.systems = {rf::EngineSystemKind::Physics}});
    rf::Engine& engine_ = built_.engine();
    VexWeapon* weapon_ = nullptr;
    rf::SceneObject* muzzle_ = nullptr;
    rf::SceneObject* aim_ = nullptr;
};

void BM_ThousandPooledBulletsAmongTwoHundredColliders(benchmark::State& state) {
    Range range;
    for (int i = 0; i < 3; ++i) {
        range.refill();
        range.engine_.runFrame(1.0f / 60);
    }
    int64_t frames = 0, shots = 0, inFlight = 0;
    for (auto _ : state) {
        range.engine_.runFrame(1.0f / 60);
        shots += range.refill();
        inFlight += range.flying();
        ++frames;
    }
    state.counters["bullets"] = double(inFlight) / double(frames);
    state.counters["shots/frame"] = double(shots) / double(frames);
    state.counters["colliders"] = kColliders;
}
BENCHMARK(BM_ThousandPooledBulletsAmongTwoHundredColliders)->Unit(benchmark::kMicrosecond);

// Shots only (the clip is topped up by hand); then shots with the weapon's own reloads, to show
// what a reload costs on top.
void BM_ShotFromAWarmPool(benchmark::State& state) {
    Range range;
    const bool reloads = state.range(0) != 0;
    for (int i = 0; i < kBullets * 2; ++i) {
        range.shoot(!reloads);
    }
    const long before = rf::test::allocationCount();
    int64_t shots = 0;
    for (auto _ : state) {
        range.shoot(!reloads);
        ++shots;
    }
    state.counters["allocs/shot"] = double(rf::test::allocationCount() - before) / double(shots);
}
BENCHMARK(BM_ShotFromAWarmPool)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("withReloads")
    ->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace toolkit
