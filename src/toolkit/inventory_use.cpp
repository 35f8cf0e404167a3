// VexTopDownCharInventory: keys, grenade count, the compass, pickups and usable devices in
// reach, use and pickup animations, footsteps and roll sounds.
#include <cmath>
#include "platform/core/json.h"

#include "combat/combat_contract.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_text.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit {

namespace {

// Whether the usable device on `volume` takes a user now. The device type belongs to the level
// pieces; it is found by name so that a volume without one never counts.
bool usableDeviceEnabled(const rf::SceneObject& volume) {
    const rf::TypeInfo* device = rf::TypeRegistry::global().find("VexUsableDevice");
    if (!device) {
        return false;
    }
    // The first component that is a VexUsableDevice, or derives from it, settles the answer; later
    // ones are not looked at.
    for (size_t i = 0; i < volume.componentCount(); ++i) {
        rf::Component* c = volume.componentAt(i);
        if (c && c->type().isA(*device)) {
            // The value starts as JSON null, so a device type with no "IsEnabled" field fails the
            // boolean test below and counts as not enabled.
            nlohmann::json value;
            if (const rf::FieldInfo* field = device->findField("IsEnabled")) {
                field->dump(*c, value);
            }
            return value.is_boolean() && value.get<bool>();
        }
    }
    return false;
}

}  // namespace

void VexTopDownCharInventory::showGrenadeCount() {
    if (!HUDGrenadesCount) {
        return;
    }
    if (auto* text = HUDGrenadesCount->getComponent<rf::UiText>()) {
        text->text = std::to_string(grenadesCount);
    }
}

// useQuickReload is copied from the weapon in hand by InitializeWeapons, so the result depends on
// the last weapon set up. The panel is left as it is unless the panel, marker and zone are all
// assigned.
void VexTopDownCharInventory::hideQuickReloadPanel() {
    if (useQuickReload && quickReloadPanel && quickReloadMarker && quickReloadZone) {
        quickReloadPanel->setActive(false);
    }
}

// The total is capped at maxGrenades: with 3 held, a maximum of 5 and a quantity of 4, the count
// becomes 5 and the other 2 are lost.
void VexTopDownCharInventory::LoadGrenades(int quantity) {
    grenadesCount = std::min(grenadesCount + quantity, maxGrenades);
    showGrenadeCount();
}

// Key types 0 to 3 select the blue, yellow, red and full counters. Another number is logged and
// changes no counter.
void VexTopDownCharInventory::PickupKey(int KeyType) {
    switch (KeyType) {
        case 0:
            ++BlueKeys;
            break;
        case 1:
            ++YellowKeys;
            break;
        case 2:
            ++RedKeys;
            break;
        case 3:
            ++FullKeys;
            break;
        default:
            rf::logWarning("PickupKey: unknown key type " + std::to_string(KeyType));
            break;
    }
}

// An empty target is refused before anything is touched, so a compass already running keeps its
// old target. A second call with a valid target replaces the first.
void VexTopDownCharInventory::ActivateCompass(rf::ObjectRef Target) {
    if (!Target) {
        rf::logWarning("ActivateCompass: no target");
        return;
    }
    rf::logInfo("Compass activated " + Target->name());
    if (Compass) {
        Compass->setActive(true);
    }
    CompassActive = true;
    CompassTarget = Target;
}

void VexTopDownCharInventory::TestAssignTarget() {
    if (rf::SceneObject* target = object().scene().find("PickupExample_RocketLauncher")) {
        ActivateCompass(target->ref());
    }
}

// Both the heading and the distance are taken from the compass object's own position, not from the
// character's.
void VexTopDownCharInventory::updateCompass() {
    if (!CompassActive || isDead || !CompassTarget || !Compass) {
        return;
    }
    const rf::Vec3 target = CompassTarget->transform().position();
    Compass->transform().lookAt(target);
    const float distance = rf::distance(Compass->transform().position(), target);
    if (CompassDistance) {
        CompassDistance->text = std::to_string(rf::roundHalfEven(distance)) + " Mts";
    }
    // Arrival is anything nearer than 2 units. Dropping the target is what stops further updates,
    // through the guard at the top; CompassActive stays true, and ActivateCompass starts the
    // updates again with a new target.
    if (distance < 2) {
        CompassTarget.reset();
    }
}

