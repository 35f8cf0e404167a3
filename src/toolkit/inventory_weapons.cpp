// VexTopDownCharInventory: weapon slots, change and cycle, reload, melee, the grenade throw and
// the weapon arm.
#include "enemies/vex_character_ik.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui_image.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"
#include "toolkit/vex_bullet.h"
#include "toolkit/vex_weapon.h"
#include "toolkit/vex_weapon_list.h"

namespace toolkit {

namespace {

// Gives null both for an empty slot and for an object without a VexWeapon, so callers need a
// single test.
VexWeapon* weaponOn(const rf::ObjectRef& o) {
    return o ? o->getComponent<VexWeapon>() : nullptr;
}

}  // namespace

// The forward push and a fixed lift are scaled by the aim distance, with 20 units as factor 1, and
// each axis is then limited on its own. Forward (0, 0, 1), speed 10, distance 10 and maxForce 50
// give (0, 1000, 125); the bound is 850, so the result is (0, 850, 125). Limiting by axis can
// change the direction, not just the strength.
rf::Vec3 VexTopDownCharInventory::grenadeThrowForce(rf::Vec3 forward, float grenadeSpeed,
                                                    float aimDistance, float maxForce) {
    const rf::Vec3 raw = (forward * grenadeSpeed * 25 + rf::Vec3{0, 2000, 0}) * (aimDistance / 20);
    const float bound = maxForce * 17;
    return {rf::clamp(raw.x, -bound, bound), rf::clamp(raw.y, -bound, bound),
            rf::clamp(raw.z, -bound, bound)};
}

// If the list object yields no list, WeaponList keeps its present content. Positions in this list
// are the weapon type numbers used throughout the class.
void VexTopDownCharInventory::takeWeaponList() {
    if (const VexWeaponList* list = VexWeaponList::of(WeaponListObject)) {
        WeaponList = list->weapons;
    }
}

// Null means an index out of range or an empty slot. The other methods go through here or
// currentVexWeapon, so they need no index check of their own.
rf::SceneObject* VexTopDownCharInventory::currentWeapon() const {
    if (ActiveWeapon < 0 || ActiveWeapon >= static_cast<int>(Weapon.size())) {
        return nullptr;
    }
    return Weapon[static_cast<size_t>(ActiveWeapon)].get();
}

VexWeapon* VexTopDownCharInventory::currentVexWeapon() const {
    rf::SceneObject* o = currentWeapon();
    return o ? o->getComponent<VexWeapon>() : nullptr;
}

// Each initial weapon is matched to WeaponList by object name, and the position found becomes its
// type. With a list of Pistol and Rifle, an initial Rifle is picked up as type 1. A name that is
// not in the list adds no weapon.
void VexTopDownCharInventory::InstantiateWeapons() {
    const size_t slots = actualWeaponTypes.size();
    for (size_t i = 0; i < InitialWeapons.size(); ++i) {
        const rf::SceneObject* wanted = InitialWeapons[i].get();
        if (!wanted) {
            continue;
        }
        for (size_t t = 0; t < WeaponList.size(); ++t) {
            if (WeaponList[t] && WeaponList[t]->name() == wanted->name()) {
                if (i < slots) {
                    actualWeaponTypes[i] = static_cast<int>(t);
                }
                PickupWeapon(static_cast<int>(t));
                break;
            }
        }
        // Stored ammunition is applied after PickupWeapon, because it is written into the new
        // clone and there is nothing to write to before.
        if (object().scene().find(playerInfoName())) {
            LoadBulletsAndClipsState(static_cast<int>(i));
        }
    }
}

// Copies ammunition from the stored player data into the weapon of that slot. Both stored lists
// must reach the slot index; otherwise neither value is changed, so bullets and clips stay a
// matching pair.
void VexTopDownCharInventory::LoadBulletsAndClipsState(int weapon) {
    const modes::VexPlayerInfo* info = modes::VexPlayerInfo::player1.get();
    if (!info || weapon < 0 || weapon >= static_cast<int>(Weapon.size())) {
        return;
    }
    const auto i = static_cast<size_t>(weapon);
    VexWeapon* w = weaponOn(Weapon[i]);
    if (!w || i >= info->weaponsAmmo.size() || i >= info->weaponsClips.size()) {
        return;
    }
    w->ActualBullets = info->weaponsAmmo[i];
    w->ActualClips = info->weaponsClips[i];
}

void VexTopDownCharInventory::ammunitionOf(int slot, int& bullets, int& clips) const {
    // Both outputs are zeroed first, so an invalid or empty slot reads as 0 bullets and 0 clips
    // instead of leaving the caller's old values.
    bullets = 0;
    clips = 0;
    if (slot < 0 || slot >= static_cast<int>(Weapon.size())) {
        return;
    }
    if (const VexWeapon* w = weaponOn(Weapon[static_cast<size_t>(slot)])) {
        bullets = w->ActualBullets;
        clips = w->ActualClips;
    }
}

// Turns saved type numbers back into entries of InitialWeapons, so it must run before
// InstantiateWeapons to have an effect. The list is fetched here again because the types are
// looked up in it.
void VexTopDownCharInventory::restoreWeapons(const std::vector<int>& weaponTypes) {
    takeWeaponList();
    // The list only grows: 1 initial weapon and 3 saved types give 3 entries, while 3 weapons and
    // 1 type keep all 3.
    InitialWeapons.resize(std::max(InitialWeapons.size(), weaponTypes.size()));
    for (size_t i = 0; i < weaponTypes.size(); ++i) {
        const int type = weaponTypes[i];
        // A type outside the list leaves the initial weapon at that place as it was.
        if (type >= 0 && type < static_cast<int>(WeaponList.size())) {
            InitialWeapons[i] = WeaponList[static_cast<size_t>(type)];
        }
    }
}

// Clones the weapon into the right hand and takes the first empty slot, or replaces the weapon in
// use if all are taken. With two slots and only slot 0 filled, the next weapon goes to slot 1 and
// becomes active; one more then replaces it there.
void VexTopDownCharInventory::PickupWeapon(int WeaponType) {
    if (WeaponType < 0 || WeaponType >= static_cast<int>(WeaponList.size()) ||
        !WeaponList[static_cast<size_t>(WeaponType)] || !WeaponR || Weapon.empty()) {
        rf::logWarning("PickupWeapon: no weapon " + std::to_string(WeaponType) + " for " +
                       object().name());
        return;
    }
    rf::Transform& mount = WeaponR->transform();
    rf::SceneObject& clone = rf::instantiate(*WeaponList[static_cast<size_t>(WeaponType)],
                                             mount.position(), mount.rotation(), WeaponR.get());
    clone.transform().setLocalRotation(rf::Quat::euler(90, 0, 0));
    if (const VexWeapon* w = clone.getComponent<VexWeapon>()) {
        clone.setName("Player_" + w->WeaponName);
    }
    int slot = -1;
    for (size_t i = 0; i < Weapon.size(); ++i) {
        if (!Weapon[i]) {
            slot = static_cast<int>(i);
            break;
        }
    }
    if (slot >= 0) {
        Weapon[static_cast<size_t>(slot)] = clone.ref();
        actualWeaponTypes[static_cast<size_t>(slot)] = WeaponType;
        // A weapon that lands in another slot is switched to, which hides the one held before. If
        // the slot is already the active one, as for a first weapon in slot 0, the setup at the
        // end is enough.
        if (slot != ActiveWeapon) {
            ChangeToWeapon(slot);
        }
    } else {
        // With no free slot the weapon in hand is destroyed before its slot is overwritten, since
        // the slot holds the reference used to find it. ActiveWeapon has to be a valid index at
        // this point.
        rf::SceneObject* replaced = currentWeapon();
        if (replaced) {
            object().scene().destroyImmediate(*replaced);
        }
        Weapon[static_cast<size_t>(ActiveWeapon)] = clone.ref();
        actualWeaponTypes[static_cast<size_t>(ActiveWeapon)] = WeaponType;
    }
    InitializeWeapons();
}

// Connects the active weapon to its owner: aim target, HUD objects, team, sound source, arm target
// and animation layers. It works on ActiveWeapon, so that must be set before the call. Repeated
// calls are expected, as PickupWeapon and ChangeToWeapon both end up here.
void VexTopDownCharInventory::InitializeWeapons() {
    rf::SceneObject* weaponObject = currentWeapon();
    VexWeapon* weapon = currentVexWeapon();
    if (!weapon) {
        return;
    }
    weaponObject->setActive(true);
    if (HUDWeaponPicture) {
        if (auto* image = HUDWeaponPicture->getComponent<rf::UiImage>()) {
            image->sprite = weapon->WeaponPicture;
        }
    }
    weapon->ShootTarget = AimTarget;
    weapon->Player = object().ref();
    weapon->HUDWeaponBullets = HUDWeaponBullets;
    weapon->HUDWeaponBulletsBar = HUDWeaponBulletsBar;
    weapon->HUDWeaponClips = HUDWeaponClips;
    weapon->team = team;
    FireRateTimer = weapon->FireRate;
    useQuickReload = weapon->useQuickReload;
    // The marker and zone are handed over before SetupQuickReload is called, so that they are in
    // place when it runs.
    weapon->HUDquickRelaodMarker = quickReloadMarker;
    weapon->HUDquickRelaodZone = quickReloadZone;
    weapon->SetupQuickReload();

    // A weapon with an "ArmIK" child supplies the point for the left hand. One without it switches
    // the arm off, so the hand does not keep reaching for the previous weapon's point.
    if (useArmIK) {
        if (rf::SceneObject* ik = weaponObject->findChild("ArmIK")) {
            ArmIKTarget = ik->ref();
            // The controller component is searched for, then added if absent, and kept in the
            // member, so later weapon changes reuse it.
            if (!CharacterIKController) {
                CharacterIKController = object().getComponent<enemies::VexCharacterIK>();
            }
            if (!CharacterIKController) {
                CharacterIKController = object().addComponent<enemies::VexCharacterIK>();
            }
            CharacterIKController->leftHandTarget = ArmIKTarget;
            CharacterIKController->ikActive = true;
        } else if (CharacterIKController) {
            CharacterIKController->ikActive = false;
        }
    }
    if (WeaponR) {
        // Weapons play through the source on the hand mount, so that source stays when a weapon is
        // hidden or destroyed.
        weapon->Audio = WeaponR->getComponent<rf::AudioSource>();
    }
    prepareLayersFor(static_cast<int>(weapon->Type));
    weapon->UpdateWeaponGUI(HUDWeaponPicture);
}

void VexTopDownCharInventory::setLayer(std::string_view layer, float weight) {
    if (!charAnimator) {
        return;
    }
    const int index = charAnimator->layerIndex(layer);
    // A negative index means that the animator has no such layer; the call is then ignored, so
    // characters with fewer layers work too.
    if (index >= 0) {
        charAnimator->setLayerWeight(index, weight);
    }
}

void VexTopDownCharInventory::setArmed(bool armed) {
    if (charAnimator) {
        charAnimator->setBool("Armed", armed);
    }
}

// The number is a VexWeapon::WT value passed as an int. Rifle and laser share one setup, and melee
// counts as not armed for the animator. Types that are not listed leave layers and flag as they
// are.
void VexTopDownCharInventory::prepareLayersFor(int type) {
    switch (static_cast<VexWeapon::WT>(type)) {
        case VexWeapon::WT::Pistol:
            setLayer("PistolLyr", 1);
            setLayer("PistolActions", 1);
            setArmed(true);
            break;
        case VexWeapon::WT::Rifle:
        case VexWeapon::WT::Laser:
            setLayer("PistolLyr", 0);
            setLayer("PistolActions", 0);
            setArmed(true);
            break;
        case VexWeapon::WT::Melee:
            setLayer("PistolLyr", 0);
            setLayer("PistolActions", 0);
            setArmed(false);
            break;
        default:
            break;
    }
}

void VexTopDownCharInventory::ChangeToWeapon(int weaponInt) {
    // The time is recorded before the slot is checked, so a refused change also counts as the
    // latest one.
    lastWeaponChange = rf::Time::time();
    if (weaponInt < 0 || weaponInt >= static_cast<int>(Weapon.size()) ||
        !Weapon[static_cast<size_t>(weaponInt)]) {
        return;
    }
    // All weapons are hidden first and the chosen one shown afterwards, so at most one is visible.
    // The laser is switched off separately, through the component that LaserSight refers to.
    for (const rf::ObjectRef& slot : Weapon) {
        if (slot) {
            if (VexWeapon* w = weaponOn(slot); w && w->LaserSight) {
                w->LaserSight->setEnabled(false);
            }
            slot->setActive(false);
        }
    }
    // Must come before InitializeWeapons, which finds its weapon through this index.
    ActiveWeapon = weaponInt;
    Weapon[static_cast<size_t>(weaponInt)]->setActive(true);
    InitializeWeapons();
    if (VexWeapon* w = currentVexWeapon()) {
        w->UpdateWeaponGUI(HUDWeaponPicture);
    }
}

// Goes to the next filled slot and wraps round at the end. With 4 slots, slot 1 active and slot 2
// empty, it tries 2 and then takes 3; from slot 3 it starts at 0. The search covers every slot, so
// a lone weapon is selected again, and with none nothing changes.
void VexTopDownCharInventory::ChangeWeapon() {
    lastWeaponChange = rf::Time::time();
    const int slots = static_cast<int>(Weapon.size());
    if (slots == 0) {
        return;
    }
    const int candidate = ActiveWeapon + 1 >= slots ? 0 : ActiveWeapon + 1;
    for (int step = 0; step < slots; ++step) {
        const int slot = (candidate + step) % slots;
        if (Weapon[static_cast<size_t>(slot)]) {
            ChangeToWeapon(slot);
            return;
        }
    }
}

// Draws or puts away the active weapon without changing ActiveWeapon, so the same one returns when
// it is drawn again.
void VexTopDownCharInventory::EquipWeapon(bool bArmed) {
    setArmed(bArmed);
    if (rf::SceneObject* weaponObject = currentWeapon()) {
        weaponObject->setActive(bArmed);
    }
    if (bArmed) {
        const VexWeapon* w = currentVexWeapon();
        // Only pistols and rifles set these layers; other types keep the weights they had.
        if (w && w->Type == VexWeapon::WT::Pistol) {
            setLayer("PistolLyr", 1);
            setLayer("PistolActions", 1);
            setLayer("RifleActions", 0);
        } else if (w && w->Type == VexWeapon::WT::Rifle) {
            setLayer("PistolLyr", 0);
            setLayer("PistolActions", 0);
            setLayer("RifleActions", 1);
        }
        setLayer("PartialActions", 1);
        if (CharacterIKController) {
            CharacterIKController->setEnabled(true);
        }
    } else {
        // All weapon layers go to 0, so that the base animation alone moves the arms while nothing
        // is held.
        for (const char* layer : {"PistolLyr", "PistolActions", "RifleActions", "PartialActions"}) {
            setLayer(layer, 0);
        }
        if (CharacterIKController) {
            CharacterIKController->setEnabled(false);
        }
    }
    // The component was switched on or off above; this sets its ikActive flag, which also depends
    // on the weapon.
    EnableArmIK(bArmed);
}

void VexTopDownCharInventory::EnableArmIK(bool active) {
    if (!CharacterIKController || !useArmIK) {
        return;
    }
    const VexWeapon* weapon = currentVexWeapon();
    // A request to switch on is granted only if a weapon is held and its useIK is set; a request
    // to switch off always succeeds. Callers can therefore pass true after any action without
    // checking the weapon.
    CharacterIKController->ikActive = active && weapon && weapon->useIK;
}

// Refused when the magazine is full, a reload is running or no clips are left: 7 of 12 bullets
// with 0 clips does nothing. After a start, CanShoot stays false and the arm stays released until
// EndReload.
void VexTopDownCharInventory::WeaponReload() {
    VexWeapon* weapon = currentVexWeapon();
    if (!weapon || weapon->ActualBullets >= weapon->Bullets || weapon->Reloading ||
        weapon->ActualClips <= 0) {
        return;
    }
    if (weapon->LaserSight) {
        weapon->LaserSight->setEnabled(false);
    }
    weapon->Reload();
    CanShoot = false;
    EnableArmIK(false);
    if (weapon->useQuickReload && quickReloadPanel) {
        quickReloadPanel->setActive(true);
    }
}

void VexTopDownCharInventory::EndReload() {
    CanShoot = true;
    if (charAnimator) {
        charAnimator->setBool("Reloading", false);
    }
    hideQuickReloadPanel();
    EnableArmIK(true);
}

// Needs only the panel, whereas hideQuickReloadPanel also asks for the marker, the zone and a
// weapon that uses quick reload.
void VexTopDownCharInventory::QuickReloadActive(bool state) {
    if (quickReloadPanel) {
        quickReloadPanel->setActive(state);
    }
}

void VexTopDownCharInventory::hideLaserSight() {
    if (VexWeapon* w = currentVexWeapon(); w && w->LaserSight) {
        w->LaserSight->setEnabled(false);
    }
}

void VexTopDownCharInventory::cancelReload() {
    if (VexWeapon* w = currentVexWeapon()) {
        w->CancelReload();
    }
}

void VexTopDownCharInventory::stopWeaponHud() {
    if (VexWeapon* w = currentVexWeapon()) {
        w->updateHUD = false;
    }
}

void VexTopDownCharInventory::MeleeEvent() {
    if (VexWeapon* w = currentVexWeapon()) {
        w->AttackMelee();
    }
}

// Gives control back to the player. Rolling and Jumping are cleared too, and aimWeaponArm refuses
// to work while either is set.
void VexTopDownCharInventory::EndMelee() {
    if (VexTopDownCharController* c = charController.get()) {
        c->useRootMotion = false;
        c->Rolling = false;
        c->Jumping = false;
        c->b_CanRotate = true;
    }
}

// The count is lowered without a test, so the caller has to make sure that a grenade is left. If
// the prefab or the left hand is missing, the throw ends early and none is used up.
void VexTopDownCharInventory::ThrowG() {
    if (!grenadesPrefab || !WeaponL) {
        rf::logWarning("ThrowG: " + object().name() + " has no grenade or left hand");
        return;
    }
    const rf::Vec3 forward = transform().forward();
    rf::SceneObject& grenade = rf::instantiate(*grenadesPrefab, WeaponL->transform().position(),
                                               rf::Quat::lookRotation(forward));
    VexBullet* bullet = grenade.getComponent<VexBullet>();
    // The bullet component is optional: without it the grenade carries no team and its speed
    // counts as 0, which leaves only the upward part of the force.
    if (bullet) {
        bullet->team = team;
    }
    // Without an aim target the distance is 0, which makes the whole throwing force 0, so the
    // grenade simply drops from the hand.
    const float distance =
        AimTarget ? rf::distance(transform().position(), AimTarget->transform().position()) : 0;
    if (auto* body = grenade.getComponent<rf::Rigidbody>()) {
        body->addForce(grenadeThrowForce(forward, bullet ? bullet->BulletSpeed : 0, distance,
                                         ThrowGrenadeMaxForce));
        body->addRelativeTorque(grenade.transform().forward() * 50, rf::PushMode::Impulse);
    }
    --grenadesCount;
    showGrenadeCount();
}

// Clearing isThrowing lets aimWeaponArm turn the arm again.
void VexTopDownCharInventory::EndThrow() {
    isThrowing = false;
    EnableArmIK(true);
}

// Turns the parent of the right-hand mount, not the weapon itself, so that arm and weapon point at
// the target together. It stands back during reloads, throws, rolls, jumps and sprints, which
// leaves the arm to the animation.
void VexTopDownCharInventory::aimWeaponArm() {
    const VexTopDownCharController* c = charController.get();
    const VexWeapon* weapon = currentVexWeapon();
    if (!aimingIK || isDead || !Aiming || !weapon || weapon->Reloading || isThrowing || !c ||
        c->Rolling || c->Jumping || c->Sprinting || !WeaponR || !AimTarget) {
        return;
    }
    if (rf::SceneObject* arm = WeaponR->parent()) {
        arm->transform().lookAt(AimTarget->transform().position(), rf::Vec3::up());
    }
}

}  // namespace toolkit
