/*
 * Writes the gun's texts into its UI objects; start must run before showWeaponText, which restores
 * the name from the copy start stores.
 */
#include "player/gun_hud.h"

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "player/gun_input.h"
#include "player/player_gun.h"

namespace player {

void GunHud::start() {
    gun_.storedWeaponName = gun_.weaponName;
    gun_.currentWeaponText->text = gun_.weaponName;
    gun_.totalAmmoText->text = std::to_string(gun_.ammo);
}

void GunHud::timeScaleInputs() {
    // The rows are tried without stopping, so if TimeScale2 and TimeScale4 go down in one frame,
    // 0.1 stays.
    for (const gun_input::TimeScaleStep& s : gun_input::kTimeScaleSteps) {
        if (rf::Input::getButtonDown(s.input)) {
            rf::Time::setTimeScale(s.scale);
            gun_.timescaleText->text = s.text;
        }
    }
}

void GunHud::showAmmo() {
    gun_.currentAmmoText->text = std::to_string(gun_.currentAmmo);
}

void GunHud::showWeaponText(bool outOfAmmo) {
    setWeaponText(outOfAmmo ? std::string("OUT OF AMMO") : gun_.storedWeaponName);
}

void GunHud::setWeaponText(const std::string& text) {
    rf::UiText& shown = *gun_.currentWeaponText;
    // GunMagazine::checkEmpty asks for this text every frame, so an unchanged one is not assigned
    // again.
    if (shown.text != text) {
        shown.text = text;
    }
}

}  // namespace player
