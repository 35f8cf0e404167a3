/*
 * Gathers tagged objects that enter a trigger volume into two lists and acts on them through
 * messages. onTriggerEnter and onTriggerExit keep the lists and the damageOn switch, and both call
 * ApplySpeed while the object is listed. While the switch is on, onFrame runs a timer that calls
 * ApplyDamage, which sends one round to both lists and shows a single reused effect object through
 * PlayVFX.
 */
#include "enemies/vex_traps.h"

#include <algorithm>

#include "combat/combat_contract.h"
#include "platform/core/engine.h"
#include "platform/core/message.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace enemies {

void VexTraps::describe(rf::TypeBuilder<VexTraps>& t) {
    using T = VexTraps;
    t.field("TrapType", &T::TrapType).field("isActive", &T::isActive);
    t.field("affectPlayers", &T::affectPlayers).field("affectEnemys", &T::affectEnemys);
    t.field("damageTimer", &T::damageTimer).field("playerGO", &T::playerGO);
    t.field("enemiesGO", &T::enemiesGO).field("damageOn", &T::damageOn);
    t.field("movSpeedFactor", &T::movSpeedFactor).field("damage", &T::damage);
    t.field("damageByNSeconds", &T::damageByNSeconds);
    t.field("useTargetTransform", &T::useTargetTransform);
    t.field("vfxTransform", &T::vfxTransform).field("vfxPosOffset", &T::vfxPosOffset);
    t.field("vfxPrefab", &T::vfxPrefab).field("vfxInstance", &T::vfxInstance);
    t.op("ApplyDamage", &T::ApplyDamage);
}

void VexTraps::onStart() {
    playerGO.clear();
    enemiesGO.clear();
    // With an interval of 1 the timer starts at 0.9. Leaving does not reset it, so a later visit
    // carries on from where it stopped.
    damageTimer = damageByNSeconds - 0.1f;
    if (const rf::SceneObject* prefab = vfxPrefab.get()) {
        rf::SceneObject& clone =
            rf::instantiate(*prefab, transform().position(), rf::Quat::identity());
        // One instance is made in advance and kept inactive until PlayVFX moves it and starts it.
        clone.setActive(false);
        vfxInstance = clone.ref();
    }
}

// Entry and exit both choose their list here, so an object is removed from the list it was added
// to as long as its tag and the affect flags stay the same. Null means this trap ignores the
// object.
std::vector<rf::ObjectRef>* VexTraps::victimsFor(const rf::SceneObject& o) {
    if (affectPlayers && o.compareTag(combat::tags::kPlayer)) {
        return &playerGO;
    }
    if (affectEnemys && o.compareTag(combat::tags::kEnemy)) {
        return &enemiesGO;
    }
    return nullptr;
}

void VexTraps::onTriggerEnter(rf::Collider& other) {
    if (!isActive) {
        return;
    }
    rf::SceneObject& victim = other.object();
    if (std::vector<rf::ObjectRef>* list = victimsFor(victim)) {
        damageOn = true;
        // Listed before ApplySpeed, which reaches only listed objects; otherwise the newcomer
        // would miss the factor.
        list->push_back(victim.ref());
        ApplySpeed(victim, movSpeedFactor);
    }
}

void VexTraps::onTriggerExit(rf::Collider& other) {
    if (!isActive) {
        return;
    }
    rf::SceneObject& victim = other.object();
    if (std::vector<rf::ObjectRef>* list = victimsFor(victim)) {
        damageOn = false;
        // Sent before the erase so that the one leaving still hears 1; after it, that object would
        // keep the trap's factor.
        ApplySpeed(victim, 1);
        const rf::SceneObject* gone = &victim;
        std::erase_if(*list, [gone](const rf::ObjectRef& v) { return v.get() == gone; });
    }
}

void VexTraps::ApplySpeed(rf::SceneObject& /*target*/, float speedFactor) {
    // Tests the trap's own factor, not the argument. The argument is 1 on every exit, so testing
    // that would keep victims from getting their speed back.
    if (movSpeedFactor == 1) {
        return;
    }
    // Everyone inside hears the new factor, not only the one that came or went.
    for (const std::vector<rf::ObjectRef>* list : {&playerGO, &enemiesGO}) {
        for (const rf::ObjectRef& victim : *list) {
            if (rf::SceneObject* o = victim.get()) {
                rf::sendMessage(*o, combat::messages().setNewSpeed, speedFactor);
            }
        }
    }
}

void VexTraps::onFrame() {
    if (!damageOn) {
        return;
    }
    damageTimer += rf::Time::deltaTime();
    if (damageTimer >= damageByNSeconds) {
        damageTimer = 0;
        ApplyDamage();
    }
}

void VexTraps::ApplyDamage() {
    // Copies: a victim's death handling may change the lists.
    const std::vector<rf::ObjectRef> victims = [this] {
        std::vector<rf::ObjectRef> all = playerGO;
        all.insert(all.end(), enemiesGO.begin(), enemiesGO.end());
        return all;
    }();
    for (const rf::ObjectRef& ref : victims) {
        rf::SceneObject* victim = ref.get();
        if (!victim) {
            continue;
        }
        rf::sendMessage(*victim, combat::messages().applyDamage, damage);
        if (vfxInstance) {
            PlayVFX(*victim);
        }
        // The trap switches off at the first victim it reaches, but the loop goes on over the
        // copied list, so the others are hurt too. If no listed object exists any more, it stays
        // armed.
        if (TrapType == Traps::Explosive) {
            if (auto* volume = object().getComponent<rf::Collider>()) {
                volume->setEnabled(false);
            }
            damageOn = false;
            object().setActive(false);
        }
    }
}

void VexTraps::PlayVFX(rf::SceneObject& TargetPos) {
    rf::SceneObject* effect = vfxInstance.get();
    if (!effect) {
        return;
    }
    // Following the victim copies its position only. Otherwise the offset is added along world
    // axes, not turned with vfxTransform. With neither, the effect plays where it last stood, at
    // first the trap's position.
    if (useTargetTransform) {
        effect->transform().setPosition(TargetPos.transform().position());
    } else if (const rf::SceneObject* at = vfxTransform.get()) {
        effect->transform().setPosition(at->transform().position() + vfxPosOffset);
        effect->transform().setRotation(at->transform().rotation());
    }
    effect->setActive(true);
    std::vector<rf::ParticleSystem*> systems;
    effect->getComponentsInChildren(systems);
    for (rf::ParticleSystem* system : systems) {
        system->play();
    }
}

}  // namespace enemies
