/*
 * Moves and turns the first-person player. Each frame gathers look input into _lookTarget, keeps
 * the arms at the body, and handles jumps and footsteps; each physics step smooths the view
 * towards that target and pushes the rigid body towards the wanted speed. The body takes the yaw
 * alone, while the arms take yaw and pitch. _isGrounded links the two rhythms: contacts set it,
 * and a physics step or a jump clears it. onStart must run first, since it fetches the components
 * the other steps use.
 */
#include "player/fps_controller_tarn.h"

#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "player/look_settings.h"

namespace FPSControllerTarn {

float FpsControllerTarn::SmoothRotation::Update(float target, float smoothTime) {
    return Update(target, smoothTime, rf::Time::deltaTime());
}

// Works on angles, so the approach takes the shorter way round: from 350 towards 10 it climbs 20
// degrees instead of falling 340.
float FpsControllerTarn::SmoothRotation::Update(float target, float smoothTime, float deltaTime) {
    _current = rf::smoothDampAngle(_current, target, _currentVelocity, smoothTime, deltaTime);
    return _current;
}

float FpsControllerTarn::SmoothVelocity::Update(float target, float smoothTime) {
    return Update(target, smoothTime, rf::Time::deltaTime());
}

// _currentVelocity carries the speed of approach from call to call, so each smoothed value needs
// its own instance.
float FpsControllerTarn::SmoothVelocity::Update(float target, float smoothTime, float deltaTime) {
    _current = rf::smoothDamp(_current, target, _currentVelocity, smoothTime, deltaTime);
    return _current;
}

namespace {

// The Euler angle about x of a rotation with that forward axis, in -90..90 (its reading in
// 270..360 taken as negative). Measured from the forward axis rather than read from the Euler
// triple, which loses its precision this close to straight up or down, where the limit sits.
float pitchOf(rf::Vec3 forward) {
    // Looking down is positive: a forward axis of (0, -1, 1) gives 45, and straight up gives -90.
    return std::atan2(-forward.y, std::hypot(forward.x, forward.z)) * rf::kRadToDeg;
}

}  // namespace

void FpsControllerTarn::onStart() {
    rf::SceneObject* field = object().scene().find("CameraLook");
    ftf = field ? field->getComponent<FixedTouchField>() : nullptr;
    _rigidbody = getComponent<rf::Rigidbody>();
    // Keeps contacts from tipping the capsule over, and the |= preserves constraints already set.
    // look() still turns the body by writing its rotation directly.
    _rigidbody->constraints.bits |= rf::kFreezeRotation;
    _collider = getComponent<rf::CapsuleCollider>();
    _audioSource = getComponent<rf::AudioSource>();
    arms->transform().setPositionAndRotation(transform().position(), transform().rotation());
    _audioSource->clip = walkingSound;
    _audioSource->loop = true;
    _rotationX = SmoothVelocity();
    _rotationY = SmoothVelocity();
    _lookTarget = {};
    readLookSettings();
    _velocityX = SmoothVelocity();
    _velocityZ = SmoothVelocity();
    checkLookLimits();
}

void FpsControllerTarn::checkLookLimits() {
    // The loop goes through pointers so that a clamped value lands back in the field.
    for (float* limit : {&minVerticalAngle, &maxVerticalAngle}) {
        if (*limit < -90 || *limit > 90) {
            rf::logWarning("Rotation restrictions should be between -90 and 90 degrees.");
            *limit = rf::clamp(*limit, -90.0f, 90.0f);
        }
    }
    // Compared after the clamp: a minimum of 80 with a maximum of -100 becomes 80 and -90, then
    // swaps to -90 and 80.
    if (maxVerticalAngle < minVerticalAngle) {
        rf::logWarning("maxVerticalAngle should be greater than minVerticalAngle.");
        std::swap(minVerticalAngle, maxVerticalAngle);
    }
}

void FpsControllerTarn::onPhysicsStep() {
    look();
    move();
    // Cleared after move() has used it. onCollisionStay sets it again while contacts find ground,
    // so leaving the ground needs no event of its own.
    _isGrounded = false;
}

void FpsControllerTarn::readLookSettings() {
    const player::LookSettings settings = player::readLookSettings();
    _lookScale = settings.sensitivity;
    _invertLook = settings.invert;
}

// With mouseSensitivity 0.2 and a scale of 1.5, a pixel is worth 0.3 degrees on both axes;
// inverting makes the vertical one -0.3.
rf::Vec2 FpsControllerTarn::lookDegreesPerPixel() const {
    const float perPixel = mouseSensitivity * _lookScale;
    return {perPixel, _invertLook ? -perPixel : perPixel};
}

void FpsControllerTarn::takeLookInput() {
    const rf::Vec2 perPixel = lookDegreesPerPixel();
    const rf::Vec2 drag = ftf->TouchDist;
    // The stick gives a rate and is scaled by frame time; the drag is already a distance and is
    // not.
    const float stick = stickLookSpeed * _lookScale * rf::Time::deltaTime();
    const float stickY = _invertLook ? -stick : stick;
    // Added up rather than assigned, because frames and physics steps run at different rates and
    // look() may run several times, or not at all, between two frames.
    _lookTarget.x += drag.x * perPixel.x + rf::Input::getAxis(input.lookX) * stick;
    _lookTarget.y += drag.y * perPixel.y + rf::Input::getAxis(input.lookY) * stickY;
}

void FpsControllerTarn::look() {
    // The yaw keeps turning one way for as long as the player likes: keep its numbers small.
    if (std::abs(_lookTarget.x) > 360 && std::abs(_rotationX.Current()) > 360) {
        // Target and smoothed value shift together, so the gap still to be turned is unchanged:
        // 370 and 365 become 10 and 5.
        const float turn = std::copysign(360.0f, _lookTarget.x);
        _lookTarget.x -= turn;
        _rotationX.SetCurrent(_rotationX.Current() - turn);
    }
    const float yawBefore = _rotationX.Current();
    const float pitchBefore = _rotationY.Current();
    // Just the change made by the smoothing is applied to the arms, so the smoothed values need
    // not match the arms' actual angles.
    const float rx = _rotationX.Update(_lookTarget.x, rotationSmoothness) - yawBefore;
    const float ry = _rotationY.Update(_lookTarget.y, rotationSmoothness) - pitchBefore;

    rf::Transform& armsTransform = arms->transform();
    const float pitch = pitchOf(armsTransform.forward());
    // A positive ry turns the view up and so lowers pitch. With pitch 30 (looking down) and limits
    // of -90 and 90, ry may run from -59.99 to 119.99, which stops the view 0.01 degrees short of
    // vertical either way.
    const float clampedY =
        rf::clamp(ry, pitch + minVerticalAngle + 0.01f, pitch + maxVerticalAngle - 0.01f);
    if (clampedY != ry) {
        // At a limit the rest of the wanted pitch is dropped, so turning back answers at once.
        _rotationY.SetCurrent(pitchBefore + clampedY);
        _lookTarget.y = pitchBefore + clampedY;
    }

    // Rotations multiplied on the right act in the arms' own axes, so the world's up axis is
    // converted first; yawing about the arms' own up axis would roll a tilted view.
    const rf::Vec3 localUp = armsTransform.inverseTransformDirection(rf::Vec3::up());
    const rf::Quat turned = armsTransform.rotation() * rf::Quat::angleAxis(rx, localUp) *
                            rf::Quat::angleAxis(clampedY, rf::Vec3::left());
    // The body turns before the arms are written, so arms attached beneath it still end at the
    // intended world rotation.
    transform().setEulerAngles({0, turned.eulerAngles().y, 0});
    armsTransform.setRotation(turned);
}

void FpsControllerTarn::move() {
    // input.move feeds the sideways axis and input.strafe the forward one. Normalizing keeps
    // diagonals from being faster: (1, 0, 1) becomes about (0.71, 0, 0.71).
    const rf::Vec3 wanted =
        rf::Vec3{rf::Input::getAxisRaw(input.move), 0, rf::Input::getAxisRaw(input.strafe)}
            .normalized();
    const rf::Vec3 velocity = transform().transformDirection(wanted) *
                              (rf::Input::getButton(input.run) ? runningSpeed : walkingSpeed);
    if (wallAhead(velocity)) {
        // No push is given against a wall, and smoothing starts again from zero once the way is
        // free.
        _velocityX.SetCurrent(0);
        _velocityZ.SetCurrent(0);
        return;
    }
    const float sx = _velocityX.Update(velocity.x, movementSmoothness);
    const float sz = _velocityZ.Update(velocity.z, movementSmoothness);
    rf::Rigidbody& body = *_rigidbody;
    const rf::Vec3 current = body.velocity();
    // Adds just the missing speed, whatever the body's mass: smoothed 3 against a current 1 adds
    // 2. The zero in y leaves falling and jumping alone.
    body.addForce({sx - current.x, 0, sz - current.z}, rf::PushMode::VelocityChange);
}

bool FpsControllerTarn::wallAhead(rf::Vec3 velocity) {
    const rf::Vec3 direction = velocity.normalized();
    // Standing bodies have no walls; with no wanted motion there is no way to sweep.
    if (_isGrounded || direction == rf::Vec3::zero()) {
        return false;
    }
    rf::CapsuleCollider& capsule = *_collider;
    const rf::Bounds bounds = capsule.bounds();
    const float radius = capsule.radius;
    // Offset from the middle to the centre of each end sphere: height 2 and radius 0.5 give 0.5.
    const rf::Vec3 half = rf::Vec3::up() * (capsule.height / 2 - radius);
    const int count = rf::Physics::capsuleCastAll(
        bounds.centre + half, bounds.centre - half, radius, direction, _wallCastResults,
        kCastResults, radius * 0.04f, rf::kAllLayers, rf::TriggerQuery::Ignore);
    bool wall = false;
    for (int i = 0; i < count; ++i) {
        // The sweep can report the player's own capsule, which is no wall. The loop runs to the
        // end even after a find, so that each filled result is cleared.
        wall = wall || _wallCastResults[i].collider != &capsule;
        _wallCastResults[i] = {};
    }
    return wall;
}

void FpsControllerTarn::onCollisionStay(const rf::Collision&) {
    rf::CapsuleCollider& capsule = *_collider;
    const rf::Bounds bounds = capsule.bounds();
    // Slightly narrower than the capsule, so a wall touching its side is not taken for ground.
    const float radius = bounds.extents.x - 0.01f;
    // For a capsule of height 2 and radius 0.5, the sphere of radius 0.49 travels 0.755 down from
    // the centre, so it reaches 0.245 below the feet.
    const int count = rf::Physics::sphereCastAll(
        bounds.centre, radius, rf::Vec3::down(), _groundCastResults, kCastResults,
        bounds.extents.y - radius / 2, rf::kAllLayers, rf::TriggerQuery::Ignore);
    bool ground = false;
    for (int i = 0; i < count; ++i) {
        ground = ground || _groundCastResults[i].collider != &capsule;
        _groundCastResults[i] = {};
    }
    // Sets the flag but never clears it, so one contact without ground cannot undo another's find
    // in the same step.
    if (ground) {
        _isGrounded = true;
    }
}

void FpsControllerTarn::onFrame() {
    takeLookInput();
    arms->transform().setPosition(transform().transformPoint(armPosition));
    rf::Rigidbody& body = *_rigidbody;
    // Read here because a press lasts one frame, which a physics step could miss.
    if (_isGrounded && rf::Input::getButtonDown(input.jump)) {
        // Blocks a second jump until a contact finds ground again, and silences the footsteps
        // below in this same frame.
        _isGrounded = false;
        body.addForce(rf::Vec3::up() * jumpForce, rf::PushMode::Impulse);
    }
    rf::AudioSource& footsteps = *_audioSource;
    // The limit is on the squared speed, so steps sound above roughly 0.32 units per second.
    if (_isGrounded && body.velocity().sqrLength() > 0.1f) {
        const rf::AudioClipRef& clip =
            rf::Input::getButton(input.run) ? runningSound : walkingSound;
        if (!(footsteps.clip == clip)) {
            footsteps.clip = clip;
        }
        if (!footsteps.isPlaying()) {
            footsteps.play();
        }
    } else if (footsteps.isPlaying()) {
        footsteps.pause();
    }
}

void FpsControllerTarn::describe(rf::TypeBuilder<FpsControllerTarn>& t) {
    t.field("arms", &FpsControllerTarn::arms).field("armPosition", &FpsControllerTarn::armPosition);
    t.field("walkingSound", &FpsControllerTarn::walkingSound);
    t.field("runningSound", &FpsControllerTarn::runningSound);
    t.field("walkingSpeed", &FpsControllerTarn::walkingSpeed);
    t.field("runningSpeed", &FpsControllerTarn::runningSpeed);
    t.field("movementSmoothness", &FpsControllerTarn::movementSmoothness);
    t.field("jumpForce", &FpsControllerTarn::jumpForce);
    t.field("mouseSensitivity", &FpsControllerTarn::mouseSensitivity);
    t.field("stickLookSpeed", &FpsControllerTarn::stickLookSpeed);
    t.field("rotationSmoothness", &FpsControllerTarn::rotationSmoothness);
    t.field("minVerticalAngle", &FpsControllerTarn::minVerticalAngle);
    t.field("maxVerticalAngle", &FpsControllerTarn::maxVerticalAngle);
    t.field("input", &FpsControllerTarn::input);
    t.field("_isGrounded", &FpsControllerTarn::_isGrounded);
    // Lets a settings change reach a running player by name; otherwise the values copied in
    // onStart would stay in use.
    t.op("SettingsChanged", &FpsControllerTarn::readLookSettings);
}

}  // namespace FPSControllerTarn
