// FpsControllerTarn: the first-person body. It turns the arms (which carry the cameras and the
// gun) and the body from drags on the "CameraLook" touch field and the look stick, keeps the
// vertical look within
// its limits, moves the body by the named axes, lets it jump and plays footsteps. It sits on the
// body, next to a Rigidbody, a CapsuleCollider and an AudioSource; `arms` is a separate object
// that the controller keeps at `armPosition` from the body.
//
//   start          finds the touch field, freezes the body's rotation, places the arms on the
//                  body, sets the footstep loop, checks the look limits (clamped into -90..90
//                  with a warning; swapped with a warning when the maximum is below the minimum)
//   physics step   look: the smoothed view angles turn the arms (yaw about the world up, pitch
//                  about their own -x), the body takes the yaw; move: the smoothed wanted
//                  velocity, unless a wall blocks it in the air; then the body counts as airborne
//                  until a contact of the step finds ground below it
//   each frame     the frame's drag and stick add to the wanted view angles; the arms follow
//                  the body; "Jump" when grounded; footsteps while it moves
//
// Every pixel of drag turns the view by mouseSensitivity degrees (times the player's look
// sensitivity setting) in all, whatever the frame rate: the drags add up into wanted angles that
// the view follows, critically damped, over rotationSmoothness. The look stick turns it by
// stickLookSpeed degrees per second at full tilt. Invert look flips the vertical direction.
#pragma once

#include <string>
#include <tuple>

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "player/fixed_touch_field.h"

namespace FPSControllerTarn {

class FpsControllerTarn : public rf::Component {
  public:
    // Names of the input axes and buttons the body reads. The look reads the touch field.
    struct FpsInput {
        std::string move = "Horizontal";  // axis, sideways
        std::string strafe = "Vertical";  // axis, forward
        std::string run = "Fire3";        // button, held
        std::string jump = "Jump";        // button, went down
        std::string lookX = "LookX";      // axis, look stick right
        std::string lookY = "LookY";      // axis, look stick up
        static constexpr auto members() {
            return std::tuple{
                rf::member("move", &FpsInput::move),   rf::member("strafe", &FpsInput::strafe),
                rf::member("run", &FpsInput::run),     rf::member("jump", &FpsInput::jump),
                rf::member("lookX", &FpsInput::lookX), rf::member("lookY", &FpsInput::lookY)};
        }
    };

    // Critically damped smoothing of an angle in degrees, along the shortest way round.
    class SmoothRotation {
      public:
        explicit SmoothRotation(float startValue = 0) : _current(startValue) {}
        // Moves towards `target` over the current step (the frame time, or the step length in
        // a physics step) and returns the new value.
        float Update(float target, float smoothTime);
        // The same over a step of `deltaTime` seconds.
        float Update(float target, float smoothTime, float deltaTime);
        float Current() const { return _current; }
        void SetCurrent(float value) { _current = value; }

      private:
        float _current;
        float _currentVelocity = 0;
    };

    // The same smoothing for plain values (velocity components, view angles that add up).
    class SmoothVelocity {
      public:
        float Update(float target, float smoothTime);
        float Update(float target, float smoothTime, float deltaTime);
        float Current() const { return _current; }
        void SetCurrent(float value) { _current = value; }

      private:
        float _current = 0;
        float _currentVelocity = 0;
    };

    rf::ObjectRef arms;                 // the arms that look around
    rf::Vec3 armPosition;               // arms' offset from the body, in the body's space
    rf::AudioClipRef walkingSound;      // footstep loop when walking
    rf::AudioClipRef runningSound;      // footstep loop when running
    float walkingSpeed = 5;             // units per second
    float runningSpeed = 9;             // units per second while "run" is held
    float movementSmoothness = 0.125f;  // smoothing time of the horizontal velocity, seconds
    float jumpForce = 35;               // upward impulse of a jump, newton seconds
    float mouseSensitivity = 0.2f;      // degrees per pixel of drag
    float stickLookSpeed = 150;         // degrees per second with the look stick at full tilt
    float rotationSmoothness = 0.05f;   // smoothing time of the view angles, seconds
    float minVerticalAngle = -90;       // lower look limit, degrees, -90..90
    float maxVerticalAngle = 90;        // upper look limit, degrees, -90..90, >= the minimum
    FpsInput input;

    // Run-time state.
    bool _isGrounded = false;      // the body stood on something in the latest physics step
    rf::Ref<FixedTouchField> ftf;  // the look input, found at start

    // Degrees the view turns per pixel of drag, x and y, with the player's look settings (y is
    // negative when the look is inverted).
    rf::Vec2 lookDegreesPerPixel() const;
    // Reads the stored look sensitivity and invert setting again (after the settings changed;
    // by name: SettingsChanged).
    void readLookSettings();

    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onCollisionStay(const rf::Collision& collision) override;

    static void describe(rf::TypeBuilder<FpsControllerTarn>& t);

  private:
    void look();
    void takeLookInput();
    void move();
    bool wallAhead(rf::Vec3 velocity);
    void checkLookLimits();

    rf::Ref<rf::Rigidbody> _rigidbody;
    rf::Ref<rf::CapsuleCollider> _collider;
    rf::Ref<rf::AudioSource> _audioSource;
    // The view angles turned so far, degrees. Plain smoothing: the wanted angles run ahead by any
    // amount and the view must follow them, not the shorter way round.
    SmoothVelocity _rotationX, _rotationY;
    rf::Vec2 _lookTarget;  // the view angles wanted so far, degrees
    float _lookScale = 1;  // the stored look sensitivity, 1 = as shipped
    bool _invertLook = false;
    SmoothVelocity _velocityX, _velocityZ;
    static constexpr int kCastResults = 8;
    rf::RaycastHit _groundCastResults[kCastResults];  // reused by the ground check
    rf::RaycastHit _wallCastResults[kCastResults];    // reused by the wall check
};

}  // namespace FPSControllerTarn
