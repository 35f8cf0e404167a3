// Clip, reload, quick reload and the owner's ammunition display of VexWeapon.
#include <string>

#include "combat/combat_contract.h"
#include "platform/animation/animator.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "toolkit/vex_weapon.h"

namespace toolkit {
namespace {

// A missing object or text component is skipped, so a weapon without that display still works.
void setText(const rf::ObjectRef& target, int value) {
    if (rf::SceneObject* object = target.get()) {
        if (rf::UiText* text = object->getComponent<rf::UiText>()) {
            text->text = std::to_string(value);
        }
    }
}

}  // namespace

void VexWeapon::setOwnerReloading(bool reloading) {
    if (rf::SceneObject* owner = Player.get()) {
        if (rf::Animator* animator = owner->getComponent<rf::Animator>()) {
            animator->setBool("Reloading", reloading);
        }
    }
}

// Starts a timed reload, which onFrame finishes. It does not test Reloading itself: a call in
// mid-reload would spend another clip and restart the timer, so the firing methods return early
// while Reloading is set.
void VexWeapon::Reload() {
    // A Clips value of -1 lifts the limit, so the reload goes ahead whatever ActualClips holds.
    if (ActualClips <= 0 && Clips != -1) {
        return;
    }
    // A turret run by the AI spends no clip and gets no quick reload prompt. For the others the
    // clip is paid here, at the start; PositiveReload only refills the bullets.
    if (!(AIWeapon && turretWeapon)) {
        if (useQuickReload) {
            sendMessageUpwards(combat::messages().quickReloadActive, rf::MessageArg(true));
        }
        ActualClips -= 1;
    }
    if (playReloadAnim && !turretWeapon && !AIWeapon) {
        setOwnerReloading(true);
    }
    Reloading = true;
    if (rf::AudioSource* source = Audio.get(); source && !ReloadSFX.isNone()) {
        source->playOneShot(ReloadSFX);
    }
    ActualReloadTime = 0;
}

// Uses the same timer as Reload but neither checks nor spends clips, and announces the start to
// the parents.
void VexWeapon::AIReload() {
    sendMessageUpwards(combat::messages().startReload);
    Reloading = true;
    if (rf::AudioSource* source = Audio.get(); source && !ReloadSFX.isNone()) {
        source->playOneShot(ReloadSFX);
    }
    ActualReloadTime = 0;
}

void VexWeapon::onFrame() {
    if (!Reloading) {
        return;
    }
    ActualReloadTime += rf::Time::deltaTime();
    if (!AIWeapon && !turretWeapon && useQuickReload) {
        if (rf::SceneObject* marker = HUDquickRelaodMarker.get()) {
            // The marker's travel is proportional to elapsed time, and a zero ReloadTime puts it
            // at the end of the bar instead of dividing by zero.
            const float along = ReloadTime > 0
                                    ? ActualReloadTime * kQuickReloadBarLength / ReloadTime
                                    : kQuickReloadBarLength;
            marker->transform().setLocalPosition({along, 0, 0});
        }
        // HUDquickReloadTimes holds fractions of ReloadTime: 0.4 and 0.6 of a 2 s reload open the
        // window from 0.8 s to 1.2 s, both ends included.
        quickReloadActive = HUDquickReloadTimes.x * ReloadTime <= ActualReloadTime &&
                            ActualReloadTime <= HUDquickReloadTimes.y * ReloadTime;
    }
    if (ActualReloadTime >= ReloadTime) {
        PositiveReload();
    }
}

// Common end of a reload, reached when the timer runs out or early through TryQuickReload.
void VexWeapon::PositiveReload() {
    Reloading = false;
    ActualReloadTime = 0;
    sendMessageUpwards(combat::messages().endReload);
    ActualBullets = Bullets;
    UpdateWeaponGUI();
}

void VexWeapon::TryQuickReload() {
    if (quickReloadActive) {
        PositiveReload();
        // onFrame stops updating this flag once Reloading is false, so without the reset a second
        // try would refill the clip again.
        quickReloadActive = false;
    }
}

// Refills the clip and display only; the reload flag, the timer and the messages are left alone.
void VexWeapon::WeaponEndReload() {
    ActualBullets = Bullets;
    UpdateWeaponGUI();
}

// Ends the reload without refilling, so ActualBullets stays as it was.
void VexWeapon::CancelReload() {
    Reloading = false;
    if (playReloadAnim) {
        setOwnerReloading(false);
    }
    sendMessageUpwards(combat::messages().endReload);
    ActualReloadTime = 0;
}

// Draws the window on the scale the marker moves along: with 0.4 and 0.6 the zone sits at 0.4 of
// the bar length and is scaled to 0.2.
void VexWeapon::SetupQuickReload() {
    if (rf::SceneObject* zone = HUDquickRelaodZone.get()) {
        zone->transform().setLocalPosition({HUDquickReloadTimes.x * kQuickReloadBarLength, 0, 0});
        zone->transform().setLocalScale({HUDquickReloadTimes.y - HUDquickReloadTimes.x, 1, 1});
    }
}

// LoadType divides the clip allowance in whole numbers: 6 clips give 3 for 2, and 0 gives none.
// The current clip is full either way.
void VexWeapon::LoadAmmo(int LoadType) {
    ActualClips = LoadType != 0 ? Clips / LoadType : 0;
    ActualBullets = Bullets;
    UpdateWeaponGUI();
}

void VexWeapon::writeHud(bool picture, rf::ObjectRef weapPic) {
    // The counter shows shots, not bullets: 24 bullets at 8 per shot read as 3.
    setText(HUDWeaponBullets, BulletsPerShoot != 0 ? ActualBullets / BulletsPerShoot : 0);
    setText(HUDWeaponClips, ActualClips);
    if (rf::SceneObject* bar = HUDWeaponBulletsBar.get()) {
        if (rf::UiImage* image = bar->getComponent<rf::UiImage>()) {
            // Without the casts the integer division would leave the bar empty until the clip is
            // completely full.
            image->fillAmount = Bullets != 0 ? float(ActualBullets) / float(Bullets) : 0.0f;
        }
    }
    if (!picture) {
        return;
    }
    HUDWeaponPicture = weapPic;
    if (rf::SceneObject* panel = weapPic.get()) {
        if (rf::UiText* name = panel->getComponentInChildren<rf::UiText>()) {
            name->text = WeaponName;
        }
    }
}

void VexWeapon::UpdateWeaponGUI() {
    if (!AIWeapon && Type != WT::Melee && updateHUD) {
        writeHud(false, {});
    }
}

// Unlike the overload without arguments, this one writes the display whatever the weapon type,
// AIWeapon or updateHUD say.
void VexWeapon::UpdateWeaponGUI(rf::ObjectRef weapPic) {
    writeHud(true, weapPic);
}

}  // namespace toolkit
