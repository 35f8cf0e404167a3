/*
 * Makes the first VexPlayerInfo the lasting record and removes later ones, and names its fields
 * for the type system.
 */
#include "modes/player_info.h"

#include "platform/core/engine.h"

namespace modes {

void VexPlayerInfo::onCreate() {
    // The comparison with `this` lets the record pass if it is created again itself.
    if (player1 && player1.get() != this) {
        rf::destroy(object());
        return;
    }
    player1 = this;
    // The root is kept, not just this object, so the record survives as part of a larger hierarchy
    // too.
    rf::SceneObject& root = object().root();
    // Outside a live scene the record is still set but not kept across loads.
    if (object().scene().isLive()) {
        object().scene().keepOnLoad(root);
    }
}

void VexPlayerInfo::describe(rf::TypeBuilder<VexPlayerInfo>& t) {
    using P = VexPlayerInfo;
    t.field("playerNumber", &P::playerNumber).field("usingJoystick", &P::usingJoystick);
    t.field("lastPlayerPosition", &P::lastPlayerPosition).field("playerName", &P::playerName);
    t.field("lives", &P::lives).field("health", &P::health);
    t.field("actualHealth", &P::actualHealth).field("maxWeaponCount", &P::maxWeaponCount);
    t.field("weapons", &P::weapons).field("weaponsAmmo", &P::weaponsAmmo);
    t.field("weaponsClips", &P::weaponsClips).field("grenadeType", &P::grenadeType);
    t.field("grenades", &P::grenades).field("loadPrevSettings", &P::loadPrevSettings);
    t.field("lastObjectiveActive", &P::lastObjectiveActive);
}

}  // namespace modes
