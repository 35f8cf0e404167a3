// VexBullet: the projectile toolkit weapons launch and the grenade the top-down character
// throws. It flies straight ahead `BulletSpeed` units every frame (per frame, not per second:
// the frame rate sets the speed of fire), tests the way ahead with a ray of twice that length
// and turns what it strikes into combat messages on the struck object: "PlayerTeam" (fighters
// only), "BulletPos" (the bullet's own position), "ApplyTempMod", then "ApplyDamage" or
// "ApplyDamageNoVFX". Fighters of the bullet's own team are not struck. On an object tagged
// "Player" it first calls the mission run's Score, whatever the team.
//
// A `RadialDamage` bullet explodes instead: every collider within `DamageRadius` (one entry per
// collider, as the overlap returns them) of another team is pushed and sent the messages. A
// grenade (`isGrenade`, thrown and moved by physics) explodes when its fuse runs out.
//
// Pooled bullets are inactive children of their weapon's container: the weapon re-arms one
// (ResetPooling, which also clears its trail) and activates it; a hit or the end of
// `timeToLive` deactivates it again. Start runs once in a bullet's life, not on reuse.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace toolkit {

class VexShakeCamera;

class VexBullet : public rf::Component {
  public:
    bool isGrenade = false;
    float explodeTimer = 5.0f;           // grenade fuse, seconds
    bool friendlyFire = true;            // a grenade also hurts characters of its own team
    bool UsePhysicsToTranslate = false;  // moved by the physics engine, not per frame
    bool UsePhysicsCollisions = false;   // collision contacts end the bullet
    int team = 0;
    int Damage = 0;
    float HitForce = 100;      // push given to a struck rigid body
    float BulletSpeed = 1.0f;  // units per frame
    float BulletAccel = 0;     // units per frame gained per second
    float temperatureMod = 0;
    rf::Vec3 fwd;               // travel direction, world space
    bool RadialDamage = false;  // a hit explodes
    float DamageRadius = 3.0f;  // metres
    float RadialForce = 600;
    float cameraShakeFactor = 3.0f;
    float cameraShakeDuration = 0.5f;  // seconds
    bool generatesBloodDamage = true;
    rf::ObjectRef DefaultImpactFX;           // impact effect template
    bool UseDefaultImpactFX = true;          // cleared when an enemy's own blood was shown
    rf::ObjectRef DefaultImpactDecal;        // decal template
    std::vector<rf::ObjectRef> DetachOnDie;  // child parts left behind (trails, smoke)
    bool usePooling = true;
    float timeToLive = 3.0f;  // seconds left
    std::vector<rf::Vec3> DetachablePositions;
    std::vector<rf::Quat> DetachableRotations;
    std::vector<rf::Vec3> DetachableScales;
    rf::Vec3 OriginalScale = rf::Vec3::one();
    bool alreadyDestroyed = false;         // a hit was handled; more are ignored until re-armed
    rf::Ref<VexShakeCamera> playerCamera;  // found at start
    // False for the first-person player's own bullets: they pass objects tagged "Player", so
    // that a shot grazing the shooter's own body never costs a life.
    bool hitsPlayers = true;

    // Upper bound of colliders one explosion treats.
    static constexpr int kMaxBlastColliders = 128;

    void InitializePooling();
    void ResetPooling();
    void DestroyBullet(rf::Vec3 HitNormal, rf::Vec3 HitPos, rf::ObjectRef HitTransform,
                       rf::ObjectRef Target, std::string_view HitTag);
    void DestroyGrenade(rf::Vec3 HitNormal, rf::Vec3 HitPos, rf::ObjectRef HitTransform);

    void onStart() override;
    void onFrame() override;
    void onCollisionEnter(const rf::Collision& collision) override;

    static void describe(rf::TypeBuilder<VexBullet>& t);

  private:
    void singleHit(rf::Vec3 hitNormal, rf::Vec3 hitPos, rf::SceneObject* target,
                   std::string_view hitTag);
    void explode(rf::SceneObject* target, rf::Vec3 hitNormal, rf::Vec3 hitPos);
    // Every collider within DamageRadius, by the explosion's rules or the grenade's.
    void blast(bool grenade);
    void areaHit(rf::Collider& collider, bool sendTeam);
    void spawnDecal(rf::Vec3 hitPos, rf::Vec3 hitNormal, rf::SceneObject* parent);
    void detachParts(bool toRoot);
    void end();
};

}  // namespace toolkit
