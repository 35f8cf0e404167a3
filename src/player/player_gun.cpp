#include "player/player_gun.h"

#include <algorithm>
#include <array>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "player/gun_input.h"
#include "player/projectile_launch.h"

namespace player {

rf::Ref<rf::MeshRenderer>& WeaponAttachmentRenderers::scopeRenderer(int scope) {
    std::array<rf::Ref<rf::MeshRenderer>*, 4> all = {&scope1Renderer, &scope2Renderer,
                                                     &scope3Renderer, &scope4Renderer};
    return *all[size_t(scope - 1)];
}

rf::ObjectRef& WeaponAttachmentRenderers::scopeRenderMesh(int scope) {
    std::array<rf::ObjectRef*, 4> all = {&scope1RenderMesh, &scope2RenderMesh, &scope3RenderMesh,
                                         &scope4RenderMesh};
    return *all[size_t(scope - 1)];
}

rf::Ref<rf::SpriteRenderer>& WeaponAttachmentRenderers::scopeSpriteRenderer(int scope) {
    std::array<rf::Ref<rf::SpriteRenderer>*, 4> all = {
        &scope1SpriteRenderer, &scope2SpriteRenderer, &scope3SpriteRenderer, &scope4SpriteRenderer};
    return *all[size_t(scope - 1)];
}

namespace {

constexpr int kAllScopes[] = {1, 2, 3, 4};

void show(const rf::Ref<rf::MeshRenderer>& renderer, bool shown) {
    if (rf::MeshRenderer* r = renderer.get()) {
        r->setEnabled(shown);
    }
}

}  // namespace

// ---- creation and start -----------------------------------------------------------------

void PlayerGun::onCreate() {
    anim = getComponent<rf::Animator>();
    currentAmmo = ammo;
    muzzleflashLight->setEnabled(false);
    if (hasIronSights() && ironSights &&
        std::any_of(scopeSlots().begin(), scopeSlots().end(),
                    [this](int s) { return scopeMounted(s); })) {
        rf::logInfo(
            "Only use one scope attachment, animations won't work properly if several scope "
            "attachments are being used");
    }
    applyAttachments();
}

void PlayerGun::applyAttachments() {
    for (int scope : scopeSlots()) {
        rf::MeshRenderer* model = attachments.scopeRenderer(scope).get();
        if (!model) {
            continue;
        }
        const bool mounted = scopeMounted(scope);
        model->setEnabled(mounted);
        attachments.scopeRenderMesh(scope)->setActive(mounted);
        if (mounted) {
            static constexpr std::string PlayerGun::*textures[] = {
                &PlayerGun::scope1Texture, &PlayerGun::scope2Texture, &PlayerGun::scope3Texture,
                &PlayerGun::scope4Texture};
            static constexpr float PlayerGun::*sizes[] = {
                &PlayerGun::scope1TextureSize, &PlayerGun::scope2TextureSize,
                &PlayerGun::scope3TextureSize, &PlayerGun::scope4TextureSize};
            rf::SpriteRenderer& reticle = *attachments.scopeSpriteRenderer(scope);
            reticle.sprite = this->*textures[scope - 1];
            const float size = this->*sizes[scope - 1];
            reticle.transform().setLocalScale({size, size, size});
        }
    }
    if (hasIronSights()) {
        show(attachments.ironSightsRenderer, alwaysShowIronSights || ironSights);
    }
    show(attachments.silencerRenderer, silencer);
}

void PlayerGun::onStart() {
    storedWeaponName = weaponName;
    currentWeaponText->text = weaponName;
    totalAmmoText->text = std::to_string(ammo);
    initialSwayPosition = transform().localPosition();
    shootAudioSource->clip = SoundClips.shootSound;
}

// ---- each frame -------------------------------------------------------------------------

void PlayerGun::onFrame() {
    aimStep();
    if (randomMuzzleflash) {
        randomMuzzleflashValue = rf::random::range(minRandomValue, maxRandomValue);
    }
    timeScaleKeys();
    currentAmmoText->text = std::to_string(currentAmmo);
    readAnimatorState();
    knifeAndGrenadeKeys();
    ammunitionStep();
    fireStep();
    if (rf::Input::getButtonDown(gun_input::kInspect)) {
        anim->setTrigger("Inspect");
    }
    holsterStep();
    if (reloadsByKey() && rf::Input::getButtonDown(gun_input::kReload) && !isReloading &&
        !isInspecting) {
        reloadByKey();
    }
    walkAndRun();
}

void PlayerGun::aimStep() {
    const bool aiming =
        rf::Input::getButton(gun_input::kAim) && !isReloading && !isRunning && !isInspecting;
    aimThroughSights(aiming);
    aimSoundOnce(aiming);
}

void PlayerGun::aimThroughSights(bool aiming) {
    static constexpr const char* kScopeBools[] = {"Aim Scope 1", "Aim Scope 2", "Aim Scope 3",
                                                  "Aim Scope 4"};
    const bool iron = hasIronSights() && ironSights;
    if (aiming) {
        if (iron) {
            blendFov(ironSightsAimFOV);
        }
        for (int scope : scopeSlots()) {
            if (scopeMounted(scope)) {
                blendFov(scopeAimFov(scope));
            }
        }
    } else {
        blendFov(defaultFov);
    }
    isAiming = aiming;
    if (iron) {
        anim->setBool("Aim", aiming);
    }
    for (int scope : scopeSlots()) {
        if (!scopeMounted(scope)) {
            continue;
        }
        anim->setBool(kScopeBools[scope - 1], aiming);
        if (rf::SpriteRenderer* reticle = attachments.scopeSpriteRenderer(scope).get()) {
            reticle->setEnabled(aiming);
        }
    }
}

bool PlayerGun::aimWithOneZoom(float aimFov) {
    const bool aiming =
        rf::Input::getButton(gun_input::kAim) && !isReloading && !isRunning && !isInspecting;
    blendFov(aiming ? aimFov : defaultFov);
    isAiming = aiming;
    anim->setBool("Aim", aiming);
    aimSoundOnce(aiming);
    return aiming;
}

void PlayerGun::aimSoundOnce(bool aiming) {
    if (!aiming) {
        soundHasPlayed = false;
        return;
    }
    if (!soundHasPlayed) {
        playOnMain(SoundClips.aimSound);
        soundHasPlayed = true;
    }
}

void PlayerGun::blendFov(float target) {
    rf::Camera& camera = *gunCamera;
    camera.fieldOfView +=
        (target - camera.fieldOfView) * std::min(1.0f, fovSpeed * rf::Time::deltaTime());
}

void PlayerGun::timeScaleKeys() {
    for (const gun_input::TimeScaleStep& s : gun_input::kTimeScaleSteps) {
        if (rf::Input::getButtonDown(s.input)) {
            rf::Time::setTimeScale(s.scale);
            timescaleText->text = s.text;
        }
    }
}

void PlayerGun::readAnimatorState() {
    isReloading = anim->currentStateIs(0, "Reload Out Of Ammo") ||
                  anim->currentStateIs(0, "Reload Ammo Left");
    isInspecting = anim->currentStateIs(0, "Inspect");
}

void PlayerGun::knifeAndGrenadeKeys() {
    if (isInspecting) {
        return;
    }
    if (rf::Input::getButtonDown(gun_input::kKnife1)) {
        playState("Knife Attack 1");
    }
    if (rf::Input::getButtonDown(gun_input::kKnife2)) {
        playState("Knife Attack 2");
    }
    if (rf::Input::getButtonDown(gun_input::kGrenade)) {
        startCoroutine(GrenadeSpawnDelay());
        playState("GrenadeThrow");
    }
}

void PlayerGun::ammunitionStep() {
    magazineCheckWithText();
    if (outOfAmmo && autoReload && !isReloading) {
        startCoroutine(AutoReloadOutOfAmmo());
    }
}

void PlayerGun::magazineCheckWithText() {
    if (currentAmmo == 0) {
        setWeaponText("OUT OF AMMO");
        outOfAmmo = true;
    } else {
        setWeaponText(storedWeaponName);
        outOfAmmo = false;
    }
}

void PlayerGun::setWeaponText(const std::string& text) {
    rf::UiText& shown = *currentWeaponText;
    if (shown.text != text) {
        shown.text = text;
    }
}

void PlayerGun::holsterStep() {
    if (rf::Input::getButtonDown(gun_input::kHolster)) {
        if (!hasBeenHolstered) {
            holstered = true;
            playOnMain(SoundClips.holsterSound);
            hasBeenHolstered = true;
        } else {
            holstered = false;
            playOnMain(SoundClips.takeOutSound);
            hasBeenHolstered = false;
        }
    }
    anim->setBool("Holster", holstered);
}

void PlayerGun::walkAndRun() {
    const bool moving =
        rf::Input::getButton(gun_input::kMoveX) || rf::Input::getButton(gun_input::kMoveY);
    anim->setBool("Walk", moving && !isRunning && mayWalk());
    isRunning =
        rf::Input::getAxisRaw(gun_input::kMoveY) > 0 && rf::Input::getButton(gun_input::kRun);
    anim->setBool("Run", isRunning);
}

void PlayerGun::onLateFrame() {
    if (!weaponSway) {
        return;
    }
    const float moveX = rf::clamp(-rf::Input::getAxis(gun_input::kLookX) * swayAmount,
                                  -maxSwayAmount, maxSwayAmount);
    const float moveY = rf::clamp(-rf::Input::getAxis(gun_input::kLookY) * swayAmount,
                                  -maxSwayAmount, maxSwayAmount);
    const rf::Vec3 target = initialSwayPosition + rf::Vec3{moveX, moveY, 0};
    rf::Transform& t = transform();
    t.setLocalPosition(rf::lerp(t.localPosition(), target,
                                std::min(1.0f, rf::Time::deltaTime() * swaySmoothValue)));
}

// ---- shared pieces ----------------------------------------------------------------------

std::span<const int> PlayerGun::scopeSlots() const {
    return kAllScopes;
}

bool PlayerGun::scopeMounted(int scope) const {
    switch (scope) {
        case 1:
            return scope1;
        case 2:
            return scope2;
        case 3:
            return scope3;
        default:
            return scope4;
    }
}

float PlayerGun::scopeAimFov(int scope) const {
    switch (scope) {
        case 1:
            return scope1AimFOV;
        case 2:
            return scope2AimFOV;
        case 3:
            return scope3AimFOV;
        default:
            return scope4AimFOV;
    }
}

bool PlayerGun::fireConditionsHold() const {
    return !outOfAmmo && !isReloading && !isInspecting && !isRunning;
}

bool PlayerGun::rateAllows() const {
    // A rate of 0 (or less) would ask for an infinite wait: such a gun never fires.
    return fireRate > 0 && (rf::Time::time() - lastFired) > 1.0f / fireRate;
}

bool PlayerGun::primaryHeld() const {
    return rf::Input::primaryPointer().held;
}

bool PlayerGun::primaryPressed() const {
    return rf::Input::primaryPointer().pressed;
}

void PlayerGun::playState(const char* state) {
    anim->play(state, 0, 0);
}

void PlayerGun::playOnMain(const rf::AudioClipRef& clip) {
    rf::AudioSource& source = *mainAudioSource;
    source.clip = clip;
    source.play();
}

void PlayerGun::playShotSound(const rf::AudioClipRef& clip) {
    rf::AudioSource& source = *shootAudioSource;
    source.clip = clip;
    source.play();
}

void PlayerGun::playAimFireStates() {
    static constexpr const char* kScopeStates[] = {"Aim Fire Scope 1", "Aim Fire Scope 2",
                                                   "Aim Fire Scope 3", "Aim Fire Scope 4"};
    if (hasIronSights() && ironSights) {
        playState("Aim Fire");
    }
    for (int scope : scopeSlots()) {
        if (scopeMounted(scope)) {
            playState(kScopeStates[scope - 1]);
        }
    }
}

void PlayerGun::emitMuzzleParticle() {
    muzzleParticles->emit(1);
}

void PlayerGun::randomFlash() {
    if (randomMuzzleflashValue != 1) {
        return;
    }
    if (enableSparks) {
        sparkParticles->emit(rf::random::range(minSparkEmission, maxSparkEmission));
    }
    plainFlash();
}

void PlayerGun::plainFlash() {
    if (enableMuzzleflash && !silencer) {
        emitMuzzleParticle();
        startCoroutine(MuzzleFlashLight());
    }
}

void PlayerGun::shotAnimationAndFlash() {
    if (isAiming) {
        playAimFireStates();
        if (randomMuzzleflash) {
            randomFlash();
        } else if (!silencer) {
            emitMuzzleParticle();
        }
        return;
    }
    playState("Fire");
    if (randomMuzzleflash) {
        randomFlash();
    } else {
        plainFlash();
    }
}

rf::SceneObject& PlayerGun::cloneAt(const rf::ObjectRef& prefab, const rf::ObjectRef& spawnPoint) {
    const rf::Transform& at = spawnPoint->transform();
    return rf::instantiate(*prefab, at.position(), at.rotation());
}

void PlayerGun::fireBullet(const rf::ObjectRef& prefab, const rf::ObjectRef& spawnPoint) {
    rf::SceneObject& bullet = cloneAt(prefab, spawnPoint);
    setLaunchVelocity(bullet, bullet.transform().forward() * bulletForce);
}

void PlayerGun::refillWithAnimation() {
    if (!outOfAmmo) {
        playState("Reload Ammo Left");
        playOnMain(SoundClips.reloadSoundAmmoLeft);
        show(bulletInMagRenderer, true);
    } else {
        playState("Reload Out Of Ammo");
        playOnMain(SoundClips.reloadSoundOutOfAmmo);
        if (rf::MeshRenderer* cartridge = bulletInMagRenderer.get()) {
            cartridge->setEnabled(false);
            startCoroutine(ShowBulletInMag());
        }
    }
    outOfAmmo = false;
    currentAmmo = ammo;
}

bool PlayerGun::inPumpReload() const {
    return anim->currentStateIs(0, "Reload Open") || anim->currentStateIs(0, "Inser Shell") ||
           anim->currentStateIs(0, "Reload Close");
}

void PlayerGun::openPumpAndFill() {
    playState("Reload Open");
    currentAmmo = ammo;
    outOfAmmo = false;
}

// ---- timed sequences --------------------------------------------------------------------

rf::Task PlayerGun::AutoReloadOutOfAmmo() {
    co_await rf::waitSeconds(autoReloadDelay);
    if (outOfAmmo) {
        playState("Reload Out Of Ammo");
        playOnMain(SoundClips.reloadSoundOutOfAmmo);
        if (rf::MeshRenderer* cartridge = bulletInMagRenderer.get()) {
            cartridge->setEnabled(false);
            startCoroutine(ShowBulletInMag());
        }
    }
    currentAmmo = ammo;
    outOfAmmo = false;
}

rf::Task PlayerGun::PumpAutoReload() {
    co_await rf::waitSeconds(autoReloadDelay);
    if (outOfAmmo) {
        playState("Reload Open");
    }
    currentAmmo = ammo;
    outOfAmmo = false;
}

rf::Task PlayerGun::ShowBulletInMag() {
    co_await rf::waitSeconds(showBulletInMagDelay);
    show(bulletInMagRenderer, true);
}

rf::Task PlayerGun::MuzzleFlashLight() {
    muzzleflashLight->setEnabled(true);
    co_await rf::waitSeconds(lightDuration);
    muzzleflashLight->setEnabled(false);
}

rf::Task PlayerGun::GrenadeSpawnDelay() {
    co_await rf::waitSeconds(grenadeSpawnDelay);
    cloneAt(grenadeTemplate(), grenadeSpawnPoint());
}

rf::Task PlayerGun::CasingDelay(rf::ObjectRef casing, rf::ObjectRef spawnPoint, float delay) {
    co_await rf::waitSeconds(delay);
    cloneAt(casing, spawnPoint);
}

}  // namespace player
