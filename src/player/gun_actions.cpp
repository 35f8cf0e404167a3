/*
 * Turns input into animator states and gun flags. The methods poll the input when called and share
 * state through gun_: walkAndRun writes isRunning, holster writes holstered, and knifeAndGrenade
 * does nothing while isInspecting is set.
 */
#include "player/gun_actions.h"

#include "platform/input/input.h"
#include "player/gun_input.h"
#include "player/player_gun.h"

namespace player {

void GunActions::knifeAndGrenade() {
    if (gun_.isInspecting) {
        return;
    }
    if (rf::Input::getButtonDown(gun_input::kKnife1)) {
        gun_.playState("Knife Attack 1");
    }
    if (rf::Input::getButtonDown(gun_input::kKnife2)) {
        gun_.playState("Knife Attack 2");
    }
    if (rf::Input::getButtonDown(gun_input::kGrenade)) {
        gun_.startCoroutine(GrenadeSpawnDelay());
        gun_.playState("GrenadeThrow");
    }
}

void GunActions::inspect() {
    if (rf::Input::getButtonDown(gun_input::kInspect)) {
        gun_.anim->setTrigger("Inspect");
    }
}

void GunActions::holster() {
    if (rf::Input::getButtonDown(gun_input::kHolster)) {
        // hasBeenHolstered keeps the result of the last press, so presses alternate between
        // putting away and taking out.
        gun_.holstered = !gun_.hasBeenHolstered;
        gun_.playOnMain(gun_.holstered ? gun_.SoundClips.holsterSound
                                       : gun_.SoundClips.takeOutSound);
        gun_.hasBeenHolstered = gun_.holstered;
    }
    gun_.anim->setBool("Holster", gun_.holstered);
}

void GunActions::walkAndRun() {
    const bool moving =
        rf::Input::getButton(gun_input::kMoveX) || rf::Input::getButton(gun_input::kMoveY);
    const bool firing = gun_.description.firingStopsWalk && gun_.isShooting;
    // Walk uses isRunning as the previous call left it, since the new value is set below; on the
    // call where a run starts, Walk can still be true beside Run.
    gun_.anim->setBool("Walk", moving && !gun_.isRunning && !firing);
    gun_.isRunning =
        rf::Input::getAxisRaw(gun_input::kMoveY) > 0 && rf::Input::getButton(gun_input::kRun);
    gun_.anim->setBool("Run", gun_.isRunning);
}

rf::Task GunActions::GrenadeSpawnDelay() {
    // The throw state is already playing during this wait; the spawn point is looked up only
    // afterwards.
    co_await rf::waitSeconds(gun_.grenadeSpawnDelay);
    gun_.cloneAt(*gun_.mounts().grenadePrefab, *gun_.mounts().grenadeSpawnPoint);
}

}  // namespace player
