/*
 * Polls one player's action buttons each frame and turns them into calls on the inventory of the
 * same object. The controller supplies the input names and the flags that block input, the
 * inventory holds the weapon and aiming state. A held trigger ends in fire, which applies the
 * weapon's own conditions and keeps the time of the last shot.
 */
#include "toolkit/character_inputs.h"

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"
#include "toolkit/vex_weapon.h"

namespace toolkit {

namespace {

// Indices into the input map of the names read here.
enum ActionInput : int {
    kFireTrigger = 4,
    kReload = 5,
    kEquipWeapon = 6,
    kAim = 8,
    kUse = 11,
    kChangeWeapon = 13,
    kThrow = 14,
};

}  // namespace

void CharacterInputs::onFrame() {
    auto* inventory = object().getComponent<VexTopDownCharInventory>();
    const auto* controller = object().getComponent<VexTopDownCharController>();
    if (!inventory || !controller || inventory->isDead || controller->m_isDead ||
        !controller->m_CanMove || inventory->UsingObject) {
        return;
    }
    auto held = [controller](int input) {
        return rf::Input::getButton(controller->inputName(input));
    };
    auto pressed = [controller](int input) {
        return rf::Input::getButtonDown(controller->inputName(input));
    };
    const bool firing = held(kFireTrigger);
    // With alwaysAim set, Aiming and the animator flag are left untouched here; otherwise a held
    // trigger counts as aiming too.
    if (!inventory->alwaysAim) {
        inventory->Aiming = firing || held(kAim);
        if (inventory->charAnimator) {
            inventory->charAnimator->setBool("Aiming", inventory->Aiming);
        }
    }
    if (pressed(kUse)) {
        if (inventory->PickupObj) {
            inventory->PickupItem();
        } else if (inventory->UsableObject) {
            inventory->StartUsingGeneric("Use");
        }
    }
    // A roll blocks the weapon actions below; aiming and use have already been handled.
    if (controller->Rolling) {
        return;
    }
    if (pressed(kChangeWeapon)) {
        inventory->ChangeWeapon();
    }
    if (pressed(kEquipWeapon)) {
        inventory->Armed = !inventory->Armed;
        inventory->EquipWeapon(inventory->Armed);
    }
    if (pressed(kReload)) {
        inventory->WeaponReload();
    }
    if (pressed(kThrow) && inventory->grenadesCount > 0) {
        inventory->ThrowG();
    }
    if (firing) {
        fire(*inventory);
    }
}

void CharacterInputs::fire(VexTopDownCharInventory& inventory) {
    rf::SceneObject* weaponObject = inventory.currentWeapon();
    VexWeapon* weapon = inventory.currentVexWeapon();
    const float now = rf::Time::time();
    // FireRateTimer is the shortest gap between shots: with lastShot at 10 and a timer of 0.2, a
    // held trigger fires again from 10.2 on.
    if (!weapon || !weaponObject->activeInHierarchy() || !inventory.CanShoot || weapon->Reloading ||
        now < lastShot + inventory.FireRateTimer) {
        return;
    }
    lastShot = now;
    weapon->Shoot();
}

}  // namespace toolkit
