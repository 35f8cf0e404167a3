/*
 * Switches a character's bones between kinematic and physics-driven. InitializeRagdoll gathers the
 * bones and weapon and has to run before the other steps have anything to act on.
 * SetForceToRagdoll activates the ragdoll if needed and then pushes it; from then on onFrame
 * counts the time and freezes the bones once ragdollTimer is reached. All bone changes go through
 * setBoneLoose.
 */
#include "enemies/vex_character_ragdoll.h"

#include "combat/combat_contract.h"
#include "enemies/vex_destroy_timer.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "toolkit/vex_weapon.h"

namespace enemies {
namespace {

// A layer name the project lacks gives a negative number; the object then keeps its current layer
// and a warning is logged.
void setLayerNamed(rf::SceneObject& o, std::string_view layer) {
    const int n = rf::layerFromName(layer);
    if (n >= 0) {
        o.setLayer(n);
    } else {
        rf::logWarningOnce(std::string("the project has no layer \"") + std::string(layer) + "\"");
    }
}

void setColliderEnabled(rf::SceneObject& o, bool enabled) {
    if (rf::Collider* c = o.getComponent<rf::Collider>()) {
        c->setEnabled(enabled);
    }
}

}  // namespace

void VexCharacterRagdoll::onStart() {
    InitializeRagdoll();
    std::vector<rf::ParticleSystem*> systems;
    object().getComponentsInChildren(systems);
    // When no system is found, a list already set in VFXParticles is kept.
    if (!systems.empty()) {
        VFXParticles.assign(systems.begin(), systems.end());
    }
}

void VexCharacterRagdoll::InitializeRagdoll() {
    rf::SceneObject* weapon = nullptr;
    if (toolkit::VexWeapon* w = object().getComponentInChildren<toolkit::VexWeapon>()) {
        weapon = &w->object();
        weaponObject = weapon;
        setLayerNamed(*weapon, combat::layers::kPlayerCharacter);
    }
    std::vector<rf::Rigidbody*> bodies;
    object().getComponentsInChildren(bodies);
    // The list is rebuilt from scratch because this method can run more than once, and bones would
    // otherwise be listed twice.
    ragdollBones.clear();
    for (rf::Rigidbody* body : bodies) {
        rf::SceneObject& bone = body->object();
        // The search includes the character's own object, whose body must not be treated as a
        // bone. The test goes by name, so a child with the same name is left out too.
        if (bone.name() == object().name()) {
            continue;
        }
        ragdollBones.emplace_back(&bone);
        setLayerNamed(bone, combat::layers::kDeadCharacter);
    }
    if (!DeactivateAtStart) {
        return;
    }
    for (const rf::ObjectRef& bone : ragdollBones) {
        if (rf::SceneObject* b = bone.get()) {
            setBoneLoose(*b, false);
        }
    }
    // A stowed weapon must not collide while it is carried. This layer replaces the one set above,
    // which stays in place when DeactivateAtStart is off.
    if (weapon) {
        setColliderEnabled(*weapon, false);
        setLayerNamed(*weapon, combat::layers::kWeapon);
    }
}

// Keeps collider and body in step: a loose bone collides and obeys forces, a held one does
// neither. A bone lacking either component just skips that half.
void VexCharacterRagdoll::setBoneLoose(rf::SceneObject& bone, bool loose) {
    setColliderEnabled(bone, loose);
    if (rf::Rigidbody* body = bone.getComponent<rf::Rigidbody>()) {
        body->isKinematic = !loose;
    }
}

void VexCharacterRagdoll::ActivateRagdoll() {
    active = true;
    // The animator has to stop first, or it would keep posing the bones against the physics.
    if (rf::Animator* animator = getComponent<rf::Animator>()) {
        animator->setEnabled(false);
    }
    for (const rf::ObjectRef& bone : ragdollBones) {
        if (rf::SceneObject* b = bone.get()) {
            setBoneLoose(*b, true);
        }
    }
    if (rf::SceneObject* weapon = weaponObject.get()) {
        // Detached so that the weapon falls by itself instead of following the hand. A body is
        // added only if it has none, so a repeated activation does not stack them.
        weapon->setParent(nullptr);
        if (!weapon->getComponent<rf::Rigidbody>()) {
            weapon->addComponent<rf::Rigidbody>();
        }
        setColliderEnabled(*weapon, true);
    }
}

void VexCharacterRagdoll::SetForceToRagdoll(rf::Vec3 position, rf::Vec3 force,
                                            rf::SceneObject* target) {
    if (!active) {
        ActivateRagdoll();
    }
    rf::SceneObject* part = target;
    if (!part) {
        // Without a given target, the bone nearest to the hit takes the push; on a tie the earlier
        // one wins. If no bone is closer than kNearestBoneStart, the first in the list is used.
        float best = kNearestBoneStart;
        for (const rf::ObjectRef& bone : ragdollBones) {
            rf::SceneObject* b = bone.get();
            if (!b) {
                continue;
            }
            const float d = rf::distance(b->transform().position(), position);
            if (d < best) {
                best = d;
                part = b;
            }
        }
        if (!part && !ragdollBones.empty()) {
            part = ragdollBones.front().get();
        }
    }
    if (rf::Rigidbody* body = part ? part->getComponent<rf::Rigidbody>() : nullptr) {
        // Applied at the hit point and not at the bone's centre, so an off-centre hit also makes
        // it spin.
        body->addForceAtPosition(force, position, rf::PushMode::Impulse);
    }
    if (rf::SceneObject* weapon = weaponObject.get()) {
        if (rf::Rigidbody* body = weapon->getComponent<rf::Rigidbody>()) {
            body->addForceAtPosition(force * kWeaponPushShare, position, rf::PushMode::Impulse);
        }
        // Only the first push starts the weapon's removal timer; later hits do not extend it.
        if (!weapon->getComponent<VexDestroyTimer>()) {
            weapon->addComponent<VexDestroyTimer>()->DestroyTime = kWeaponLifetime;
        }
    }
}

void VexCharacterRagdoll::SetExplosiveForce(rf::Vec3 position) {
    InitializeRagdoll();
    for (const rf::ObjectRef& bone : ragdollBones) {
        rf::SceneObject* b = bone.get();
        if (rf::Rigidbody* body = b ? b->getComponent<rf::Rigidbody>() : nullptr) {
            body->addExplosionForce(kBlastForce, position, kBlastRadius, kBlastLift,
                                    rf::PushMode::Impulse);
        }
    }
    // The effects play even if no bone took the blast.
    for (const rf::Ref<rf::ParticleSystem>& p : VFXParticles) {
        if (rf::ParticleSystem* system = p.get()) {
            system->play();
        }
    }
}

void VexCharacterRagdoll::onFrame() {
    if (!active) {
        return;
    }
    // Only time spent active counts towards ragdollTimer.
    activeRagdollTimer += rf::Time::deltaTime();
    if (activeRagdollTimer >= ragdollTimer) {
        freezeBones();
    }
}

void VexCharacterRagdoll::DeactivateRagdoll() {
    freezeBones();
}

// Resetting the timer gives a later activation its full length. The animator stays disabled, so
// the body keeps the pose it fell into, and the dropped weapon is left alone.
void VexCharacterRagdoll::freezeBones() {
    for (const rf::ObjectRef& bone : ragdollBones) {
        if (rf::SceneObject* b = bone.get()) {
            setBoneLoose(*b, false);
        }
    }
    active = false;
    activeRagdollTimer = 0;
}

}  // namespace enemies
