// CharacterInputs: binds a top-down character's action inputs to its inventory. The character's
// own components read only movement, look, sprint, roll and crouch; this component reads the
// other names of the same per-player input map (the controller's names, so player k reads
// "Reload" + k):
//   "Aim" held, or "FireTrigger" held    the character aims (faces the pointer or right stick)
//   "FireTrigger" held                   the current weapon fires at its own rate
//   "Reload" pressed                     WeaponReload
//   "ChangeWeapon" pressed               ChangeWeapon (the next filled slot)
//   "EquipWeapon" pressed                EquipWeapon, toggling between armed and unarmed
//   "Throw" pressed                      ThrowG while grenades are left
//   "Use" pressed                        PickupItem on a pickup in reach, else use the device in
//                                        reach (StartUsingGeneric("Use"))
// A dead, stopped or busy character (using a device, rolling) does none of these.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace toolkit {

class VexTopDownCharController;
class VexTopDownCharInventory;

class CharacterInputs : public rf::Component {
  public:
    float lastShot = -1000;  // time of the latest shot, s

    void onFrame() override;

    static void describe(rf::TypeBuilder<CharacterInputs>& t) {
        t.field("lastShot", &CharacterInputs::lastShot);
    }

  private:
    void fire(VexTopDownCharInventory& inventory);
};

}  // namespace toolkit
