/*
 * Runs a gun from creation through its frames, calling the parts in a fixed order because they
 * share their state through the gun's public fields. A shot takes a round, shows its effects,
 * sends off the bullet or projectile and then deals with the casing. Templates and spawn points
 * are reached through mounts_, which the concrete gun fills in its constructor.
 */
#include "player/player_gun.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "player/gun_input.h"
#include "player/projectile_launch.h"

namespace player {

// `scope` has to be 1 to 4, as in the two lookups below: scope 3 is entry 2. The result refers to
// the member itself, so a caller can assign through it.
rf::Ref<rf::MeshRenderer>& WeaponAttachmentRenderers::scopeRenderer(int scope) {
    rf::Ref<rf::MeshRenderer>* all[] = {&scope1Renderer, &scope2Renderer, &scope3Renderer,
                                        &scope4Renderer};
    return *all[scope - 1];
}

rf::ObjectRef& WeaponAttachmentRenderers::scopeRenderMesh(int scope) {
    rf::ObjectRef* all[] = {&scope1RenderMesh, &scope2RenderMesh, &scope3RenderMesh,
                            &scope4RenderMesh};
    return *all[scope - 1];
}

rf::Ref<rf::SpriteRenderer>& WeaponAttachmentRenderers::scopeSpriteRenderer(int scope) {
    rf::Ref<rf::SpriteRenderer>* all[] = {&scope1SpriteRenderer, &scope2SpriteRenderer,
                                          &scope3SpriteRenderer, &scope4SpriteRenderer};
    return *all[scope - 1];
}

// ---- creation and start -----------------------------------------------------------------

void PlayerGun::onCreate() {
    // Taken first, so that the parts prepared below can already use the animator.
    anim = getComponent<rf::Animator>();
    magazine.fill();
    muzzle.darken();
    sights.mountAttachments();
    trigger.arm();
}

void PlayerGun::onStart() {
    hud.start();
    sway.start();
    muzzle.loadShotSound();
}

// ---- each frame -------------------------------------------------------------------------

void PlayerGun::onFrame() {
    sights.frame();
    muzzle.drawRandomFlash();
    hud.timeScaleInputs();
    hud.showAmmo();
    magazine.readAnimator();
    // Read before the trigger, so a shot is held back in the same frame in which the animator
    // shows "Inspect".
    isInspecting = anim->currentStateIs(0, "Inspect");
    actions.knifeAndGrenade();
    // The empty check has to come before the trigger: pulled() looks at outOfAmmo, not at
    // currentAmmo, so a shot right after the last round would otherwise take the count below 0.
    magazine.frame();
    if (trigger.pulled()) {
        shoot();
    }
    actions.inspect();
    actions.holster();
    // These state checks belong to the input; Reload() goes straight to magazine.reload().
    if (magazine.reloadsByHand() && rf::Input::getButtonDown(gun_input::kReload) && !isReloading &&
        !isInspecting) {
        magazine.reload();
    }
    actions.walkAndRun();
}

void PlayerGun::onLateFrame() {
    sway.lateFrame();
}

void PlayerGun::Reload() {
    magazine.reload();
}

// ---- the shot ---------------------------------------------------------------------------

void PlayerGun::shoot() {
    // rateAllows() measures the wait for the next shot from here.
    lastFired = rf::Time::time();
    --currentAmmo;
    muzzle.shot();
    // A step of the gun's own replaces only the launch; the effects before it and the casing after
    // it stay the same.
    if (description.shot.step) {
        description.shot.step(*this);
    } else {
        shootFromSpawnPoint();
    }
    ejectCasing();
}

void PlayerGun::shootFromSpawnPoint() {
    if (description.shot.kind == ShotKind::Bullet) {
        fireBullet(*mounts_.shotPrefab, *mounts_.shotSpawnPoint);
    } else {
        cloneAt(*mounts_.shotPrefab, *mounts_.shotSpawnPoint);
    }
}

void PlayerGun::ejectCasing() {
    switch (description.shot.casing) {
        case CasingKind::AtOnce:
            cloneAt(*mounts_.casingPrefab, *mounts_.casingSpawnPoint);
            break;
        case CasingKind::Delayed:
            startCoroutine(CasingDelay());
            break;
        case CasingKind::None:
            break;
    }
}

rf::Task PlayerGun::CasingDelay() {
    // The spawn point is read after the wait, so the casing appears where the gun is by then, not
    // where it fired.
    co_await rf::waitSeconds(*mounts_.casingDelay);
    cloneAt(*mounts_.casingPrefab, *mounts_.casingSpawnPoint);
}

// ---- shared pieces ----------------------------------------------------------------------

rf::SceneObject* PlayerGun::muzzlePoint() const {
    if (mounts_.shotSpawnPoint) {
        return mounts_.shotSpawnPoint->get();
    }
    // Without a single spawn point the first of the list stands for the muzzle; a missing or empty
    // list gives nullptr.
    const std::vector<rf::ObjectRef>* points = mounts_.shotSpawnPoints;
    return points && !points->empty() ? points->front().get() : nullptr;
}

bool PlayerGun::fireConditionsHold() const {
    return !outOfAmmo && !isReloading && !isInspecting && !isRunning;
}

void PlayerGun::playState(const char* state) {
    // Layer 0 from time 0: a state that is already playing starts over, so each of several quick
    // shots shows its animation.
    anim->play(state, 0, 0);
}

void PlayerGun::playOnMain(const rf::AudioClipRef& clip) {
    rf::AudioSource& source = *mainAudioSource;
    source.clip = clip;
    source.play();
}

rf::SceneObject& PlayerGun::cloneAt(const rf::ObjectRef& prefab, const rf::ObjectRef& spawnPoint) {
    const rf::Transform& at = spawnPoint->transform();
    return rf::instantiate(*prefab, at.position(), at.rotation());
}

void PlayerGun::fireBullet(const rf::ObjectRef& prefab, const rf::ObjectRef& spawnPoint) {
    rf::SceneObject& bullet = cloneAt(prefab, spawnPoint);
    // The clone already has the spawn point's rotation, so its forward axis is the direction of
    // fire; the default bulletForce gives 400 units/s.
    setLaunchVelocity(bullet, bullet.transform().forward() * bulletForce);
}

}  // namespace player
