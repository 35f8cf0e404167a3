/*
 * Drives a pickup from its trigger volume to its removal. The trigger callbacks light the ring,
 * show the label and remember the player inside; PickupObjectNow then uses that stored reference
 * to offer the effect through give, which derived classes override. activeColor is the shared
 * state: it selects both the ring colour and the label's visibility in ChangeColor. Initialize has
 * to run for the label to receive its text and colour, since onStart only finds it.
 */
#include "toolkit/vex_pickup_object.h"

#include "combat/combat_contract.h"
#include "modes/player_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit {

void VexPickupObject::describe(rf::TypeBuilder<VexPickupObject>& t) {
    using P = VexPickupObject;
    t.field("Player", &P::Player).field("MeshSelector", &P::MeshSelector);
    t.field("ShowSelectorAlways", &P::ShowSelectorAlways).field("ColorSetup", &P::ColorSetup);
    t.field("activeColor", &P::activeColor).field("showText", &P::showText);
    t.field("UseText", &P::UseText).field("itemName", &P::itemName);
    t.field("weaponNames", &P::weaponNames);
    // SetName and Initialize are virtual, so a call through these member pointers reaches the
    // derived pickup's override.
    t.op("SetName", &P::SetName).op("Initialize", &P::Initialize);
    t.op("ChangeColor", &P::ChangeColor).op("PickupObjectNow", &P::PickupObjectNow);
}

void VexPickupObject::setUpRing() {
    rf::MeshRenderer* ring = MeshSelector.get();
    if (!ring) {
        return;
    }
    // The setting replaces the object's own ShowSelectorAlways; without settings the field keeps
    // its value and the ring its colour.
    if (const modes::VexPlayerSettings* settings = ColorSetup.get()) {
        ShowSelectorAlways = settings->AlwaysShowPickups;
        ChangeColor();
    }
    ring->setEnabled(ShowSelectorAlways);
}

void VexPickupObject::showLabel(bool shown) {
    if (rf::TextMesh* label = UseText.get()) {
        label->setEnabled(shown);
    }
}

void VexPickupObject::onStart() {
    object().setTag(combat::tags::kPickup);
    setUpRing();
    UseText = object().getComponentInChildren<rf::TextMesh>(true);
}

void VexPickupObject::Initialize() {
    SetName();
    setUpRing();
    const modes::VexPlayerSettings* settings = ColorSetup.get();
    if (!settings) {
        return;
    }
    UseText = object().getComponentInChildren<rf::TextMesh>(true);
    if (!UseText) {
        rf::logInfo("No Text Found");
        return;
    }
    SetName();
    showText = settings->showPickupText;
    UseText->text = itemName;
    UseText->color = settings->PickupTextColor;
    showLabel(false);
}

void VexPickupObject::ChangeColor() {
    const modes::VexPlayerSettings* settings = ColorSetup.get();
    if (!settings) {
        return;
    }
    if (rf::MeshRenderer* ring = MeshSelector.get()) {
        ring->setColor("_TintColor",
                       activeColor ? settings->ActivePickupColor : settings->InactivePickupColor);
    }
    showLabel(activeColor && showText);
}

void VexPickupObject::onTriggerStay(rf::Collider& other) {
    if (!other.object().compareTag(combat::tags::kPlayer)) {
        return;
    }
    // activeColor limits this block to the first call of a stay; later calls only refresh Player.
    // Without a ring the flag is not set here, so the label is not switched on either.
    if (rf::MeshRenderer* ring = MeshSelector.get(); ring && !activeColor) {
        ring->setEnabled(true);
        activeColor = true;
        ChangeColor();
    }
    Player = other.object().ref();
}

void VexPickupObject::onTriggerExit(rf::Collider& other) {
    if (!other.object().compareTag(combat::tags::kPlayer)) {
        return;
    }
    if (rf::MeshRenderer* ring = MeshSelector.get()) {
        ring->setEnabled(false);
        activeColor = false;
        ChangeColor();
    }
    Player.reset();
}

// With no stored player, or one without an inventory, give is skipped and the pickup is still
// reported and destroyed.
void VexPickupObject::PickupObjectNow(int ActiveWeapon) {
    if (rf::SceneObject* player = Player.get()) {
        if (auto* collector = player->getComponent<VexTopDownCharInventory>()) {
            if (!give(*collector, ActiveWeapon)) {
                return;
            }
            // The character keeps no reference to a pickup that is gone.
            collector->PickupObj.reset();
        }
    }
    // Both messages start from this object, so they are sent before it is destroyed.
    rf::sendMessageUpwards(object(), combat::messages().targetPickedUp);
    rf::sendMessageUpwards(object(), combat::messages().collectablePickup);
    rf::destroy(object());
}

}  // namespace toolkit
