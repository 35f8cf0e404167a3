// GunMagazine: the rounds in a PlayerGun and how it refills them, by the reload kind of the gun's
// description. Each frame it reads back from the animator whether a reload plays, checks for an
// empty magazine (and, where the gun does, says "OUT OF AMMO" and starts the automatic reload);
// `reload` is the reload by hand. A reload fills the magazine at once; its animation then blocks
// firing while it plays. Two guns add a piece: the handgun's slide stays back while empty, the
// rocket launcher's visible round hides for a while after the magazine runs dry.
#pragma once

#include "platform/core/coroutine.h"
#include "platform/core/handle.h"
#include "platform/render/mesh_renderer.h"
#include "player/gun_part.h"

namespace player {

class GunMagazine : public GunPart {
  public:
    using GunPart::GunPart;

    // The slide: while the magazine is empty the animator bool "Out Of Ammo Slider" is on and
    // layer 1 at full weight; `timer` seconds after a reload begins both are released. `running`
    // tells whether that wait is on.
    void lockSlide(const float& timer, bool& running);
    // The visible round hides when the magazine runs dry and shows again `delay` seconds later.
    void hideRoundWhenDry(const rf::Ref<rf::MeshRenderer>& round, const float& delay);

    void fill();          // at creation
    void readAnimator();  // each frame, before anything reads isReloading
    void frame();         // each frame, before the trigger
    bool reloadsByHand() const;
    void reload();

  private:
    void checkEmpty();
    void startSlideBack();
    void reloadClip();
    void hideCartridgeForAWhile();
    rf::Task AutoReload();
    rf::Task ShowBulletInMag();
    rf::Task SlideBack();
    rf::Task ShowRound();

    const float* slideTimer_ = nullptr;
    bool* slideRunning_ = nullptr;
    const rf::Ref<rf::MeshRenderer>* round_ = nullptr;
    const float* roundDelay_ = nullptr;
};

}  // namespace player
