// VexDestroyableActor: a crate, barrel or pod that takes damage, burns or freezes and, once its
// health is gone, explodes: it reports "ActorDestroyed" upwards, leaves its DestroyFX, removes
// itself and sends "ApplyDamage" (Damage) to every collider tagged "Player", "Enemy" or
// "Destroyable" within DamageRadius. Actors destroyed by that blast go off in the same frame.
//
// Chains run without recursion: a blast that destroys another actor only queues its explosion,
// and the first explosion of the chain works the queue off, so a long row of barrels never
// deepens the call stack and each actor explodes exactly once (Destroyed guards every path).
//
// Temperature and passive damage lower `Health` (the starting value), not ActualHealth, so the
// health bar (which only "ApplyDamage" updates) shows a larger share after a burn.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/mesh_renderer.h"
#include "toolkit/fighter.h"

namespace enemies {

class VexDestroyableActor : public toolkit::VexFighter {
  public:
    int32_t Health = 100;
    bool Destroyable = true;
    int32_t ActualHealth = 0;
    bool Destroyed = false;
    bool useTemperature = true;
    float temperature = 1;
    float temperatureThreshold = 2;
    int32_t temperatureDamage = 5;
    float onFireSpeedFactor = 0.5f;
    float tempTimer = 0;
    float shakeFactor = 3;
    float shakeDuration = 1;
    rf::ObjectRef DestroyFX;
    rf::Vec3 DestroyFXOffset;
    rf::Ref<toolkit::VexShakeCamera> playerCamera;  // the top-down camera, found at creation
    rf::ObjectRef frozenVFX;
    rf::ObjectRef actualFrozenVFX;
    rf::ObjectRef burningVFX;
    rf::ObjectRef actualBurningVFX;
    bool RadialDamage = true;
    float DamageRadius = 2;
    int32_t Damage = 50;
    bool Damaged = false;
    float DamagedTimer = 0;
    int32_t team = 3;
    bool ShowHealthBar = false;
    rf::ObjectRef HealthBar;
    rf::Color HealthBarColor = rf::Color::white();
    rf::ObjectRef HealthBarParent;

    Kind fighterKind() const override { return Kind::Destroyable; }
    int32_t fighterTeam() const override { return team; }

    void onStart() override;
    void onFrame() override;

    void ApplyDamage(int damage);
    void ApplyTempMod(float temperatureMod);
    void ApplyDamagePassive(int damage);
    virtual void applyTemperatureDamage();
    void ApplyTemperature();
    void DestroyActor();
    void ActivateHealthBar(bool active);

    static void describe(rf::TypeBuilder<VexDestroyableActor>& t);

  private:
    void explode();
    void setMaterialFloat(const char* property, float value);
};

}  // namespace enemies
