// VexCharacterRagdoll: turns an animated body into loose physics bones at death and throws them.
// The bones are the rigid bodies under the owner (its own excluded by name); at set-up they go
// on the "DeadCharacter" layer and, with DeactivateAtStart, are frozen (colliders off,
// kinematic) until ActivateRagdoll. A loose ragdoll freezes again after ragdollTimer seconds, so
// settled bodies cost the simulation nothing. The weapon carried under the owner is dropped as a
// body of its own when the ragdoll is pushed, and vanishes a second later.
//
// By name: "SetExplosiveForce" (vector: the blast centre) throws every bone, for gib effects.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/particle_system.h"

namespace enemies {

class VexCharacterRagdoll : public rf::Component {
  public:
    // Explosion impulse of SetExplosiveForce: strength, radius, upward modifier.
    static constexpr float kBlastForce = 20;
    static constexpr float kBlastRadius = 2;
    static constexpr float kBlastLift = 0.25f;
    // The bone search of SetForceToRagdoll starts from this distance.
    static constexpr float kNearestBoneStart = 200;
    // Share of the push the dropped weapon takes, and how long it stays.
    static constexpr float kWeaponPushShare = 0.1f;
    static constexpr float kWeaponLifetime = 1;

    std::vector<rf::ObjectRef> ragdollBones;
    bool DeactivateAtStart = true;
    rf::ObjectRef weaponObject;
    std::vector<rf::Ref<rf::ParticleSystem>> VFXParticles;
    bool active = false;
    float ragdollTimer = 5;  // seconds a ragdoll stays loose
    float activeRagdollTimer = 0;

    void onStart() override;
    void onFrame() override;

    void InitializeRagdoll();
    void ActivateRagdoll();
    void DeactivateRagdoll();
    // Pushes `target` (or the bone nearest to `position`) with an impulse at `position`.
    void SetForceToRagdoll(rf::Vec3 position, rf::Vec3 force, rf::SceneObject* target);
    void SetExplosiveForce(rf::Vec3 position);

    static void describe(rf::TypeBuilder<VexCharacterRagdoll>& t) {
        t.field("ragdollBones", &VexCharacterRagdoll::ragdollBones);
        t.field("DeactivateAtStart", &VexCharacterRagdoll::DeactivateAtStart);
        t.field("weaponObject", &VexCharacterRagdoll::weaponObject);
        t.field("VFXParticles", &VexCharacterRagdoll::VFXParticles);
        t.field("active", &VexCharacterRagdoll::active);
        t.field("ragdollTimer", &VexCharacterRagdoll::ragdollTimer);
        t.field("activeRagdollTimer", &VexCharacterRagdoll::activeRagdollTimer);
        t.op("SetExplosiveForce", &VexCharacterRagdoll::SetExplosiveForce);
        t.op("ActivateRagdoll", &VexCharacterRagdoll::ActivateRagdoll);
        t.op("DeactivateRagdoll", &VexCharacterRagdoll::DeactivateRagdoll);
    }

  private:
    void freezeBones();
    void setBoneLoose(rf::SceneObject& bone, bool loose);
};

}  // namespace enemies
