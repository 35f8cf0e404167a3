/*
 * Fills the global type registry with the player's components, pairing each C++ type with the
 * string given beside it. Physics types go in first, then the touch controls, the controller and
 * the guns, and the shot effects come last through a function of their own.
 */
#include "player/player_types.h"

#include "platform/core/type_registry.h"
#include "platform/physics/physics_registration.h"
#include "player/automatic_gun_script_tarn.h"
#include "player/fixed_touch_field.h"
#include "player/fps_controller_tarn.h"
#include "player/handgun_script_tarn.h"
#include "player/launcher_script_tarn.h"
#include "player/pump_shotgun_script_tarn.h"
#include "player/shoot_button.h"
#include "player/shot_effect_types.h"
#include "player/sniper_script_tarn.h"

void registerPlayerTypes() {
    // The rig and the guns refer to bodies and colliders; registering twice is harmless.
    rf::registerPhysicsTypes();
    rf::TypeRegistry& r = rf::TypeRegistry::global();
    r.add<FixedTouchField>("FixedTouchField");
    r.add<ShootButton>("ShootButton");
    // The C++ type is qualified but the registered name is not, so the string has to be kept in
    // step by hand.
    r.add<FPSControllerTarn::FpsControllerTarn>("FpsControllerTarn");
    r.add<AutomaticGunScriptTarn>("AutomaticGunScriptTarn");
    r.add<HandgunScriptTarn>("HandgunScriptTarn");
    r.add<PumpShotgunScriptTarn>("PumpShotgunScriptTarn");
    r.add<SniperScriptTarn>("SniperScriptTarn");
    r.add<BoltActionSniperScriptTarn>("BoltActionSniperScriptTarn");
    r.add<GrenadeLauncherScriptTarn>("GrenadeLauncherScriptTarn");
    r.add<RocketLauncherScriptTarn>("RocketLauncherScriptTarn");
    registerShotEffectTypes();
}
