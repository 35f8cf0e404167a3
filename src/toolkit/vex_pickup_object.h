// VexPickupObject: something a top-down character collects by using it ("PickupObjectNow").
// It tags its object "Pickup", shows its highlight ring (and, with the player settings, a
// floating name label) while a "Player" stands in its trigger volume, hands its effect to that
// character, reports "TargetPickedUp" and "CollectablePickup" upwards and goes.
//
// A pickup the character cannot use now (health already full, grenades at their limit, the
// current weapon already loaded) is refused: it stays where it is, reports nothing, and can be
// taken later. Keys and weapons are always taken.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"

namespace modes {
class VexPlayerSettings;
}

namespace toolkit {

class VexTopDownCharInventory;

class VexPickupObject : public rf::Component {
  public:
    rf::ObjectRef Player;  // the "Player" object in the volume
    rf::Ref<rf::MeshRenderer> MeshSelector;
    bool ShowSelectorAlways = false;
    rf::Ref<modes::VexPlayerSettings> ColorSetup;
    bool activeColor = false;
    bool showText = false;
    rf::Ref<rf::TextMesh> UseText;  // the floating label: the first text among the children
    std::string itemName = "item";
    std::vector<std::string> weaponNames;  // weapon display names by weapon type

    virtual void SetName() {}
    virtual void Initialize();
    virtual void ChangeColor();
    void PickupObjectNow(int ActiveWeapon);

    void onStart() override;
    void onTriggerStay(rf::Collider& other) override;
    void onTriggerExit(rf::Collider& other) override;

    static void describe(rf::TypeBuilder<VexPickupObject>& t);

  protected:
    // Gives the effect to the collector; false refuses the pickup (it stays).
    virtual bool give(VexTopDownCharInventory& /*collector*/, int /*activeWeapon*/) { return true; }

  private:
    void setUpRing();
    void showLabel(bool shown);
};

}  // namespace toolkit
