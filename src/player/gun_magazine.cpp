/*
 * Tracks when the gun is empty, refills it and drives the animations, sounds and visible rounds
 * that go with a reload. Each frame readAnimator must run before frame, which reads isReloading
 * before it starts an automatic reload of a gun reloaded by hand. The flag outOfAmmo links the
 * steps: frame raises it, the reloads choose their animation by it, and the refill clears it.
 * Delays run as coroutines on the gun and look at its state again once they end.
 */
#include "player/gun_magazine.h"

#include "player/player_gun.h"

namespace player {

// Keeps only the addresses, so both variables must outlive their use here. A set slideTimer_ is
// also what marks a gun as having a slide.
void GunMagazine::lockSlide(const float& timer, bool& running) {
    slideTimer_ = &timer;
    slideRunning_ = &running;
}

void GunMagazine::hideRoundWhenDry(const rf::Ref<rf::MeshRenderer>& round, const float& delay) {
    round_ = &round;
    roundDelay_ = &delay;
}

void GunMagazine::fill() {
    gun_.currentAmmo = gun_.ammo;
}

void GunMagazine::readAnimator() {
    const rf::Animator& anim = *gun_.anim;
    switch (gun_.description.magazine.reload) {
        case ReloadKind::Clip:
            gun_.isReloading = anim.currentStateIs(0, "Reload Out Of Ammo") ||
                               anim.currentStateIs(0, "Reload Ammo Left");
            break;
        case ReloadKind::Pump:
            gun_.isReloading = anim.currentStateIs(0, "Reload Open") ||
                               anim.currentStateIs(0, "Inser Shell") ||
                               anim.currentStateIs(0, "Reload Close");
            gun_.isShooting = anim.currentStateIs(0, "Fire");
            break;
        case ReloadKind::Launcher:
            gun_.isReloading = anim.currentStateIs(0, "Reload");
            break;
    }
}

bool GunMagazine::reloadsByHand() const {
    return gun_.description.magazine.reload != ReloadKind::Launcher;
}

// ---- the empty magazine ------------------------------------------------------------------

void GunMagazine::frame() {
    if (gun_.description.magazine.reload == ReloadKind::Launcher) {
        // Once per emptying: the text stays, the reload always follows.
        if (gun_.currentAmmo <= 0 && !gun_.outOfAmmo) {
            // Raising the flag here keeps the next frames from starting a second reload, and
            // AutoReload needs it up after its delay to play the animation. The refill lowers it,
            // ready for the next emptying.
            gun_.outOfAmmo = true;
            gun_.startCoroutine(AutoReload());
            if (round_) {
                gun_.startCoroutine(ShowRound());
            }
        }
        return;
    }
    // Runs first because the slide and the automatic reload below depend on the outOfAmmo it sets.
    checkEmpty();
    if (slideTimer_) {
        if (gun_.outOfAmmo) {
            gun_.anim->setBool("Out Of Ammo Slider", true);
            gun_.anim->setLayerWeight(1, 1);
        } else {
            // Only the layer weight drops here; the bool stays on until SlideBack clears it.
            gun_.anim->setLayerWeight(1, 0);
        }
    }
    // While the magazine stays empty and no reload animation has begun, a further automatic
    // reload starts every frame; those after the first find it filled and only fill it again.
    if (gun_.outOfAmmo && gun_.autoReload && !gun_.isReloading) {
        if (slideTimer_) {
            startSlideBack();
        }
        gun_.startCoroutine(AutoReload());
    }
}

void GunMagazine::checkEmpty() {
    gun_.outOfAmmo = gun_.currentAmmo == 0;
    gun_.hud.showWeaponText(gun_.outOfAmmo);
}

// ---- reloads -----------------------------------------------------------------------------

void GunMagazine::reload() {
    switch (gun_.description.magazine.reload) {
        case ReloadKind::Clip:
            reloadClip();
            if (slideTimer_) {
                startSlideBack();
            }
            return;
        case ReloadKind::Pump:
            gun_.playState("Reload Open");
            gun_.currentAmmo = gun_.ammo;
            gun_.outOfAmmo = false;
            return;
        case ReloadKind::Launcher:
            return;
    }
}

void GunMagazine::reloadClip() {
    // Must be read before the flag is cleared below. With rounds left the cartridge shows at once;
    // from empty it is hidden and comes back after showBulletInMagDelay.
    if (!gun_.outOfAmmo) {
        gun_.playState("Reload Ammo Left");
        gun_.playOnMain(gun_.SoundClips.reloadSoundAmmoLeft);
        if (rf::MeshRenderer* cartridge = gun_.bulletInMagRenderer.get()) {
            cartridge->setEnabled(true);
        }
    } else {
        gun_.playState("Reload Out Of Ammo");
        gun_.playOnMain(gun_.SoundClips.reloadSoundOutOfAmmo);
        hideCartridgeForAWhile();
    }
    gun_.outOfAmmo = false;
    gun_.currentAmmo = gun_.ammo;
}

void GunMagazine::hideCartridgeForAWhile() {
    if (rf::MeshRenderer* cartridge = gun_.bulletInMagRenderer.get()) {
        cartridge->setEnabled(false);
        gun_.startCoroutine(ShowBulletInMag());
    }
}

void GunMagazine::startSlideBack() {
    // One wait at a time: SlideBack keeps the flag up until its delay ends, so calls from the
    // frames in between start nothing.
    if (!*slideRunning_) {
        gun_.startCoroutine(SlideBack());
    }
}

// ---- timed sequences ---------------------------------------------------------------------

rf::Task GunMagazine::AutoReload() {
    co_await rf::waitSeconds(gun_.autoReloadDelay);
    // A reload by hand during the delay has already cleared the flag, so no second animation or
    // sound plays; the count is still set to full below.
    if (gun_.outOfAmmo) {
        switch (gun_.description.magazine.reload) {
            case ReloadKind::Clip:
                gun_.playState("Reload Out Of Ammo");
                gun_.playOnMain(gun_.SoundClips.reloadSoundOutOfAmmo);
                hideCartridgeForAWhile();
                break;
            case ReloadKind::Pump:
                gun_.playState("Reload Open");
                break;
            case ReloadKind::Launcher:
                gun_.playState("Reload");
                gun_.playOnMain(gun_.SoundClips.reloadSound);
                break;
        }
    }
    gun_.currentAmmo = gun_.ammo;
    gun_.outOfAmmo = false;
}

rf::Task GunMagazine::ShowBulletInMag() {
    co_await rf::waitSeconds(gun_.showBulletInMagDelay);
    if (rf::MeshRenderer* cartridge = gun_.bulletInMagRenderer.get()) {
        cartridge->setEnabled(true);
    }
}

rf::Task GunMagazine::SlideBack() {
    *slideRunning_ = true;
    co_await rf::waitSeconds(*slideTimer_);
    gun_.anim->setBool("Out Of Ammo Slider", false);
    gun_.anim->setLayerWeight(1, 0);
    *slideRunning_ = false;
}

rf::Task GunMagazine::ShowRound() {
    (*round_)->setEnabled(false);
    co_await rf::waitSeconds(*roundDelay_);
    (*round_)->setEnabled(true);
}

}  // namespace player
