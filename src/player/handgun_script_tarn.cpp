/*
 * Sets the pistol apart from other guns by a constant description and a few defaults, which the
 * shared gun code and its parts work from.
 */
#include "player/handgun_script_tarn.h"

#include "player/gun_fields.h"

namespace {

constexpr int kScopes[] = {2, 3};

// PlayerGun keeps a reference to this, not a copy, so it has to outlive every handgun.
constexpr player::GunDescription kHandgun{
    .sights = {.scopes = kScopes, .ironSights = true},
    .trigger = {.kind = player::TriggerKind::ButtonTapped, .rateLimited = false},
    .muzzle = {.pattern = player::FlashPattern::FlashFirst,
               .silencerNeedsModel = false,
               .spelling = player::MuzzleSpelling::Lowercase},
};

}  // namespace

HandgunScriptTarn::HandgunScriptTarn() : GunOf(kHandgun) {
    scope2TextureSize = 0.01f;
    scope2AimFOV = 25;
    // The one number set here that differs from PlayerGun's default, which is 0.006.
    scope3TextureSize = 0.025f;
    scope3AimFOV = 20;
    magazine.lockSlide(sliderBackTimer, hasStartedSliderBack);
}

void HandgunScriptTarn::describe(rf::TypeBuilder<HandgunScriptTarn>& t) {
    player::describeGun(t, kHandgun);
    t.field("sliderBackTimer", &HandgunScriptTarn::sliderBackTimer);
    t.field("hasStartedSliderBack", &HandgunScriptTarn::hasStartedSliderBack);
}
