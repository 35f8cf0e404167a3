// VexTraps: a trigger volume that hurts what stands in it. An area trap sends "ApplyDamage" to
// every victim each damageByNSeconds while occupied (the first tick 0.1 s after the first
// entry); an explosive trap hurts everyone inside once and switches itself off. Victims inside
// also hear "SetNewSpeed" with movSpeedFactor (and 1 when one leaves) unless it is 1. Any victim
// leaving stops the ticking, even with others still inside.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace enemies {

class VexTraps : public rf::Component {
  public:
    enum class Traps : int32_t { AreaDamage, Explosive };

    Traps TrapType = Traps::AreaDamage;
    bool isActive = true;
    bool affectPlayers = true;
    bool affectEnemys = false;
    float damageTimer = 0;
    std::vector<rf::ObjectRef> playerGO, enemiesGO;
    bool damageOn = false;
    float movSpeedFactor = 1;
    int damage = 10;
    float damageByNSeconds = 1;
    bool useTargetTransform = false;
    rf::ObjectRef vfxTransform;
    rf::Vec3 vfxPosOffset;
    rf::ObjectRef vfxPrefab, vfxInstance;

    void ApplyDamage();
    void PlayVFX(rf::SceneObject& TargetPos);
    void ApplySpeed(rf::SceneObject& target, float speedFactor);

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(rf::Collider& other) override;
    void onTriggerExit(rf::Collider& other) override;

    static void describe(rf::TypeBuilder<VexTraps>& t);

  private:
    std::vector<rf::ObjectRef>* victimsFor(const rf::SceneObject& o);
};

}  // namespace enemies

namespace rf {
template <>
struct EnumNames<enemies::VexTraps::Traps> {
    static constexpr const char* names[] = {"AreaDamage", "Explosive"};
};
}  // namespace rf
