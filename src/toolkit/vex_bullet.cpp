#include "toolkit/vex_bullet.h"

namespace toolkit {

void VexBullet::onStart() {}
void VexBullet::onFrame() {}
void VexBullet::onCollisionEnter(const rf::Collision&) {}
void VexBullet::InitializePooling() {}
void VexBullet::ResetPooling() {}
void VexBullet::DestroyBullet(rf::Vec3, rf::Vec3, rf::ObjectRef, rf::ObjectRef, std::string_view) {}
void VexBullet::DestroyGrenade(rf::Vec3, rf::Vec3, rf::ObjectRef) {}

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
    t.op("InitializePooling", &B::InitializePooling).op("ResetPooling", &B::ResetPooling);
}

}  // namespace toolkit
