// SniperGun: what the two snipers share on top of BulletGun. They fire while the primary pointer
// is held and have neither iron sights nor scope models: aiming zooms to `aimFOV`, sets only
// "Aim", and tints the scope lens: `scopeRenderMaterial` takes `defaultColor` while aiming and
// `fadeColor` otherwise. A sniper's describe() calls describeSniperFields right after
// describeBulletGunFields.
#pragma once

#include <span>

#include "platform/core/type_registry.h"
#include "player/bullet_gun.h"

namespace player {

template <typename Points>
class SniperGun : public BulletGun<Points> {
  public:
    float aimFOV;                                   // field of view while aiming, degrees
    rf::Ref<rf::MeshRenderer> scopeRenderMaterial;  // the lens whose colour fades
    rf::Color fadeColor = rf::Color::clear();       // lens colour when not aiming
    rf::Color defaultColor = rf::Color::white();    // lens colour while aiming

    TriggerKind triggerKind() const override { return TriggerKind::PrimaryHeld; }

  protected:
    // `aimFov` is the default of aimFOV, in degrees.
    explicit SniperGun(float aimFov) : aimFOV(aimFov) {}

    void aimStep() override {
        scopeRenderMaterial->color = this->aimWithOneZoom(aimFOV) ? defaultColor : fadeColor;
    }
    void playAimFireStates() override { this->playState("Aim Fire"); }
    std::span<const int> scopeSlots() const override { return {}; }
    bool hasIronSights() const override { return false; }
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
