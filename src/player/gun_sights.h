// GunSights: aiming, a part of every PlayerGun. While the aim input is held and the gun is not
// reloading, running or inspecting, the camera's field of view blends toward the mounted sight
// (the iron sights, then scopes 1..4, of those the gun's description lists) or, for a gun with
// one fixed zoom, toward that zoom; the matching aim bools of the animator follow, the aim sound
// plays once per aim, the reticles of the mounted scopes show and a lens takes its aiming colour.
// At creation the models of the mounted attachments show and the others hide.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/render/mesh_renderer.h"
#include "player/gun_part.h"

namespace player {

class GunSights : public GunPart {
  public:
    using GunPart::GunPart;

    // A gun without sight models: aiming blends toward `fov` and sets only "Aim".
    void zoomTo(const float& fov) { zoom_ = &fov; }
    // `lens` takes the colour `aiming` while aiming and `idle` otherwise.
    void tintLens(const rf::Ref<rf::MeshRenderer>& lens, const rf::Color& aiming,
                  const rf::Color& idle);

    void mountAttachments();  // at creation
    void frame();             // each frame, first of all
    void playAimFire();       // the states of an aiming shot

  private:
    bool mounted(int scope) const;
    float aimFov(int scope) const;
    void blendFov(float target);
    void aimThroughMounted(bool aiming);
    void aimSoundOnce(bool aiming);

    const float* zoom_ = nullptr;
    const rf::Ref<rf::MeshRenderer>* lens_ = nullptr;
    const rf::Color* lensAiming_ = nullptr;
    const rf::Color* lensIdle_ = nullptr;
};

}  // namespace player
