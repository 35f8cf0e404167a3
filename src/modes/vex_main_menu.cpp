/*
 * Turns a list of texts into cloned, selectable entries and loads the scene of the chosen one.
 * onCreate builds the entries and sets built_, without which the other public operations return at
 * once. Axis steps, the pointer and direct calls all end up in menuSelected, which choose() then
 * reads. An entry's index is the shared key: it picks the text, the scene, the game mode and the
 * VexTitleID's menuID. Each frame handles the axis first, then the pointer, then the choice, so a
 * press acts on the newest selection.
 */
#include "modes/vex_main_menu.h"

#include "modes/vex_title_id.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/portrait_rect.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace modes {

namespace {

constexpr size_t kVerticalInput = 1, kUseInput = 11, kFireInput = 15;

// Moves a cloned entry down by `dy`: a UI element by its anchored positions (both orientations,
// so the list keeps its spacing on an upright screen too), anything else by its transform.
void moveDown(rf::SceneObject& entry, float dy) {
    if (auto* rect = entry.getComponent<rf::UiRect>()) {
        rect->anchoredPosition.y -= dy;
        if (auto* portrait = entry.getComponent<rf::PortraitRect>()) {
            portrait->anchoredPosition.y -= dy;
        }
        return;
    }
    rf::Vec3 p = entry.transform().localPosition();
    p.y -= dy;
    entry.transform().setLocalPosition(p);
}

// The entry under a screen point: an element of a canvas, or a world object hit by the camera's
// ray. Entries carry a VexTitleID and the tag "Canvas".
VexTitleID* entryAt(rf::Vec2 point, const rf::Camera* camera) {
    rf::SceneObject* hit = nullptr;
    if (rf::UiSystem* ui = rf::uiSystem()) {
        hit = ui->pointerTargetAt(point);
    }
    // The ray is tried only if no UI element was hit. An element without the "Canvas" tag
    // therefore still hides world entries behind it.
    if (hit == nullptr && camera != nullptr) {
        const rf::ViewRay ray = camera->screenPointToRay(point);
        rf::RaycastHit rayHit;
        if (rf::Physics::raycast(ray.origin, ray.direction, rayHit)) {
            hit = rayHit.object.get();
        }
    }
    if (hit == nullptr || !hit->compareTag("Canvas")) {
        return nullptr;
    }
    return hit->getComponent<VexTitleID>();
}

}  // namespace

VexMainMenu::VexMainMenu() : playerCtrlMap(defaultPlayerCtrlMap()) {}

const std::string& VexMainMenu::inputName(size_t index) const {
    // The index is not checked here, so the list must already be long enough; onCreate passes it
    // through completeInputNames before any frame reads it.
    return playerCtrlMap[index];
}

void VexMainMenu::onCreate() {
    if (playersSettings) {
        playerCtrlMap = playersSettings->playerCtrlMap;
    }
    completeInputNames(playerCtrlMap, "VexMainMenu");
    rf::SceneObject* original = menuText.get();
    if (menus.empty() || original == nullptr) {
        return;
    }
    actualMenus.clear();
    for (size_t i = 0; i < menus.size(); ++i) {
        rf::SceneObject& entry =
            rf::instantiate(*original, original->transform().position(),
                            original->transform().rotation(), original->parent());
        entry.transform().setLocalPosition(original->transform().localPosition());
        entry.transform().setLocalScale(original->transform().localScale());
        if (auto* text = entry.getComponent<rf::UiText>()) {
            text->text = menus[i];
        }
        entry.setName(menus[i] + "_GameObj");
        // With an offset of 100, entry 0 stays at the template's place and entry 2 goes 200 lower.
        moveDown(entry, static_cast<float>(i) * menusOffset);
        if (auto* id = entry.getComponent<VexTitleID>()) {
            // followPointer hands this number back to ChangeSelectionMouse, so it must equal the
            // entry's place in actualMenus.
            id->menuID = static_cast<int>(i);
        }
        // Stored before recolouring, because recolour looks the entry up in actualMenus and
        // ignores an index beyond its end.
        actualMenus.push_back(entry.ref());
        recolour(static_cast<int>(i), false);
    }
    original->setActive(false);
    // Must be set before the call below, which does nothing while built_ is false.
    built_ = true;
    ChangeSelection(0);
}

void VexMainMenu::recolour(int index, bool selected) {
    if (index < 0 || index >= static_cast<int>(actualMenus.size())) {
        return;
    }
    rf::SceneObject* entry = actualMenus[static_cast<size_t>(index)].get();
    auto* text = entry ? entry->getComponent<rf::UiText>() : nullptr;
    if (text == nullptr) {
        return;
    }
    // Without shared settings the colours come from a default-constructed one; it is a local of
    // the whole function so that the reference stays valid.
    const VexPlayerSettings defaults;
    const VexPlayerSettings& colours = playersSettings ? *playersSettings : defaults;
    text->color = selected ? colours.SelectedTextColor : colours.UnselectedTextColor;
}

