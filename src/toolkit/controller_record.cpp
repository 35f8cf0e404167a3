// VexTopDownCharController: the character's state in the player record, across levels.
#include "modes/player_info.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit {

// Fills the fields that saving and creating a record share. It dereferences Inventory unchecked,
// so callers must test it first.
void VexTopDownCharController::fillPlayerInfo(modes::VexPlayerInfo& info) const {
    const VexTopDownCharInventory& inventory = *Inventory;
    info.playerNumber = playerNmb;
    info.usingJoystick = JoystickEnabled;
    info.health = inventory.Health;
    info.actualHealth = inventory.ActualHealth;
    info.maxWeaponCount = inventory.playerWeaponLimit;
    // A negative limit counts as no slots. With a limit of 3 and two entries in actualWeaponTypes,
    // the lists get length 3 and the third weapon stays 0.
    const auto slots = static_cast<size_t>(std::max(inventory.playerWeaponLimit, 0));
    info.weapons.assign(slots, 0);
    info.weaponsAmmo.assign(slots, 0);
    info.weaponsClips.assign(slots, 0);
    for (size_t i = 0; i < slots; ++i) {
        if (i < inventory.actualWeaponTypes.size()) {
            info.weapons[i] = inventory.actualWeaponTypes[i];
        }
        inventory.ammunitionOf(static_cast<int>(i), info.weaponsAmmo[i], info.weaponsClips[i]);
    }
}

void VexTopDownCharController::SavePlayerInfo() {
    rf::logInfo("Saving Player Info");
    modes::VexPlayerInfo* info = modes::VexPlayerInfo::player1.get();
    if (!info || !Inventory) {
        return;
    }
    fillPlayerInfo(*info);
    // The name and grenade count are written by this path, on top of the shared fields.
    info->playerName = Inventory->object().name();
    info->grenades = Inventory->grenadesCount;
}

void VexTopDownCharController::CreatePlayerInfo() {
    rf::logInfo("player Info NOT found - Saving Info");
    rf::SceneObject& holder =
        object().scene().createObject("playerInfo_" + std::to_string(playerNmb));
    auto* info = holder.addComponent<modes::VexPlayerInfo>();
    // The holder and its record are created even without an Inventory; the record then keeps its
    // initial values.
    if (info && Inventory) {
        fillPlayerInfo(*info);
    }
}

void VexTopDownCharController::LoadPlayerInfo() {
    rf::logInfo("player Info found - Loading Info");
    const modes::VexPlayerInfo* info = modes::VexPlayerInfo::player1.get();
    // Both the record and the Inventory are needed; if either is missing, the character keeps the
    // values it already has.
    if (!info || !Inventory) {
        return;
    }
    VexTopDownCharInventory& inventory = *Inventory;
    JoystickEnabled = info->usingJoystick;
    inventory.Health = info->health;
    inventory.ActualHealth = info->actualHealth;
    inventory.restoreWeapons(info->weapons);
    inventory.grenadesCount = info->grenades;
}

}  // namespace toolkit
