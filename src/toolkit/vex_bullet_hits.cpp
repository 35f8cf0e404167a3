// What a VexBullet does to what it strikes: single hits by tag, explosions and grenades.
#include "combat/combat_contract.h"
#include "enemies/vex_destroy_timer.h"
#include "mission/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "toolkit/fighter.h"
#include "toolkit/vex_bullet.h"

namespace toolkit {

namespace tags = combat::tags;

namespace {

// DestroyBullet uses this to keep impact decals off fighters. Destroyables are not in the list, so
// they do receive decals.
bool isFighterTag(std::string_view tag) {
    return tag == tags::kEnemy || tag == tags::kPlayer || tag == tags::kAIPlayer;
}

// The fighter behind a tag, when it is on another team than `team`.
const VexFighter* enemyFighter(const rf::SceneObject& object, VexFighter::Kind kind, int team) {
    // Null means either no fighter of that kind or one this team may not hit; callers treat both
    // as nothing to strike.
    const VexFighter* fighter = fighterOf(object, kind);
    return fighter && combat::teamsMayHit(team, fighter->fighterTeam()) ? fighter : nullptr;
}

}  // namespace

void VexBullet::DestroyBullet(rf::Vec3 HitNormal, rf::Vec3 HitPos, rf::ObjectRef /*HitTransform*/,
                              rf::ObjectRef Target, std::string_view HitTag) {
    // Set before any message goes out: delivering a hit runs other objects' code, and onFrame and
    // onCollisionEnter ignore further hits while this is true.
    alreadyDestroyed = true;
    rf::SceneObject* target = Target.get();
    if (RadialDamage) {
        explode(target, HitNormal, HitPos);
    } else {
        singleHit(HitNormal, HitPos, target, HitTag);
    }
    // Has to follow singleHit, which clears UseDefaultImpactFX when it has shown the enemy's own
    // blood.
    if (rf::SceneObject* effect = DefaultImpactFX.get(); effect && UseDefaultImpactFX) {
        rf::instantiate(*effect, HitPos, rf::Quat::lookRotation(HitNormal));
    }
    if (DefaultImpactDecal && !isFighterTag(HitTag)) {
        // Target is resolved again instead of reusing the pointer from above, because the hit may
        // have removed the object. The decal then simply gets no parent.
        spawnDecal(HitPos, HitNormal, Target.get());
    }
    // The parts must leave before end(), or they would be deactivated or destroyed together with
    // the bullet.
    detachParts(false);
    end();
}

void VexBullet::singleHit(rf::Vec3 hitNormal, rf::Vec3 hitPos, rf::SceneObject* target,
                          std::string_view hitTag) {
    if (!target) {
        return;
    }
    combat::Hit hit;
    hit.attackerTeam = team;
    hit.from = transform().position();
    hit.temperature = temperatureMod;
    hit.damage = Damage;
    hit.withEffects = generatesBloodDamage;
    // A destroyable of the own team fails this test and matches no later branch, so it receives
    // nothing, though the bullet still ends on it.
    if (hitTag == tags::kDestroyable &&
        enemyFighter(*target, VexFighter::Kind::Destroyable, team)) {
        hit.sendTeam = false;
        rf::Rigidbody* body = target->getComponent<rf::Rigidbody>();
        combat::deliverHit(*target, hit);
        if (generatesBloodDamage && body) {
            // The negated normal pushes into the surface: normal (0, 0, -1) with HitForce 100
            // gives a force of (0, 0, 100).
            body->addForceAtPosition(hitNormal * -HitForce, hitPos);
        }
    } else if (hitTag == tags::kGlass) {
        rf::destroy(*target);
    } else if (hitTag == tags::kPlayer) {
        // Held as a reference across Score, which may change the scene; the hit is delivered only
        // if the object still exists afterwards.
        const rf::ObjectRef struck = target->ref();
        if (GameManager* run = GameManager::instance.get()) {
            run->Score();
        }
        if (rf::SceneObject* still = struck.get()) {
            combat::deliverHit(*still, hit);
        }
    } else if (hitTag == tags::kAIPlayer || hitTag == tags::kEnemy) {
        const VexFighter* ai = enemyFighter(*target, VexFighter::Kind::EnemyAI, team);
        if (!ai) {
            return;
        }
        // Fetched before delivery, because the hit may remove the fighter that `ai` points to.
        const rf::ObjectRef blood = ai->fighterDamageEffect();
        combat::deliverHit(*target, hit);
        if (generatesBloodDamage && blood) {
            rf::instantiate(*blood, hitPos, rf::Quat::lookRotation(hitNormal));
            // The blood replaces the default effect for this hit; ResetPooling turns the default
            // on again.
            UseDefaultImpactFX = false;
        }
    }
}

void VexBullet::explode(rf::SceneObject* target, rf::Vec3 hitNormal, rf::Vec3 hitPos) {
    if (target) {
        if (rf::Rigidbody* body = target->getComponent<rf::Rigidbody>()) {
            body->addForceAtPosition(hitNormal * -HitForce, hitPos);
        }
    }
    // The bullet's own body and collider are taken out of play before the blast, so that it
    // neither pushes nor finds itself.
    if (rf::Rigidbody* own = getComponent<rf::Rigidbody>()) {
        own->isKinematic = true;
    }
    if (rf::Collider* own = getComponent<rf::Collider>()) {
        own->setEnabled(false);
    }
    blast(false);
    if (VexShakeCamera* camera = playerCamera.get()) {
        camera->ExplosionShake(cameraShakeFactor, cameraShakeDuration);
    }
}

// Sorts the colliders in range by tag and passes on those this blast may hurt. Glass is hit by
// explosions but not by grenades. A player of the own team is reached only by a grenade with
// friendlyFire set, while AI fighters and destroyables of the own team are spared by both kinds.
void VexBullet::blast(bool grenade) {
    rf::Ref<rf::Collider> inBlast[kMaxBlastColliders];
    const int count = rf::Physics::overlapSphere(transform().position(), DamageRadius, inBlast,
                                                 kMaxBlastColliders, rf::kAllLayers);
    for (int i = 0; i < count; ++i) {
        rf::Collider* collider = inBlast[i].get();
        // An earlier hit in this loop may have removed a collider found by the overlap, so each
        // reference is checked on its turn.
        if (!collider) {
            continue;
        }
        const rf::SceneObject& struck = collider->object();
        if (struck.compareTag(tags::kDestroyable) &&
            enemyFighter(struck, VexFighter::Kind::Destroyable, team)) {
            areaHit(*collider, false);
        } else if (!grenade && struck.compareTag(tags::kGlass)) {
            // A destroyable of the own team falls through to this test too: it is not glass.
            areaHit(*collider, false);
        } else if (struck.compareTag(tags::kPlayer)) {
            const VexFighter* character = fighterOf(struck, VexFighter::Kind::Character);
            const bool mayHit = character && (combat::teamsMayHit(team, character->fighterTeam()) ||
                                              (grenade && friendlyFire));
            if (mayHit) {
                areaHit(*collider, true);
            }
        } else if ((struck.compareTag(tags::kAIPlayer) || struck.compareTag(tags::kEnemy)) &&
                   enemyFighter(struck, VexFighter::Kind::EnemyAI, team)) {
            areaHit(*collider, true);
        }
    }
}

// Damage does not fall off with distance: a collider at the rim takes the same amount as one at
// the centre.
void VexBullet::areaHit(rf::Collider& collider, bool sendTeam) {
    if (rf::Rigidbody* body = collider.attachedRigidbody()) {
        // The push reaches three times the damage radius, so with DamageRadius 3 the force radius
        // is 9 and targets at the rim lie well inside it. It comes before delivery, which may
        // remove the body.
        body->addExplosionForce(RadialForce, transform().position(), 3 * DamageRadius);
    }
    combat::Hit hit;
    hit.attackerTeam = team;
    hit.from = transform().position();
    hit.temperature = temperatureMod;
    hit.damage = Damage;
    hit.sendTeam = sendTeam;
    combat::deliverHit(collider.object(), hit);
}

void VexBullet::DestroyGrenade(rf::Vec3 HitNormal, rf::Vec3 HitPos,
                               rf::ObjectRef /*HitTransform*/) {
    rf::Scene& scene = object().scene();
    // Removed immediately rather than at a later point, so that the overlap in blast does not find
    // the grenade's own collider.
    if (rf::Rigidbody* body = getComponent<rf::Rigidbody>()) {
        scene.destroyImmediate(*body);
    }
    if (rf::Collider* collider = getComponent<rf::Collider>()) {
        scene.destroyImmediate(*collider);
    }
    blast(true);
    if (rf::SceneObject* effect = DefaultImpactFX.get(); effect && UseDefaultImpactFX) {
        rf::instantiate(*effect, HitPos + rf::Vec3{0, 0.32f, 0}, rf::Quat::identity());
    }
    if (rf::SceneObject* decal = DefaultImpactDecal.get()) {
        rf::SceneObject& placed =
            rf::instantiate(*decal, HitPos, rf::Quat::lookRotation(HitNormal));
        placed.transform().translate({0, 0, 0.01f}, rf::Space::Self);
    }
    if (VexShakeCamera* camera = playerCamera.get()) {
        camera->ExplosionShake(cameraShakeFactor, cameraShakeDuration);
    }
    // A grenade's parts go to the scene root with new timers, since InitializePooling gives
    // grenades none. The grenade itself is then destroyed whatever usePooling says.
    detachParts(true);
    rf::destroy(object());
}

// DefaultImpactDecal must refer to a live template, as it is dereferenced unchecked; DestroyBullet
// tests it before calling.
void VexBullet::spawnDecal(rf::Vec3 hitPos, rf::Vec3 hitNormal, rf::SceneObject* parent) {
    rf::SceneObject& decal =
        rf::instantiate(*DefaultImpactDecal, hitPos, rf::Quat::lookRotation(hitNormal));
    // The decal's z axis follows the hit normal, so this lifts it 0.01 off the surface and avoids
    // flicker between the two.
    decal.transform().translate({0, 0, 0.01f}, rf::Space::Self);
    // As a child, the decal moves with the struck object. A template is left alone, since later
    // clones of it would carry the decal too.
    if (parent && !parent->isTemplate()) {
        decal.setParent(parent, true);
    }
}

void VexBullet::detachParts(bool toRoot) {
    for (const rf::ObjectRef& partRef : DetachOnDie) {
        rf::SceneObject* part = partRef.get();
        if (!part) {
            continue;
        }
        // Parts of a bullet become its siblings, keeping their world pose, and stay there until
        // ResetPooling takes them back.
        part->setParent(toRoot ? nullptr : object().parent(), true);
        auto* timer = toRoot ? part->addComponent<enemies::VexDestroyTimer>()
                             : part->getComponent<enemies::VexDestroyTimer>();
        if (!timer) {  // a part added after the pool was made
            timer = part->addComponent<enemies::VexDestroyTimer>();
            timer->UseObjectPooling = usePooling;
        }
        timer->DestroyTime = 10;
        // A pooled part keeps its timer between flights, so the count from the last one has to be
        // cleared.
        timer->Timer = 0;
        timer->setEnabled(true);
    }
}

}  // namespace toolkit
