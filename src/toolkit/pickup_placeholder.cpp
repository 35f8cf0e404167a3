/*
 * The first living character found in the volume is held as the picker, and a use gives it the
 * contents once before the object is destroyed.
 */
#include "toolkit/pickup_placeholder.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit {

void PickupPlaceholder::onTriggerStay(rf::Collider& other) {
    if (auto* inventory = other.object().getComponent<VexTopDownCharInventory>()) {
        // The first comer keeps its claim until it leaves; another character still inside can then
        // take over.
        if (!picker_ && !inventory->isDead) {
            picker_ = inventory;
        }
    }
}

void PickupPlaceholder::onTriggerExit(rf::Collider& other) {
    if (picker_.get() == other.object().getComponent<VexTopDownCharInventory>()) {
        picker_.reset();
    }
}

void PickupPlaceholder::PickupObjectNow(int /*activeWeapon*/) {
    VexTopDownCharInventory* inventory = picker_.get();
    if (taken || !inventory) {
        return;
    }
    // Set before anything is given, so a repeated call gives nothing more.
    taken = true;
    if (weaponType >= 0) {
        inventory->PickupWeapon(weaponType);
    }
    if (grenades > 0) {
        inventory->LoadGrenades(grenades);
    }
    inventory->PickupObj.reset();
    rf::destroy(object());
}

}  // namespace toolkit
