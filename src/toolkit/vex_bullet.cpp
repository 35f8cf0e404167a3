/*
 * Moves a projectile frame by frame, looks for what it is about to strike and decides when it
 * ends: by a hit, its lifetime or its fuse. Ray hits and collision contacts both lead to
 * DestroyBullet, and the shared alreadyDestroyed flag lets one hit through per arming. A pooled
 * bullet needs InitializePooling once, while its detachable parts still sit in their designed
 * places, and ResetPooling before each reuse.
 */
#include "toolkit/vex_bullet.h"

#include <cmath>

#include "combat/combat_contract.h"
#include "enemies/vex_destroy_timer.h"
#include "mission/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/trail_renderer.h"
#include "toolkit/fighter.h"

namespace toolkit {

namespace tags = combat::tags;

void VexBullet::onStart() {
    if (UsePhysicsToTranslate && !isGrenade) {
        if (rf::Rigidbody* body = getComponent<rf::Rigidbody>()) {
            body->addForce(rf::Vec3{0, 0, 1} * (BulletSpeed * 10));
        }
    }
    playerCamera = findPlayerCamera(false);
}

void VexBullet::InitializePooling() {
    if (!DetachOnDie.empty() && !isGrenade) {
        DetachablePositions.clear();
        DetachableRotations.clear();
        DetachableScales.clear();
        for (const rf::ObjectRef& partRef : DetachOnDie) {
            rf::SceneObject* part = partRef.get();
            const rf::Transform* t = part ? &part->transform() : nullptr;
            // The three lists grow in step with DetachOnDie, so a missing part still takes a slot
            // with a neutral pose. With {trail, null, smoke} the smoke keeps index 2 in all of
            // them.
            DetachablePositions.push_back(t ? t->localPosition() : rf::Vec3{});
            DetachableRotations.push_back(t ? t->localRotation() : rf::Quat{});
            DetachableScales.push_back(t ? t->localScale() : rf::Vec3::one());
            if (part) {
                auto* timer = part->addComponent<enemies::VexDestroyTimer>();
                timer->UseObjectPooling = true;
                // The timer stays off until detachParts starts it, so the part does not count down
                // while it still belongs to the bullet.
                timer->setEnabled(false);
            }
        }
    }
    OriginalScale = transform().localScale();
}

// Undoes what the last hit changed: singleHit may have cleared UseDefaultImpactFX, and detachParts
// has moved the parts out of the bullet.
void VexBullet::ResetPooling() {
    alreadyDestroyed = false;
    UseDefaultImpactFX = true;
    if (!DetachOnDie.empty() && !isGrenade) {
        // Parts added after InitializePooling have no recorded pose and are passed over: with
        // three parts and two poses, only indices 0 and 1 are restored.
        for (size_t i = 0; i < DetachOnDie.size() && i < DetachablePositions.size(); ++i) {
            rf::SceneObject* part = DetachOnDie[i].get();
            if (!part) {
                continue;
            }
            // The parent comes first because the recorded pose is local; set earlier, it would be
            // relative to the old parent.
            part->setParent(&object(), false);
            part->transform().setLocalPosition(DetachablePositions[i]);
            part->transform().setLocalRotation(DetachableRotations[i]);
            part->transform().setLocalScale(DetachableScales[i]);
            part->setActive(true);
            if (auto* timer = part->getComponent<enemies::VexDestroyTimer>()) {
                // A timer left running would expire the part in the middle of the next flight.
                timer->setEnabled(false);
            }
        }
    }
    if (rf::TrailRenderer* trail = object().getComponentInChildren<rf::TrailRenderer>(true)) {
        trail->clear();
    }
}

void VexBullet::onFrame() {
    const float dt = rf::Time::deltaTime();
    // Checked before the move, since a NaN or infinite speed would spread into the position and
    // the ray below.
    if (!std::isfinite(BulletSpeed) || !std::isfinite(BulletAccel)) {
        rf::logWarning("VexBullet on " + object().name() +
                       ": BulletSpeed or BulletAccel is not a finite number; the bullet ends");
        end();
        return;
    }
    if (!UsePhysicsToTranslate) {
        // A bullet at or below 0.01 no longer changes speed, so braking does not go on into ever
        // faster backward flight. Speed 0.5 with BulletAccel -1 and frames of 0.02 s loses 0.02 a
        // frame and settles near 0 after 25 frames.
        if (BulletSpeed > 0.01f) {
            BulletSpeed += BulletAccel * dt;
        }
        transform().translate(rf::Vec3::forward() * BulletSpeed, rf::Space::Self);
        fwd = transform().forward();
    }
    rf::RaycastHit hit;
    // The ray starts at the position already moved to. At speed 1.5 it looks 3 units ahead and the
    // next move uses 1.5 of them, so successive rays overlap. A zero fwd gives no direction and
    // skips the test.
    if (fwd != rf::Vec3::zero() && BulletSpeed > 0 &&
        rf::Physics::raycast(transform().position(), fwd, hit, 2 * BulletSpeed,
                             combat::layers::kDefaultRayMask) &&
        !alreadyDestroyed) {
        rf::SceneObject* struck = hit.object.get();
        if (struck && !struck->compareTag(tags::kBullets) &&
            !struck->compareTag(tags::kMainCamera) &&
            (hitsPlayers || !struck->compareTag(tags::kPlayer))) {
            DestroyBullet(hit.normal, hit.point, struck->ref(), struck->ref(), struck->tagName());
            // DestroyBullet finishes through end(), so the object is now inactive or due for
            // destruction; going on would run the lifetime code on a finished bullet.
            if (!object().activeInHierarchy() || object().destroyRequested()) {
                return;
            }
        }
    }
    if (!isGrenade) {
        timeToLive -= dt;
        if (timeToLive <= 0) {
            end();
        }
    } else if (explodeTimer > 0) {
        // The fuse is tested before it is reduced, so the explosion comes one frame after it
        // reaches zero.
        explodeTimer -= dt;
    } else {
        DestroyGrenade({0, -1, 0}, transform().position(), object().ref());
    }
}

void VexBullet::onCollisionEnter(const rf::Collision& collision) {
    if (!UsePhysicsCollisions || alreadyDestroyed) {
        return;
    }
    rf::SceneObject* struck = collision.struckObject();
    if (!hitsPlayers && struck && struck->compareTag(tags::kPlayer)) {
        // Leaves alreadyDestroyed unset, so the bullet can still strike something else.
        return;
    }
    // Without contact points, the reversed travel direction and the bullet's own position stand in
    // for them.
    const rf::Vec3 normal = collision.contactCount > 0 ? collision.contacts[0].normal : -fwd;
    const rf::Vec3 point =
        collision.contactCount > 0 ? collision.contacts[0].point : transform().position();
    DestroyBullet(normal, point, struck ? struck->ref() : rf::ObjectRef(),
                  struck ? struck->ref() : rf::ObjectRef(),
                  struck ? std::string_view(struck->tagName()) : std::string_view());
}

void VexBullet::end() {
    if (usePooling) {
        object().setActive(false);
    } else {
        rf::destroy(object());
    }
}

// playerCamera is the one public instance member not registered here; onStart looks it up instead.
void VexBullet::describe(rf::TypeBuilder<VexBullet>& t) {
    using B = VexBullet;
    t.field("isGrenade", &B::isGrenade).field("explodeTimer", &B::explodeTimer);
    t.field("friendlyFire", &B::friendlyFire);
    t.field("UsePhysicsToTranslate", &B::UsePhysicsToTranslate);
    t.field("UsePhysicsCollisions", &B::UsePhysicsCollisions);
    t.field("team", &B::team).field("Damage", &B::Damage).field("HitForce", &B::HitForce);
    t.field("BulletSpeed", &B::BulletSpeed).field("BulletAccel", &B::BulletAccel);
    t.field("temperatureMod", &B::temperatureMod).field("fwd", &B::fwd);
    t.field("RadialDamage", &B::RadialDamage).field("DamageRadius", &B::DamageRadius);
    t.field("RadialForce", &B::RadialForce).field("cameraShakeFactor", &B::cameraShakeFactor);
    t.field("cameraShakeDuration", &B::cameraShakeDuration);
    t.field("generatesBloodDamage", &B::generatesBloodDamage);
    t.field("DefaultImpactFX", &B::DefaultImpactFX);
    t.field("UseDefaultImpactFX", &B::UseDefaultImpactFX);
    t.field("DefaultImpactDecal", &B::DefaultImpactDecal).field("DetachOnDie", &B::DetachOnDie);
    t.field("usePooling", &B::usePooling).field("timeToLive", &B::timeToLive);
    t.field("DetachablePositions", &B::DetachablePositions);
    t.field("DetachableRotations", &B::DetachableRotations);
    t.field("DetachableScales", &B::DetachableScales);
    t.field("OriginalScale", &B::OriginalScale);
    t.field("alreadyDestroyed", &B::alreadyDestroyed);
    t.field("hitsPlayers", &B::hitsPlayers);
    t.op("InitializePooling", &B::InitializePooling).op("ResetPooling", &B::ResetPooling);
}

}  // namespace toolkit
