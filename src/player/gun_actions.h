// GunActions: what the arms do besides shooting and reloading: the knife attacks and the grenade
// throw (not while inspecting), inspecting, holstering and taking out, and the walk and run bools
// of the animator. A run (forward with the run input) blocks aiming and firing.
#pragma once

#include "platform/core/coroutine.h"
#include "player/gun_part.h"

namespace player {

class GunActions : public GunPart {
  public:
    using GunPart::GunPart;

    void knifeAndGrenade();
    void inspect();
    void holster();
    void walkAndRun();

  private:
    rf::Task GrenadeSpawnDelay();
};

}  // namespace player
