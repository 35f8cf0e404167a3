// AutoPlayer: the harness's built-in player (--autoplay). Each frame it looks at the live scene
// through the first-person rig's eyes, picks the nearest visible enemy ("Enemy"-tagged: living
// enemies only, as the dead drop the tag), else the nearest other thing worth shooting (active
// objects tagged "Target", "ExplosiveBarrel" or "GasTank" that are not already hit), drags the
// "CameraLook" touch field toward it and fires the rig's gun through the ShootButton, exactly as
// a player would: it queues pointer events into the installed input system, which the UI
// delivers at the next frame start.
//
//   look   the middle mouse button held on the look field, moved by the drag that turns the
//          view by a share of the remaining aim error (the rig's mouseSensitivity and smoothing
//          do the rest); lifted and pressed again at the field's centre before it leaves it
//   fire   finger 0 on the ShootButton while the aim error is within the target's apparent
//          size and nothing blocks the shot: held for the guns that fire while held, tapped for
//          those that fire once per tap or press
// The middle button is used for looking because it is no fire input of any gun and no primary
// pointer, so looking never fires and firing never disturbs the look.
//
// The app makes one when --autoplay is given and has it join the engine it built:
//   player::AutoPlayer autoplay;  built.join(autoplay);
// Without an installed input or UI system, or without a rig in the scene, it does nothing.
#pragma once

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/physics.h"

namespace FPSControllerTarn {
class FpsControllerTarn;
}

namespace player {

class PlayerGun;

class AutoPlayer final : public rf::EngineSystem {
  public:
    // Share of the aim error the view is turned by per frame, 0..1.
    static constexpr float kLookGain = 0.25f;
    // The fastest turn it drags for, degrees per second.
    static constexpr float kMaxTurnSpeed = 240;
    // Directions within this angle of the view count as in view, degrees.
    static constexpr float kViewHalfAngle = 55;
    // Seconds a tap is held, and the pause between taps, for the tap-fired guns.
    static constexpr float kTapHold = 0.05f;
    static constexpr float kTapPause = 0.1f;

    AutoPlayer() = default;
    ~AutoPlayer() override;
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // The object it aims at now, or none.
    rf::SceneObject* target() const { return target_.get(); }

    rf::FramePhases phases() const override { return {rf::FramePhase::Render}; }
    void run(rf::FramePhase, float) override { render(); }
    void render();
    void sceneUnloading() override;

  private:
    struct Aim {
        rf::Vec3 point;       // world point to hit
        float radius = 0.5f;  // world units: roughly how big it is
    };
    bool worthShooting(rf::SceneObject& candidate) const;
    Aim aimOf(rf::SceneObject& candidate) const;
    // Whether the first thing a ray from the eye meets on the way is the candidate.
    bool inSight(rf::Vec3 eye, rf::SceneObject& candidate, const Aim& aim);
    rf::SceneObject* chooseTarget(rf::Vec3 eye, rf::Vec3 forward);
    void steer(FPSControllerTarn::FpsControllerTarn& rig, rf::Vec3 eye, rf::Vec3 forward,
               const Aim& aim, float dt);
    void fire(PlayerGun& gun, bool wanted, float dt);
    void releaseLook();
    void releaseFire();

    rf::ObjectRef target_;
    // The look drag: whether the button is down, where it is (pixels) and where it went down.
    bool lookHeld_ = false;
    rf::Vec2 lookAt_;
    // The fire finger: whether it is down and how long it has been in its current state.
    bool fireHeld_ = false;
    rf::Vec2 fireAt_;
    float fireClock_ = 0;
    std::vector<rf::SceneObject*> candidates_;  // scratch, kept for its capacity
    static constexpr int kSightHits = 16;
    rf::RaycastHit sightHits_[kSightHits];
};

}  // namespace player
