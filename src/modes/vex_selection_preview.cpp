// The still previews of VexPlayerSelection: a clone of the character on each joined player's
// stand, its behaviour switched off, holding the shown weapon, with the stand's label.
#include "enemies/vex_character_ik.h"
#include "modes/vex_player_selection.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/ui_text.h"
#include "toolkit/character_inputs.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"
#include "toolkit/vex_weapon.h"

namespace modes {

namespace {

// Index passed to weaponTemplate, the same for whichever character is previewed.
constexpr int kShownWeapon = 1;

void hideChild(rf::SceneObject& o, std::string_view name) {
    if (rf::SceneObject* child = o.findChild(name)) {
        child->setActive(false);
    }
}

template <typename T>
void disable(rf::SceneObject& o) {
    if (T* c = o.getComponent<T>()) {
        c->setEnabled(false);
    }
}

}  // namespace

// Builds the preview for slot x, counted from 0, out of entry playerPrefabInt. An index out of
// range returns silently and a missing stand or character logs a warning; either way the slot
// keeps what it had. An earlier preview is only overwritten as a reference, so DestroyPlayerPrefab
// has to run first on an occupied slot.
void VexPlayerSelection::SpawnPrefab(int x, int playerPrefabInt) {
    if (x < 0 || x >= kSlots || playerPrefabInt < 0 ||
        playerPrefabInt >= static_cast<int>(allPlayerPrefabs.size())) {
        return;
    }
    const size_t slot = static_cast<size_t>(x);
    // The stand list may be shorter than kSlots, so its length is checked apart from the slot
    // range.
    rf::SceneObject* stand = slot < playerSelectPos.size() ? playerSelectPos[slot].get() : nullptr;
    const rf::SceneObject* character = allPlayerPrefabs[static_cast<size_t>(playerPrefabInt)].get();
    if (stand == nullptr || character == nullptr) {
        rf::logWarningOnce("VexPlayerSelection: no stand or character for player " +
                           std::to_string(x + 1));
        return;
    }
    rf::SceneObject& clone = rf::instantiate(*character, stand->transform().position(),
                                             stand->transform().rotation(), &object());
    // The controller may sit below the template's root. Its own object then becomes the preview,
    // and the root is dropped at the end.
    auto* controller = clone.getComponentInChildren<toolkit::VexTopDownCharController>(true);
    rf::SceneObject& preview = controller ? controller->object() : clone;
    actualPlayerPrefabs[slot] = preview.ref();
    actualPlayerSelected[slot] = playerPrefabInt;

    auto* inventory = preview.getComponent<toolkit::VexTopDownCharInventory>();
    // In single player the clone keeps the colours it was cloned with.
    if (inventory && playersSettings && mode() != VexPlayerSettings::GameMode::SinglePlayer) {
        inventory->SetPlayerColors(1, x, *playersSettings);
    }
    // Without an inventory the object's name stands in. Slot 0 gives "Player 1" with the name on a
    // second line.
    const std::string name = inventory ? inventory->characterName : preview.name();
    setLabel(x, "Player " + std::to_string(x + 1) + "\n" + name, false);
    DeactivateAllComponents(preview, *stand);
    // DeactivateAllComponents has already moved the preview under the stand, so the leftover root
    // can go without taking it along. Destroying the root first would destroy the preview as its
    // child.
    if (&clone != &preview) {
        rf::destroy(clone);
    }
}

void VexPlayerSelection::DeactivateAllComponents(rf::SceneObject& playerPrefab,
                                                 rf::SceneObject& spawnPos) {
    playerPrefab.setParent(&spawnPos);
    hideChild(playerPrefab, "HUD");
    hideChild(playerPrefab, "PlayerSelection");
    disable<toolkit::VexTopDownCharController>(playerPrefab);
    // The character's action inputs belong to its controller; a preview must not fire or use.
    disable<toolkit::CharacterInputs>(playerPrefab);
    // A still preview: it stands where it is put, whatever lies under the stand.
    if (auto* body = playerPrefab.getComponent<rf::Rigidbody>()) {
        body->isKinematic = true;
    }
    auto* inventory = playerPrefab.getComponent<toolkit::VexTopDownCharInventory>();
    const rf::SceneObject* weapon = weaponList ? weaponList->weaponTemplate(kShownWeapon) : nullptr;
    // If the weapon list, the template, the inventory or its WeaponR node is missing, the preview
    // stands empty-handed; the rest of the setup still applies.
    if (inventory && weapon && inventory->WeaponR) {
        SpawnWeaponAndDeactivate(*weapon, *inventory->WeaponR.get(), playerPrefab);
    }
    if (inventory) {
        inventory->setEnabled(false);
    }
}

void VexPlayerSelection::SpawnWeaponAndDeactivate(const rf::SceneObject& weapon,
                                                  rf::SceneObject& weaponNode,
                                                  rf::SceneObject& playerNode) {
    rf::SceneObject& held = rf::instantiate(weapon, weaponNode.transform().position(),
                                            weaponNode.transform().rotation(), &weaponNode);
    auto* gun = held.getComponent<toolkit::VexWeapon>();
    // A template without a VexWeapon is still shown; just the laser and disabling steps fall away.
    if (gun) {
        gun->TurnOffLaser();
    }
    // The arm IK is not among the components switched off, so the left hand can follow the
    // weapon's "ArmIK" child. A weapon without that child leaves leftHandTarget as it was.
    if (auto* ik = playerNode.getComponentInChildren<enemies::VexCharacterIK>(true)) {
        if (rf::SceneObject* grip = held.findChild("ArmIK")) {
            ik->leftHandTarget = grip->ref();
        }
    }
    if (gun) {
        gun->setEnabled(false);
    }
    // Replaces the world rotation given at instantiation: the weapon ends up turned by 90 about x
    // relative to the hand node, whichever way the stand faces.
    held.transform().setLocalRotation(rf::Quat::euler({90, 0, 0}));
}

void VexPlayerSelection::DestroyPlayerPrefab(int playerNmb) {
    if (playerNmb < 0 || playerNmb >= kSlots) {
        return;
    }
    if (rf::SceneObject* preview = actualPlayerPrefabs[static_cast<size_t>(playerNmb)].get()) {
        preview->scene().destroyImmediate(*preview);
    }
    // Clears the object reference alone; actualPlayerSelected keeps the slot's last character
    // index.
    actualPlayerPrefabs[static_cast<size_t>(playerNmb)] = rf::ObjectRef();
}

// Writes to the first direct child of the stand that has a UiText or a TextMesh, then stops. An
// empty text changes the colour and leaves the words, so a label can be marked as selected without
// building its name again.
void VexPlayerSelection::setLabel(int slot, const std::string& text, bool selected) {
    // A negative slot needs no test of its own: -1 cast to size_t becomes the largest value and
    // fails the size comparison.
    rf::SceneObject* stand = static_cast<size_t>(slot) < playerSelectPos.size()
                                 ? playerSelectPos[static_cast<size_t>(slot)].get()
                                 : nullptr;
    if (stand == nullptr) {
        return;
    }
    // Supplies the label colours when no settings object is set.
    const VexPlayerSettings defaults;
    const VexPlayerSettings& colours = playersSettings ? *playersSettings : defaults;
    const rf::Color colour = selected ? colours.SelectedTextColor : colours.UnselectedTextColor;
    for (rf::SceneObject* child : stand->children()) {
        if (auto* ui = child->getComponent<rf::UiText>()) {
            ui->color = colour;
            if (!text.empty()) {
                ui->text = text;
            }
            return;
        }
        if (auto* world = child->getComponent<rf::TextMesh>()) {
            world->color = colour;
            if (!text.empty()) {
                world->text = text;
            }
            return;
        }
    }
}

}  // namespace modes
