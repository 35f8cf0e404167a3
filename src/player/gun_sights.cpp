/*
 * Shows the attachments the gun carries and, each frame, turns the aim input into camera zoom,
 * animator bools, reticles, a sound and a lens colour. mountAttachments sets up models and
 * reticles from the gun's scope flags; frame reads the flags again unless zoom_ gives a single
 * target for the aim. playAimFire can choose the firing animation by the same flags. Scopes are
 * numbered from 1, so the tables are indexed with the number less one.
 */
#include "player/gun_sights.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "player/gun_input.h"
#include "player/player_gun.h"

namespace player {
namespace {

constexpr const char* kScopeBools[] = {"Aim Scope 1", "Aim Scope 2", "Aim Scope 3", "Aim Scope 4"};
constexpr const char* kScopeFireStates[] = {"Aim Fire Scope 1", "Aim Fire Scope 2",
                                            "Aim Fire Scope 3", "Aim Fire Scope 4"};

void show(const rf::Ref<rf::MeshRenderer>& renderer, bool shown) {
    if (rf::MeshRenderer* r = renderer.get()) {
        r->setEnabled(shown);
    }
}

}  // namespace

void GunSights::tintLens(const rf::Ref<rf::MeshRenderer>& lens, const rf::Color& aiming,
                         const rf::Color& idle) {
    // Only addresses are kept, so all three objects must outlive their use here; the colours are
    // read anew each frame.
    lens_ = &lens;
    lensAiming_ = &aiming;
    lensIdle_ = &idle;
}

bool GunSights::mounted(int scope) const {
    const bool flags[] = {gun_.scope1, gun_.scope2, gun_.scope3, gun_.scope4};
    return flags[scope - 1];
}

float GunSights::aimFov(int scope) const {
    const float fovs[] = {gun_.scope1AimFOV, gun_.scope2AimFOV, gun_.scope3AimFOV,
                          gun_.scope4AimFOV};
    return fovs[scope - 1];
}

void GunSights::mountAttachments() {
    const GunDescription::Sights& d = gun_.description.sights;
    WeaponAttachmentRenderers& a = gun_.attachments;
    // Iron sights together with a mounted scope only cause a log line; both are still set up
    // below.
    if (d.ironSights && gun_.ironSights &&
        std::any_of(d.scopes.begin(), d.scopes.end(), [this](int s) { return mounted(s); })) {
        rf::logInfo(
            "Only use one scope attachment, animations won't work properly if several scope "
            "attachments are being used");
    }
    for (int scope : d.scopes) {
        rf::MeshRenderer* model = a.scopeRenderer(scope).get();
        // Without a model, the scope's lens and reticle are left as they are too. A scope with a
        // model also needs its lens object, and its reticle when mounted.
        if (!model) {
            continue;
        }
        const bool on = mounted(scope);
        model->setEnabled(on);
        a.scopeRenderMesh(scope)->setActive(on);
        if (on) {
            const std::string* textures[] = {&gun_.scope1Texture, &gun_.scope2Texture,
                                             &gun_.scope3Texture, &gun_.scope4Texture};
            const float sizes[] = {gun_.scope1TextureSize, gun_.scope2TextureSize,
                                   gun_.scope3TextureSize, gun_.scope4TextureSize};
            rf::SpriteRenderer& reticle = *a.scopeSpriteRenderer(scope);
            reticle.sprite = *textures[scope - 1];
            const float size = sizes[scope - 1];
            reticle.transform().setLocalScale({size, size, size});
        }
    }
    if (d.ironSights) {
        show(a.ironSightsRenderer, gun_.alwaysShowIronSights || gun_.ironSights);
    }
    show(a.silencerRenderer, gun_.silencer);
}

void GunSights::frame() {
    // Reloading, running or inspecting breaks off the aim while the input is held, and it resumes
    // by itself once they end.
    const bool aiming = rf::Input::getButton(gun_input::kAim) && !gun_.isReloading &&
                        !gun_.isRunning && !gun_.isInspecting;
    if (zoom_) {
        blendFov(aiming ? *zoom_ : gun_.defaultFov);
        gun_.isAiming = aiming;
        gun_.anim->setBool("Aim", aiming);
    } else {
        aimThroughMounted(aiming);
    }
    aimSoundOnce(aiming);
    if (lens_) {
        (*lens_)->color = aiming ? *lensAiming_ : *lensIdle_;
    }
}

void GunSights::aimThroughMounted(bool aiming) {
    const GunDescription::Sights& d = gun_.description.sights;
    const bool iron = d.ironSights && gun_.ironSights;
    if (aiming) {
        if (iron) {
            blendFov(gun_.ironSightsAimFOV);
        }
        // With several sights mounted each blends in turn within the frame, so the last one pulls
        // the view most strongly.
        for (int scope : d.scopes) {
            if (mounted(scope)) {
                blendFov(aimFov(scope));
            }
        }
    } else {
        blendFov(gun_.defaultFov);
    }
    gun_.isAiming = aiming;
    if (iron) {
        gun_.anim->setBool("Aim", aiming);
    }
    for (int scope : d.scopes) {
        if (!mounted(scope)) {
            continue;
        }
        gun_.anim->setBool(kScopeBools[scope - 1], aiming);
        if (rf::SpriteRenderer* reticle = gun_.attachments.scopeSpriteRenderer(scope).get()) {
            reticle->setEnabled(aiming);
        }
    }
}

void GunSights::aimSoundOnce(bool aiming) {
    // Lowering the flag whenever the aim is off makes the sound play once per aim, not once per
    // frame.
    if (!aiming) {
        gun_.soundHasPlayed = false;
        return;
    }
    if (!gun_.soundHasPlayed) {
        gun_.playOnMain(gun_.SoundClips.aimSound);
        gun_.soundHasPlayed = true;
    }
}

void GunSights::blendFov(float target) {
    rf::Camera& camera = *gun_.gunCamera;
    // Closes a share of the remaining gap, so the zoom slows near the target: from 60 towards 40,
    // with fovSpeed 10 and a frame of 0.02 s, the share is 0.2, giving 56 and then 52.8. The cap
    // of 1 keeps a long frame from overshooting.
    camera.fieldOfView +=
        (target - camera.fieldOfView) * std::min(1.0f, gun_.fovSpeed * rf::Time::deltaTime());
}

void GunSights::playAimFire() {
    const GunDescription::Sights& d = gun_.description.sights;
    // Without this setting "Aim Fire" serves whatever sight is mounted. With it, iron sights and
    // each mounted scope play their own state, and nothing plays if none is mounted.
    if (!d.aimFireOfMountedSights) {
        gun_.playState("Aim Fire");
        return;
    }
    if (d.ironSights && gun_.ironSights) {
        gun_.playState("Aim Fire");
    }
    for (int scope : d.scopes) {
        if (mounted(scope)) {
            gun_.playState(kScopeFireStates[scope - 1]);
        }
    }
}

}  // namespace player
