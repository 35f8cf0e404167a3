/*
 * Defines a gun with four scopes, iron sights and a trigger that fires while held. The constructor
 * and describe() share one constant, so behaviour and described fields agree.
 */
#include "player/automatic_gun_script_tarn.h"

#include "player/gun_fields.h"

namespace {

constexpr int kScopes[] = {1, 2, 3, 4};

constexpr player::GunDescription kAutomaticGun{
    .sights = {.scopes = kScopes, .ironSights = true},
    .trigger = {.kind = player::TriggerKind::ButtonHeld},
    .muzzle = {.spelling = player::MuzzleSpelling::Lowercase},
};

}  // namespace

AutomaticGunScriptTarn::AutomaticGunScriptTarn() : GunOf(kAutomaticGun) {}

void AutomaticGunScriptTarn::describe(rf::TypeBuilder<AutomaticGunScriptTarn>& t) {
    player::describeGun(t, kAutomaticGun);
}
