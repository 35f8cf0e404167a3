/*
 * Runs a lockable sliding door from two flags: IsActive (unlocked) and Action (a fighter is in the
 * volume). The trigger callbacks only set or clear Action; onFrame moves the leaves, towards DoorX
 * while both flags hold and towards 0 otherwise. SetActive flips the lock and then refreshes
 * navigation and colours, so code that writes IsActive directly must call SetNavigationCarve and
 * SetPanelColors itself.
 */
#include "modes/vex_door_manager.h"

#include <cmath>

#include "combat/combat_contract.h"
#include "modes/vex_usable_device.h"
#include "platform/core/time.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider.h"

namespace modes {

void VexDoorManager::describe(rf::TypeBuilder<VexDoorManager>& t) {
    using D = VexDoorManager;
    t.field("IsActive", &D::IsActive).field("TargetGameObjects", &D::TargetGameObjects);
    t.field("DoorX", &D::DoorX).field("DoorSpeed", &D::DoorSpeed);
    t.field("AffectCharacters", &D::AffectCharacters).field("AffectBullets", &D::AffectBullets);
    t.field("AffectEnemys", &D::AffectEnemys).field("AffectFriendlyAI", &D::AffectFriendlyAI);
    t.field("Action", &D::Action).field("DoorSlideSFX", &D::DoorSlideSFX);
    t.field("Audio", &D::Audio).field("DoorPanels", &D::DoorPanels);
    t.field("materialSlot", &D::materialSlot).field("PanelLights", &D::PanelLights);
    t.field("ActiveColor", &D::ActiveColor).field("InactiveColor", &D::InactiveColor);
    t.field("ActualColor", &D::ActualColor).field("LightActualColor", &D::LightActualColor);
    t.field("LightActiveColor", &D::LightActiveColor);
    t.field("LightInactiveColor", &D::LightInactiveColor);
    t.field("LightLockedColor", &D::LightLockedColor);
    t.op("SetActive", &D::SetActive).op("SetKeyColors", &D::SetKeyColors);
    t.op("ResetActiveColor", &D::ResetActiveColor).op("SetPanelColors", &D::SetPanelColors);
    t.op("SetNavigationCarve", &D::SetNavigationCarve);
}

void VexNavigationObstacle::setCarving(bool on) {
    carving = on;
    if (rf::SceneObject* box = blocker.get()) {
        box->setActive(on);
    }
    // The blocker is switched first because the surface is built from it; the other order would
    // build in the old state. The rebuild runs even if the state has not changed.
    if (rf::SceneObject* floor = surface.get()) {
        if (auto* nav = floor->getComponent<rf::NavMeshSurface>()) {
            nav->buildNow();
        }
    }
}

void VexDoorManager::onStart() {
    SetPanelColors();
    SetNavigationCarve();
    // Replaces any Audio set beforehand with the source on this object.
    Audio = object().getComponent<rf::AudioSource>();
}

void VexDoorManager::SetPanelColors() {
    ActualColor = IsActive ? ActiveColor : InactiveColor;
    LightActualColor = IsActive ? LightActiveColor : LightInactiveColor;
    if (DoorPanels.empty()) {
        return;
    }
    for (const rf::Ref<rf::MeshRenderer>& panel : DoorPanels) {
        if (rf::MeshRenderer* r = panel.get()) {
            r->setColor("_EmissionColor", ActualColor);
        }
    }
    for (const rf::Ref<rf::Light>& light : PanelLights) {
        if (rf::Light* l = light.get()) {
            l->color = LightActualColor;
        }
    }
}

void VexDoorManager::SetNavigationCarve() {
    for (const rf::ObjectRef& leaf : TargetGameObjects) {
        if (rf::SceneObject* o = leaf.get()) {
            if (auto* obstacle = o->getComponent<VexNavigationObstacle>()) {
                obstacle->setCarving(!IsActive);
            }
        }
    }
}

// Overwrites InactiveColor, so the key's colour shows while the door is locked; an unlisted
// KeyType keeps the colour already set. An unlocked door goes on showing ActiveColor.
void VexDoorManager::SetKeyColors(int KeyType) {
    switch (static_cast<VexUsableDevice::Key>(KeyType)) {
        case VexUsableDevice::Key::Red:
            InactiveColor = rf::Color::red() * 0.8f;
            break;
        case VexUsableDevice::Key::Yellow:
            InactiveColor = rf::Color::yellow() * 0.8f;
            break;
        case VexUsableDevice::Key::Blue:
            InactiveColor = rf::Color::blue() * 0.8f;
            break;
        default:
            break;
    }
    LightInactiveColor = LightLockedColor;
    SetPanelColors();
}

void VexDoorManager::SetActive() {
    IsActive = !IsActive;
    SetNavigationCarve();
    SetPanelColors();
}

bool VexDoorManager::opensFor(const rf::SceneObject& fighter) const {
    return (AffectCharacters && fighter.compareTag(combat::tags::kPlayer)) ||
           (AffectEnemys && fighter.compareTag(combat::tags::kEnemy)) ||
           (AffectFriendlyAI && fighter.compareTag(combat::tags::kAIPlayer));
}

void VexDoorManager::playSlide() {
    if (rf::AudioSource* source = Audio.get(); source && !DoorSlideSFX.isNone()) {
        source->playOneShot(DoorSlideSFX);
    }
}

void VexDoorManager::onTriggerStay(rf::Collider& other) {
    if (!IsActive || TargetGameObjects.empty() || !opensFor(other.object())) {
        return;
    }
    // Stay repeats at each physics step, so the sound is tied to the change from closed to open.
    if (!Action) {
        playSlide();
    }
    Action = true;
}

// Does not test IsActive, so a fighter leaving a locked door still clears Action and a later
// unlock does not open it for nobody. With two inside an unlocked door, one exit clears Action and
// the other's next stay sets it again, each with a slide sound.
void VexDoorManager::onTriggerExit(rf::Collider& other) {
    if (!opensFor(other.object())) {
        return;
    }
    if (Action) {
        playSlide();
    }
    Action = false;
}

void VexDoorManager::onFrame() {
    // Share of the remaining distance covered this frame: 0.02 s at DoorSpeed 2 gives 0.04, so a
    // leaf going from 0 to 1 reaches 0.04, then 0.0784.
    const float step = rf::Time::deltaTime() * DoorSpeed;
    const bool open = IsActive && Action;
    for (const rf::ObjectRef& leaf : TargetGameObjects) {
        rf::SceneObject* o = leaf.get();
        if (!o) {
            continue;
        }
        rf::Transform& t = o->transform();
        const rf::Vec3 at = t.localPosition();
        // A closing leaf nears 0 in ever smaller steps, so within 0.00001 it counts as shut and is
        // no longer written.
        if (!open && std::abs(at.x) < 1e-5f) {
            continue;
        }
        const rf::Vec3 goal{open ? DoorX : 0.0f, at.y, at.z};
        t.setLocalPosition(rf::lerp(at, goal, step));
    }
}

}  // namespace modes
