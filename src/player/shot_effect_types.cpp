/*
 * Adds the components behind bullets, casings, targets and explosives to the global type registry.
 * registerPlayerTypes calls it as its last step, once the physics types are in place.
 */
#include "player/shot_effect_types.h"

#include "platform/core/type_registry.h"
#include "player/bullet_script.h"
#include "player/casing_script.h"
#include "player/debris_script.h"
#include "player/explosion_script.h"
#include "player/explosive_barrel_script.h"
#include "player/gas_tank_script.h"
#include "player/grenade_script.h"
#include "player/impact_script.h"
#include "player/look_at_camera.h"
#include "player/play_sound_script.h"
#include "player/projectile_script.h"
#include "player/target_enemy.h"
#include "player/target_script.h"

void registerShotEffectTypes() {
    rf::TypeRegistry& registry = rf::TypeRegistry::global();
    // Each name is a literal separate from the class, so renaming a class does not change its
    // registered name. A new shot effect needs its include above and a line here, with a name not
    // used by the other registrations.
    registry.add<BulletScript>("BulletScript");
    registry.add<ImpactScript>("ImpactScript");
    registry.add<CasingScript>("CasingScript");
    registry.add<TargetEnemy>("TargetEnemy");
    registry.add<TargetScript>("TargetScript");
    registry.add<LookAtCamera>("LookAtCamera");
    registry.add<PlaySoundScript>("PlaySoundScript");
    registry.add<ProjectileScript>("ProjectileScript");
    registry.add<GrenadeScript>("GrenadeScript");
    registry.add<ExplosiveBarrelScript>("ExplosiveBarrelScript");
    registry.add<GasTankScript>("GasTankScript");
    registry.add<ExplosionScript>("ExplosionScript");
    registry.add<DebrisScript>("DebrisScript");
}
