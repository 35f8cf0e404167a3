/*
 * Runs a timed use of a device. onTriggerStay shows the hint and, if no target is set, takes the
 * player as one; Use checks the key and starts the count; onFrame fills the bar and calls ResetUse
 * when the delay is over. ResetUse and CancelUse both finish in endUse. User must be filled in
 * before Use is called, since the key and the stop message both go through it.
 */
#include "modes/vex_usable_device.h"

#include "combat/combat_contract.h"
#include "platform/core/message.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_image.h"
#include "toolkit/top_down_char_inventory.h"

namespace modes {

namespace {

// Returns a reference so that takeKey can spend a key in place. None would fall through to the red
// count, so callers deal with None first.
int& keysOfColour(toolkit::VexTopDownCharInventory& inventory, VexUsableDevice::Key key) {
    switch (key) {
        case VexUsableDevice::Key::Blue:
            return inventory.BlueKeys;
        case VexUsableDevice::Key::Yellow:
            return inventory.YellowKeys;
        default:
            return inventory.RedKeys;
    }
}

rf::Color keyColour(VexUsableDevice::Key key) {
    switch (key) {
        case VexUsableDevice::Key::Blue:
            return rf::Color::blue();
        case VexUsableDevice::Key::Yellow:
            return rf::Color::yellow();
        default:
            return rf::Color::red();
    }
}

}  // namespace

void VexUsableDevice::describe(rf::TypeBuilder<VexUsableDevice>& t) {
    using U = VexUsableDevice;
    t.field("IsEnabled", &U::IsEnabled).field("AffectedTarget", &U::AffectedTarget);
    t.field("MessageToSend", &U::MessageToSend).field("UseDelay", &U::UseDelay);
    t.field("InUse", &U::InUse).field("InUseTimer", &U::InUseTimer).field("User", &U::User);
    t.field("KeyType", &U::KeyType).field("MeshSelector", &U::MeshSelector);
    t.field("UseBar", &U::UseBar).field("UseBaseColor", &U::UseBaseColor);
    t.field("UseBarParent", &U::UseBarParent).field("UseText", &U::UseText);
    t.op("Use", &U::Use).op("CancelUse", &U::CancelUse).op("ResetUse", &U::ResetUse);
}

void VexUsableDevice::onStart() {
    if (rf::SceneObject* selector = MeshSelector.get()) {
        selector->setActive(false);
        UseText = selector->getComponentInChildren<rf::TextMesh>(true);
    }
    if (rf::SceneObject* bar = UseBar.get()) {
        if (auto* image = bar->getComponent<rf::UiImage>()) {
            image->color = UseBaseColor;
        } else if (auto* mesh = bar->getComponent<rf::MeshRenderer>()) {
            mesh->color = UseBaseColor;
        }
        // The parent is what showBar toggles, so anything else below it appears and vanishes with
        // the bar.
        if (rf::SceneObject* parent = bar->parent()) {
            UseBarParent = parent->ref();
        }
        showBar(false);
    }
    // Sends the colour as its enum number: Blue 1, Yellow 2, Red 3. This reaches only a target set
    // before the start, as a player becomes the target later, in onTriggerStay.
    if (KeyType != Key::None && AffectedTarget) {
        rf::sendMessage(*AffectedTarget, combat::messages().setKeyColors,
                        static_cast<int>(KeyType));
    }
}

void VexUsableDevice::showBar(bool shown) {
    if (rf::SceneObject* parent = UseBarParent.get()) {
        parent->setActive(shown);
    }
}

void VexUsableDevice::scaleBar(rf::Vec3 scale) {
    if (rf::SceneObject* bar = UseBar.get()) {
        bar->transform().setLocalScale(scale);
    }
}

void VexUsableDevice::onTriggerStay(rf::Collider& other) {
    rf::SceneObject& player = other.object();
    // A device without a MeshSelector stops here too, so it never takes a player as its target.
    if (!player.compareTag(combat::tags::kPlayer) || !MeshSelector || !IsEnabled) {
        return;
    }
    MeshSelector->setActive(true);
    // A target already set is kept, so a second player inside doesn't replace the first.
    if (!AffectedTarget) {
        AffectedTarget = player.ref();
    }
    rf::TextMesh* hint = UseText.get();
    auto* inventory = player.getComponent<toolkit::VexTopDownCharInventory>();
    // A device that needs no key keeps the hint text it already has.
    if (!hint || KeyType == Key::None || !inventory) {
        return;
    }
    // The same test as in takeKey, but nothing is spent: 0 blue keys and 1 full key still read
    // "Use".
    if (keysOfColour(*inventory, KeyType) < 1 && inventory->FullKeys < 1) {
        hint->text =
            std::string("Need ") + rf::EnumNames<Key>::names[static_cast<size_t>(KeyType)] + " Key";
        hint->color = keyColour(KeyType);
    } else {
        hint->text = "Use";
        hint->color = rf::Color::white();
    }
}

void VexUsableDevice::onTriggerExit(rf::Collider& other) {
    rf::SceneObject& player = other.object();
    if (!player.compareTag(combat::tags::kPlayer)) {
        return;
    }
    if (rf::SceneObject* selector = MeshSelector.get()) {
        selector->setActive(false);
    }
    // Lets go of the target only if it is the player now leaving; a separately assigned target
    // stays.
    if (AffectedTarget.get() == &player) {
        AffectedTarget.reset();
    }
}

bool VexUsableDevice::takeKey() {
    rf::SceneObject* user = User.get();
    auto* inventory = user ? user->getComponent<toolkit::VexTopDownCharInventory>() : nullptr;
    if (!inventory) {
        return false;
    }
    int& matching = keysOfColour(*inventory, KeyType);
    if (matching > 0) {
        --matching;
    } else if (inventory->FullKeys > 0) {
        --inventory->FullKeys;
    } else {
        return false;
    }
    // Later uses skip the key check because of this. A use cancelled afterwards neither returns
    // the key nor locks the device again.
    KeyType = Key::None;
    return true;
}

void VexUsableDevice::Use() {
    // A call during a running use skips the key check and sets the count back to 0.
    if (IsEnabled && !InUse) {
        if (KeyType == Key::None || takeKey()) {
            InUse = true;
        } else {
            CancelUse();
            return;
        }
    }
    // takeKey has just set KeyType to None, so the use that unlocks the device passes this test as
    // well.
    if (KeyType == Key::None && AffectedTarget) {
        rf::sendMessage(*AffectedTarget, combat::messages().resetActiveColor);
    }
    if (InUse) {
        showBar(true);
    }
    InUseTimer = 0;
}

void VexUsableDevice::onFrame() {
    if (!IsEnabled || !AffectedTarget || !InUse) {
        return;
    }
    // With a UseDelay of 2, a timer of 1 draws the bar at half width. Completion comes on the
    // frame after the timer reaches the delay; a delay of 0 completes on the first frame.
    if (InUseTimer < UseDelay) {
        InUseTimer += rf::Time::deltaTime();
        scaleBar({UseDelay > 0 ? InUseTimer / UseDelay : 1, 0.6f, 1});
    } else {
        ResetUse();
    }
}

void VexUsableDevice::endUse() {
    showBar(false);
    InUse = false;
    InUseTimer = 0;
    // The user has to be told before the reference is dropped below.
    if (rf::SceneObject* user = User.get()) {
        rf::sendMessage(*user, combat::messages().stopUse);
    }
    User.reset();
}

// Also bound by name, and a direct call sends the message at once, without waiting for the delay.
void VexUsableDevice::ResetUse() {
    if (rf::SceneObject* target = AffectedTarget.get()) {
        rf::sendMessage(*target, MessageToSend);
    }
    endUse();
    // Empties the bar for the next use. CancelUse leaves the old width, which onFrame overwrites
    // once a new use advances.
    scaleBar({0, 1, 1});
}

void VexUsableDevice::CancelUse() {
    endUse();
}

}  // namespace modes
