// HandgunScriptTarn: the pistol variant of the player's gun (see player_gun.h for what all guns
// share). It fires one shot per tap of the ShootButton, with no rate limit; a tap made while the
// gun cannot fire (reloading, inspecting, running, empty) stays pending and fires as soon as it
// can. Each shot plays "Fire", flashes the muzzle and the light, then the aiming or hip animation
// with its flash and sparks. An empty magazine holds the slide back (animator bool "Out Of Ammo
// Slider" and layer 1 at full weight) until `sliderBackTimer` after the reload began. It has
// iron sights and scopes 2 and 3.
//
// By name: Reload.
#pragma once

#include "platform/core/type_registry.h"
#include "player/player_gun.h"

class HandgunScriptTarn : public player::GunOf<player::GunPrefabs, player::GunSpawnpoints> {
  public:
    float sliderBackTimer = 1.58f;      // seconds the slide stays back after a reload begins
    bool hasStartedSliderBack = false;  // the slide sequence is running

    HandgunScriptTarn();

    static void describe(rf::TypeBuilder<HandgunScriptTarn>& t);
};