// The first usable and the first pickup touched are held until they are cleared, so overlapping
// volumes do not take turns. Because the test is repeated while the character stays inside, a
// device that becomes enabled later is still picked up.
void VexTopDownCharInventory::onTriggerStay(rf::Collider& other) {
    rf::SceneObject& volume = other.object();
    if (volume.compareTag(combat::tags::kUsable)) {
        if (!UsableObject && usableDeviceEnabled(volume)) {
            UsableObject = volume.ref();
        }
    } else if (volume.compareTag(combat::tags::kPickup)) {
        if (!PickupObj) {
            PickupObj = volume.ref();
        }
    }
}

// Leaving a volume with either tag empties that slot, whichever object it held. If another such
// volume still overlaps, onTriggerStay fills the slot again.
void VexTopDownCharInventory::onTriggerExit(rf::Collider& other) {
    rf::SceneObject& volume = other.object();
    if (volume.compareTag(combat::tags::kUsable)) {
        UsableObject.reset();
        if (HUDUseHelper) {
            HUDUseHelper->setActive(false);
        }
    } else if (volume.compareTag(combat::tags::kPickup)) {
        PickupObj.reset();
    }
}

void VexTopDownCharInventory::PickupItem() {
    if (!PickupObj) {
        return;
    }
    rf::Vec3 towards = PickupObj->transform().position() - transform().position();
    // Height is dropped so that the character turns on the spot and does not tilt towards an item
    // on the floor.
    towards.y = 0;
    // With the item straight above or below, the flat direction is zero and gives no heading, so
    // the present rotation is kept.
    if (towards.sqrLength() > 0) {
        transform().setRotation(rf::Quat::lookRotation(towards));
    }
    // The item receives the index of the active slot, not a weapon type.
    rf::sendMessage(*PickupObj, combat::messages().pickupObjectNow, ActiveWeapon,
                    rf::SendOptions::RequireReceiver);
}

// Type is passed on as the name of the animator trigger. Movement stays locked and UsingObject
// stays set until StopUse or EndPickup is called, so each use has to end in one of them. Neither
// of the two restores Aiming.
void VexTopDownCharInventory::StartUsingGeneric(std::string_view Type) {
    Aiming = false;
    UsingObject = true;
    if (charController) {
        charController->m_CanMove = false;
    }
    if (charAnimator) {
        charAnimator->setTrigger(Type);
    }
    hideLaserSight();
    EnableArmIK(false);
}

void VexTopDownCharInventory::StopUse() {
    if (charController) {
        charController->m_CanMove = true;
    }
    if (charAnimator) {
        charAnimator->setTrigger("StopUse");
    }
    UsingObject = false;
    EnableArmIK(true);
}

// Releases the same locks as StopUse but sends no "StopUse" trigger to the animator.
void VexTopDownCharInventory::EndPickup() {
    if (charController) {
        charController->m_CanMove = true;
    }
    UsingObject = false;
    EnableArmIK(true);
}

void VexTopDownCharInventory::FootStep() {
    if (Footsteps.empty() || !Audio) {
        return;
    }
    // Steps closer together than FootStepsRate are dropped, which also limits how often
    // actualNoise is refreshed.
    const float now = rf::Time::time();
    if (now < LastFootStepTime + FootStepsRate) {
        return;
    }
    const size_t pick =
        Footsteps.size() == 1
            ? 0
            : static_cast<size_t>(rf::random::range(0, static_cast<int>(Footsteps.size())));
    // Loudness follows the animator's "Speed" value. With Speed 0.8 and a general volume of 0.5
    // the step plays at 0.4 and the noise is 4; aiming halves these to 0.2 and 2. Without an
    // animator both are 0.
    float volume = (charAnimator ? charAnimator->getFloat("Speed") : 0) * GeneralFootStepsVolume;
    if (Aiming) {
        volume *= 0.5f;
    }
    Audio->playOneShot(Footsteps[pick], volume);
    actualNoise = volume * 10;
    LastFootStepTime = now;
}

void VexTopDownCharInventory::RollSound(std::string_view SFX) {
    if (!SFX.empty() && Audio) {
        Audio->playOneShot(rf::AudioClipRef(std::string(SFX)), 1);
    }
}

// Sets the same flag and timer as a hit in damage(), but leaves health alone.
void VexTopDownCharInventory::SpawnTeleportFX() {
    Damaged = true;
    DamagedTimer = 1;
}

void VexTopDownCharInventory::UnparentTransforms(rf::ObjectRef Target) {
    if (Target) {
        Target->setParent(nullptr, true);
    }
}

}  // namespace toolkit
