// PickupPlaceholder: a stand-in pickup for test levels. It sits on a trigger volume tagged
// "Pickup" (on the ignore-ray layer); a character in the volume that uses it ("PickupObjectNow")
// gets the weapon of list number `weaponType` (when not negative) and `grenades` grenades, and
// the placeholder's object goes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace toolkit {

class VexTopDownCharInventory;

class PickupPlaceholder : public rf::Component {
  public:
    int weaponType = -1;  // weapon list number; negative: no weapon
    int grenades = 0;
    bool taken = false;

    void PickupObjectNow(int activeWeapon);
    void onTriggerStay(rf::Collider& other) override;
    void onTriggerExit(rf::Collider& other) override;

    static void describe(rf::TypeBuilder<PickupPlaceholder>& t) {
        t.field("weaponType", &PickupPlaceholder::weaponType);
        t.field("grenades", &PickupPlaceholder::grenades).field("taken", &PickupPlaceholder::taken);
        t.op("PickupObjectNow", &PickupPlaceholder::PickupObjectNow);
    }

  private:
    rf::Ref<VexTopDownCharInventory> picker_;
};

}  // namespace toolkit
