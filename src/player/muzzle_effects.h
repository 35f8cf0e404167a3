// MuzzleEffects: what a PlayerGun's shot shows and sounds like, by the flash pattern of its
// description: the shot sound (the silenced one with a mounted silencer), the shot animation, the
// muzzle particles, the sparks and the flash light for `lightDuration`. With `randomMuzzleflash`
// a draw in [minRandomValue, maxRandomValue) each frame decides: only a 1 flashes.
#pragma once

#include "platform/core/coroutine.h"
#include "player/gun_part.h"

namespace player {

class MuzzleEffects : public GunPart {
  public:
    using GunPart::GunPart;

    void darken();           // at creation: the light off
    void loadShotSound();    // at start
    void drawRandomFlash();  // each frame
    void shot();             // one shot's sound, animation and flash

  private:
    void perShot();
    void flashFirst();
    // The aiming states, then the random flash or (unsilenced) one particle.
    void aimingShot();
    void emitParticle();
    void randomFlash();
    void plainFlash();
    rf::Task MuzzleFlashLight();
};

}  // namespace player