void VexMainMenu::ChangeSelection(int value) {
    if (!built_) {
        return;
    }
    const int count = static_cast<int>(actualMenus.size());
    // The old entry loses its highlight while menuSelected still points at it.
    recolour(menuSelected, false);
    // Only the sign of `value` counts, so 3 also moves by one, and 0 returns to the first entry.
    // With five entries, a step down from 4 gives 0 and a step up from 0 gives 4.
    if (value > 0) {
        menuSelected = menuSelected + 1 < count ? menuSelected + 1 : 0;
    } else if (value < 0) {
        menuSelected = menuSelected > 0 ? menuSelected - 1 : count - 1;
    } else {
        menuSelected = 0;
    }
    recolour(menuSelected, true);
    rf::SceneObject* entry = actualMenus[static_cast<size_t>(menuSelected)].get();
    if (auto* id = entry ? entry->getComponent<VexTitleID>() : nullptr) {
        id->StartAnim();
    }
}

// Selects by index instead of by step. An index out of range leaves the selection alone, and
// unlike ChangeSelection this starts no entry animation.
void VexMainMenu::ChangeSelectionMouse(int value) {
    if (!built_ || value < 0 || value >= static_cast<int>(actualMenus.size())) {
        return;
    }
    recolour(menuSelected, false);
    menuSelected = value;
    recolour(menuSelected, true);
}

void VexMainMenu::onFrame() {
    if (!built_) {
        return;
    }
    const float vertical = rf::Input::getAxisRaw(inputName(kVerticalInput));
    // The flag allows one step per push: a held axis does nothing more until it reads exactly 0.
    // Swinging straight from up to down without a zero frame in between gives no second step.
    if (vertical != 0 && !m_isAxisInUse) {
        m_isAxisInUse = true;
        rf::logInfo("Changing menu");
        ChangeSelection(vertical > 0 ? -1 : 1);
    } else if (vertical == 0) {
        m_isAxisInUse = false;
    }
    // Runs before the choice, so that a press which also counts as a choosing input takes the
    // entry under the pointer, not the one selected before.
    followPointer();
    GetMenuSelected();
}

// A resting pointer does not hold the selection: only a pointer that moves or presses over an
// entry selects it, so the stick and the keys can move away from the entry under the cursor.
void VexMainMenu::followPointer() {
    const rf::PrimaryPointer pointer = rf::Input::primaryPointer();
    // The first frame has no earlier position to compare with, so it never counts as movement;
    // otherwise a pointer resting on an entry would override the initial selection.
    const bool moved = pointerSeen_ && (pointer.position.x != lastPointer_.x ||
                                        pointer.position.y != lastPointer_.y);
    pointerSeen_ = true;
    lastPointer_ = pointer.position;
    if (!moved && !pointer.pressed) {
        return;
    }
    if (VexTitleID* id = entryAt(pointer.position, menuCamera.get())) {
        ChangeSelectionMouse(id->menuID);
    }
}

void VexMainMenu::GetMenuSelected() {
    if (!built_) {
        return;
    }
    // "Fire" is read as held, so choose() runs on each frame it stays down; the other two count
    // only on the frame of the press.
    if (rf::Input::getButtonDown(inputName(kUseInput)) ||
        rf::Input::getButton(inputName(kFireInput)) ||
        (!submitInput.empty() && rf::Input::getButtonDown(submitInput))) {
        choose();
    }
}

void VexMainMenu::ChooseEntry(int index) {
    if (!built_ || index < 0 || index >= static_cast<int>(actualMenus.size())) {
        return;
    }
    // Selection comes first because choose() takes its entry from menuSelected.
    ChangeSelectionMouse(index);
    choose();
}

void VexMainMenu::choose() {
    using Mode = VexPlayerSettings::GameMode;
    // TowerDefense is the highest mode accepted: entry 5 would leave TypeSelected as it was but
    // could still load a scene.
    if (playersSettings && menuSelected >= 0 &&
        menuSelected <= static_cast<int>(Mode::TowerDefense)) {
        playersSettings->TypeSelected = static_cast<Mode>(menuSelected);
    }
    rf::logInfo("selected " + std::to_string(menuSelected));
    // With three scenes, entry 3 warns and stays in the menu, though its mode has already been
    // stored above.
    if (menuSelected >= static_cast<int>(levelsToLoad.size())) {
        rf::logWarningOnce("VexMainMenu: entry " + std::to_string(menuSelected) +
                           " has no scene in levelsToLoad");
        return;
    }
    rf::Engine::get().requestLoad(levelsToLoad[static_cast<size_t>(menuSelected)]);
}

void VexMainMenu::describe(rf::TypeBuilder<VexMainMenu>& t) {
    using M = VexMainMenu;
    t.field("playersSettings", &M::playersSettings).field("levelsToLoad", &M::levelsToLoad);
    t.field("menus", &M::menus).field("actualMenus", &M::actualMenus);
    t.field("menusOffset", &M::menusOffset).field("menuText", &M::menuText);
    t.field("menuSelected", &M::menuSelected).field("playerCtrlMap", &M::playerCtrlMap);
    t.field("m_isAxisInUse", &M::m_isAxisInUse).field("menuCamera", &M::menuCamera);
    t.field("submitInput", &M::submitInput);
    t.op("ChangeSelection", &M::ChangeSelection);
    t.op("ChangeSelectionMouse", &M::ChangeSelectionMouse);
    t.op("GetMenuSelected", &M::GetMenuSelected).op("ChooseEntry", &M::ChooseEntry);
}

}  // namespace modes
