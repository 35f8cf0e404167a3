// BulletScript: what a player's bullet does when it strikes something. The gun clones the bullet
// template and gives its rigid body a speed; this component then
//   - removes the bullet `destroyAfter` seconds after its start if it hit nothing;
//   - on every contact: removes it at the end of the frame (`destroyOnImpact`) or after a random
//     delay in [minDestroyTime, maxDestroyTime]; on the player's own body logs "Collides with
//     player" and stops all further contacts between that collider and the bullet's; and by the
//     tag of the struck object (the object of the struck collider's rigid body, or of the
//     collider itself when it has none):
//       "Blood", "Metal", "Dirt", "Concrete": clones a random template of that surface's list at
//           the bullet, its forward axis along the contact normal, and removes the bullet;
//       "Target": marks the TargetEnemy hit, clones a random blood impact with the bullet's
//           rotation, and removes the bullet;
//       "ExplosiveBarrel": sets `explode` of its ExplosiveBarrelScript and removes the bullet;
//       "GasTank": sets `isHit` of its GasTankScript and removes the bullet;
//       anything else: nothing more.
// An empty list leaves no impact, and a tagged object without its component is not marked: the
// bullet is removed all the same. The bullet deals no damage (a toolkit bullet component beside
// it does). Needs a rigid body with swept collision and a collider on the same object.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"

class BulletScript : public rf::Component {
  public:
    // No defaults: the bullet template sets every value.
    float destroyAfter = 0;        // seconds a bullet that hits nothing lives
    bool destroyOnImpact = false;  // removed at the end of the frame of its first contact
    float minDestroyTime = 0;      // seconds, shortest delay after a contact (without the above)
    float maxDestroyTime = 0;      // seconds, longest delay after a contact
    std::vector<rf::ObjectRef> bloodImpactPrefabs;     // templates for "Blood" and "Target"
    std::vector<rf::ObjectRef> metalImpactPrefabs;     // templates for "Metal"
    std::vector<rf::ObjectRef> dirtImpactPrefabs;      // templates for "Dirt"
    std::vector<rf::ObjectRef> concreteImpactPrefabs;  // templates for "Concrete"

    void onStart() override;
    void onCollisionEnter(const rf::Collision& collision) override;

    static void describe(rf::TypeBuilder<BulletScript>& t) {
        t.field("destroyAfter", &BulletScript::destroyAfter);
        t.field("destroyOnImpact", &BulletScript::destroyOnImpact);
        t.field("minDestroyTime", &BulletScript::minDestroyTime);
        t.field("maxDestroyTime", &BulletScript::maxDestroyTime);
        t.field("bloodImpactPrefabs", &BulletScript::bloodImpactPrefabs);
        t.field("metalImpactPrefabs", &BulletScript::metalImpactPrefabs);
        t.field("dirtImpactPrefabs", &BulletScript::dirtImpactPrefabs);
        t.field("concreteImpactPrefabs", &BulletScript::concreteImpactPrefabs);
    }

  private:
    rf::Task destroyAfterSeconds(float seconds);
    // On the player's own body: logs it and stops further contacts between the two colliders.
    void passThroughPlayer(const rf::Collision& collision);
    // The impact list of a surface tag, or nullptr for a struck object of another tag.
    const std::vector<rf::ObjectRef>* surfaceImpacts(const rf::SceneObject& struck) const;
    // What the struck object's tag calls for; the bullet is removed unless the tag is none of
    // the surfaces, targets and props.
    void strike(rf::SceneObject& struck, rf::Vec3 normal);
    // Clones a random entry of `prefabs` at the bullet with `rotation`; nothing for an empty list.
    void spawnImpact(const std::vector<rf::ObjectRef>& prefabs, rf::Quat rotation);
};
