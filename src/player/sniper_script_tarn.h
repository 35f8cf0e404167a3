// SniperScriptTarn and BoltActionSniperScriptTarn: the two sniper variants of the player's gun
// (see player_gun.h for what all guns share). Both fire while the ShootButton is held, at most
// `fireRate` shots per second, and have neither iron sights nor scope models: aiming zooms to
// `aimFOV`, sets only "Aim", and tints the scope lens: `scopeRenderMaterial` takes
// `defaultColor` while aiming and `fadeColor` otherwise.
//
// The semi-automatic sniper zooms to 20 degrees unless scene data says otherwise; the bolt-action
// sniper reloads like the shotgun ("Reload Open", "Inser Shell", "Reload Close" read back as
// reloading), ejects its casing `casingDelayTimer` after the shot and takes its aimFOV from scene
// data (0 by default).
//
// By name: Reload.
#pragma once

#include "platform/core/type_registry.h"
#include "player/player_gun.h"

namespace player {

// The lens and zoom of both snipers.
template <typename Points>
class SniperGun : public GunOf<GunPrefabs, Points> {
  public:
    float aimFOV;                                   // field of view while aiming, degrees
    rf::Ref<rf::MeshRenderer> scopeRenderMaterial;  // the lens whose colour fades
    rf::Color fadeColor = rf::Color::clear();       // lens colour when not aiming
    rf::Color defaultColor = rf::Color::white();    // lens colour while aiming

  protected:
    // `aimFov` is the default of aimFOV, in degrees.
    SniperGun(const GunDescription& description, float aimFov)
        : GunOf<GunPrefabs, Points>(description), aimFOV(aimFov) {
        this->enableMuzzleflash = false;
        this->enableSparks = false;
        this->sights.zoomTo(aimFOV);
        this->sights.tintLens(scopeRenderMaterial, defaultColor, fadeColor);
    }
};

// Registers the lens fields on the sniper T.
template <typename T>
void describeSniperFields(rf::TypeBuilder<T>& t) {
    using Base = SniperGun<typename T::spawnpoints>;
    t.field("aimFOV", static_cast<float T::*>(&Base::aimFOV));
    t.field("scopeRenderMaterial",
            static_cast<rf::Ref<rf::MeshRenderer> T::*>(&Base::scopeRenderMaterial));
    t.field("fadeColor", static_cast<rf::Color T::*>(&Base::fadeColor));
    t.field("defaultColor", static_cast<rf::Color T::*>(&Base::defaultColor));
}

}  // namespace player

class SniperScriptTarn : public player::SniperGun<player::GunSpawnpoints> {
  public:
    SniperScriptTarn();

    static void describe(rf::TypeBuilder<SniperScriptTarn>& t);
};

class BoltActionSniperScriptTarn : public player::SniperGun<player::DelayedCasingSpawnpoints> {
  public:
    BoltActionSniperScriptTarn();

    static void describe(rf::TypeBuilder<BoltActionSniperScriptTarn>& t);
};
