// GunDescription: what sets one kind of first-person gun apart from the others, as one constant
// beside each gun's class. The gun's parts (sights, magazine, trigger, muzzle effects, sway, HUD,
// arm actions) read it, and so does the field registration: a gun has the fields of the features
// it describes. A new gun is a description, its defaults, a template JSON and, when none of the
// shots below fits, one fire step of its own.
#pragma once

#include <span>

namespace player {

class PlayerGun;

// What makes a gun fire; every kind reads the on-screen ShootButton.
enum class TriggerKind {
    ButtonHeld,     // held: repeated fire
    ButtonTapped,   // each tap (press and release): one shot; a tap the gun cannot take yet waits
    ButtonPressed,  // each press: one shot as it goes down, however long it is held
};

// How the magazine refills.
enum class ReloadKind {
    // "Reload Ammo Left" or "Reload Out Of Ammo" with their sounds; by hand or, with
    // `autoReload`, by itself when empty; "OUT OF AMMO" while empty.
    Clip,
    // "Reload Open" (the animator goes on to "Inser Shell" and "Reload Close"), silent; by hand or
    // by itself as above; "Fire" is read back as `isShooting`.
    Pump,
    // Only by itself, always, `autoReloadDelay` after the magazine runs dry: "Reload" with the
    // reload sound. The weapon text never changes.
    Launcher,
};

// How a shot shows at the muzzle.
enum class FlashPattern {
    // "Fire" (or the aiming states) and then the plain or random flash.
    PerShot,
    // "Fire", a particle and the light on every shot; then the aiming states with the random flash,
    // or "Fire" again with another particle and a spark burst of 1..5.
    FlashFirst,
};

// The two spellings of the muzzle settings in scene data: "enableMuzzleflash" and
// "muzzleflashLight", or "enableMuzzleFlash" and "muzzleFlashLight".
enum class MuzzleSpelling { Lowercase, Capitalised };

// What leaves the gun: a bullet given forward × `bulletForce`, or a projectile that launches
// itself.
enum class ShotKind { Bullet, Projectile };

// When the spent casing comes out: with the shot, `casingDelayTimer` later, or never.
enum class CasingKind { AtOnce, Delayed, None };

struct GunDescription {
    struct Sights {
        std::span<const int> scopes = {};  // which of the scopes 1..4 it can mount
        bool ironSights = false;
        // Aiming shots play the states of the mounted sights ("Aim Fire", "Aim Fire Scope n");
        // otherwise only "Aim Fire".
        bool aimFireOfMountedSights = true;
    };
    struct Trigger {
        TriggerKind kind = TriggerKind::ButtonHeld;
        bool rateLimited = true;  // at most `fireRate` shots per second
    };
    struct Magazine {
        ReloadKind reload = ReloadKind::Clip;
        bool cartridge = true;  // a visible cartridge (`bulletInMagRenderer`) may be set
    };
    struct Muzzle {
        FlashPattern pattern = FlashPattern::PerShot;
        bool silencer = true;            // a silencer may be mounted
        bool silencerNeedsModel = true;  // the silenced sound only with the silencer's model
        MuzzleSpelling spelling = MuzzleSpelling::Capitalised;
    };
    struct Shot {
        ShotKind kind = ShotKind::Bullet;
        CasingKind casing = CasingKind::AtOnce;
        // The gun's own fire step instead of one shot from the bullet spawn point.
        void (*step)(PlayerGun&) = nullptr;
    };

    Sights sights = {};
    Trigger trigger = {};
    Magazine magazine = {};
    Muzzle muzzle = {};
    Shot shot = {};
    bool firingStopsWalk = false;  // the walk bool stays off while "Fire" plays
};

}  // namespace player
