#include "enemies/top_down_camera.h"

#include "combat/combat_contract.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace enemies {

rf::Camera* VexTopDownCamera::rigCamera() const {
    return object().getComponentInChildren<rf::Camera>(true);
}

// Fills the countdown from the configured duration, so a shake started by setting isShaking alone
// runs at full length.
void VexTopDownCamera::onCreate() {
    actualShakeTimer = shakeTimer;
}

void VexTopDownCamera::onFrame() {
    if (rf::Input::getKeyDown("B")) {
        EnableBlood();
    }
}

void VexTopDownCamera::onLateFrame() {
    followAndShake();
}

// A call during a running shake restarts it at the new strength and duration; nothing is added up.
// shakeTimer keeps the full duration because the fade divides by it, while actualShakeTimer is the
// part that counts down.
void VexTopDownCamera::Shake(float factor, float duration) {
    shakeFactor = factor;
    shakeTimer = duration;
    actualShakeTimer = duration;
    isShaking = true;
}

void VexTopDownCamera::ExplosionShake(float factor, float duration) {
    shakeExpFactor = factor;
    shakeExpTimer = duration;
    actualExpShakeTimer = duration;
    isExpShaking = true;
}

// Draws each axis from -shakeFac to shakeFac and scales the result by the share of time left. An
// explosion of factor 5 and duration 1 with 0.25 left gives at most 1.25 per axis. randomShakePos
// keeps the unscaled draw, and a duration of zero yields no offset instead of a division by zero.
rf::Vec3 VexTopDownCamera::CalculateRandomShake(float shakeFac, bool isExplosion) {
    randomShakePos = {rf::random::range(-shakeFac, shakeFac),
                      rf::random::range(-shakeFac, shakeFac),
                      rf::random::range(-shakeFac, shakeFac)};
    const float left = isExplosion ? actualExpShakeTimer : actualShakeTimer;
    const float duration = isExplosion ? shakeExpTimer : shakeTimer;
    return duration > 0 ? randomShakePos * (left / duration) : rf::Vec3::zero();
}

bool VexTopDownCamera::carriedByTarget() const {
    return TargetToFollow && object().isDescendantOf(*TargetToFollow);
}

// The first call records the rig's pose; later calls put it back, which cancels whatever movement
// the parent passed on since the last frame.
void VexTopDownCamera::holdWorldPlacement() {
    rf::Transform& rig = transform();
    if (!holding_) {
        heldPosition_ = rig.position();
        heldRotation_ = rig.localRotation();
        holding_ = true;
    }
    rig.setPosition(heldPosition_);
    rig.setRotation(heldRotation_);
}

// The order matters for a carried rig: the held pose is restored first, so easing starts from the
// rig's own place and not from where the target dragged it. The result is stored afterwards, so
// this frame's easing and shake carry over to the next.
void VexTopDownCamera::followAndShake() {
    const bool carried = carriedByTarget();
    if (carried) {
        holdWorldPlacement();
    }
    follow(rf::Time::deltaTime());
    if (carried) {
        heldPosition_ = transform().position();
    }
}

void VexTopDownCamera::follow(float dt) {
    rf::Transform& rig = transform();
    if (TargetToFollow) {
        // Closes a share of the remaining gap: at FollowSpeed 1 and a dt of 0.02, a gap of 10
        // units shrinks by 0.2 this frame.
        rig.setPosition(
            rf::lerp(rig.position(), TargetToFollow->transform().position(), FollowSpeed * dt));
        // The height heads for the sum of both values, so TargetHeight 0 with an offset of -1
        // settles towards -1. It stands still while there is no target.
        ActualHeight = rf::lerp(ActualHeight, TargetHeight + targetHeightOffset, HeightSpeed * dt);
        if (CameraOffset) {
            CameraOffset->transform().setLocalPosition({0, 0, ActualHeight});
        }
    }
    if (!isShaking && !isExpShaking) {
        return;
    }
    // The references let one block serve both shakes and write back to the chosen one's members.
    // While an explosion runs, the weapon shake's countdown is paused, and it resumes afterwards.
    const bool explosion = isExpShaking;
    bool& running = explosion ? isExpShaking : isShaking;
    float& left = explosion ? actualExpShakeTimer : actualShakeTimer;
    const float duration = explosion ? shakeExpTimer : shakeTimer;
    // The shake ends on the frame after its countdown has dropped below zero. Refilling it here
    // leaves the next shake a full duration.
    if (left < 0) {
        running = false;
        left = duration;
        return;
    }
    left -= dt;
    const float factor = explosion ? shakeExpFactor : shakeFactor;
    const float smoothness = explosion ? shakeExpSmoothness : shakeSmoothness;
    const rf::Vec3 local = rig.localPosition();
    // The blend adds only smoothness * dt of the offset: with smoothness 5 and a dt of 0.02 that
    // is a tenth, so an offset of 3 moves the rig by 0.3. The nudge is not taken back here;
    // following the target pulls the rig in again.
    rig.setLocalPosition(
        rf::lerp(local, local + CalculateRandomShake(factor, explosion), smoothness * dt));
}

// The toggle goes by showBlood and does not read the mask, so the flag has to match the camera's
// initial mask. With the default of true, the first call hides the layer.
void VexTopDownCamera::EnableBlood() {
    rf::Camera* camera = rigCamera();
    if (!camera) {
        return;
    }
    const int blood = rf::layerFromName(combat::layers::kBlood);
    if (!showBlood) {
        camera->cullingMask.add(blood);
        showBlood = true;
    } else {
        camera->cullingMask.remove(blood);
        showBlood = false;
    }
}

void VexTopDownCamera::describe(rf::TypeBuilder<VexTopDownCamera>& t) {
    using C = VexTopDownCamera;
    t.field("FollowSpeed", &C::FollowSpeed).field("TargetToFollow", &C::TargetToFollow);
    t.field("TargetHeight", &C::TargetHeight).field("targetHeightOffset", &C::targetHeightOffset);
    t.field("ActualHeight", &C::ActualHeight).field("HeightSpeed", &C::HeightSpeed);
    t.field("CameraOffset", &C::CameraOffset).field("isShaking", &C::isShaking);
    t.field("shakeFactor", &C::shakeFactor).field("shakeTimer", &C::shakeTimer);
    t.field("shakeSmoothness", &C::shakeSmoothness);
    t.field("actualShakeTimer", &C::actualShakeTimer).field("isExpShaking", &C::isExpShaking);
    t.field("shakeExpFactor", &C::shakeExpFactor).field("shakeExpTimer", &C::shakeExpTimer);
    t.field("shakeExpSmoothness", &C::shakeExpSmoothness);
    t.field("actualExpShakeTimer", &C::actualExpShakeTimer);
    t.field("movShaking", &C::movShaking).field("randomShakePos", &C::randomShakePos);
    t.field("showBlood", &C::showBlood);
    t.op("EnableBlood", &C::EnableBlood);
}

// ---- multiplayer ----

void VexTopDownMutiplayerCam::onCreate() {
    VexTopDownCamera::onCreate();
    Mcamera = rigCamera();
    SetMultiplayerCamHeight();
    // Snaps to the height instead of easing from zero at the start. The call before it changes
    // TargetHeight only if players and the target object are already set.
    ActualHeight = TargetHeight;
    ActivateWalls(false);
}

// May be called again with a new set of players: the target object is created once and reused. The
// count argument is ignored, since the size of playersGO decides the height rule.
void VexTopDownMutiplayerCam::MultiplayerCam(std::vector<rf::ObjectRef> playerForCamera,
                                             int /*actualPlayerCount*/) {
    multiplayerCam = true;
    if (!multiplayerCamTarget) {
        multiplayerCamTarget = object().scene().createObject("MultiPlayerCamTarget").ref();
    }
    TargetToFollow = multiplayerCamTarget;
    cameraBounds.assign(4, rf::Vec3::zero());
    playersGO = std::move(playerForCamera);
    SetMultiplayerCamHeight();
}

// Compares each pair once and skips empty references. With fewer than two players present the
// result is 0.
float VexTopDownMutiplayerCam::MostDistantPlayer() const {
    float most = 0;
    for (size_t i = 0; i < playersGO.size(); ++i) {
        for (size_t j = i + 1; j < playersGO.size(); ++j) {
            if (playersGO[i] && playersGO[j]) {
                most = std::max(most, rf::distance(playersGO[i]->transform().position(),
                                                   playersGO[j]->transform().position()));
            }
        }
    }
    return most;
}

void VexTopDownMutiplayerCam::SetMultiplayerCamHeight() {
    const size_t n = playersGO.size();
    // Outside one to four players, the target position and height stay as they were.
    if (n == 0 || n > 4 || !multiplayerCamTarget) {
        return;
    }
    rf::Vec3 sum;
    for (const rf::ObjectRef& p : playersGO) {
        if (p) {
            sum += p->transform().position();
        }
    }
    rf::Transform& target = multiplayerCamTarget->transform();
    if (n == 1) {
        if (playersGO[0]) {
            target.setPosition(playersGO[0]->transform().position());
        }
        // A lone player gets a fixed height; with the default offset of -1 the rig then eases
        // towards -3.
        TargetHeight = -2;
        return;
    }
    // The correction is subtracted on all three axes, so the default of -3 adds 3 to each: a
    // midpoint of (4, 0, 2) puts the target at (7, 3, 5).
    target.setPosition(sum / static_cast<float>(n) - rf::Vec3::one() * targetHeightCorrection);
    const float spread = MostDistantPlayer();
    const float low = targetHeightVariation.x, high = targetHeightVariation.y;
    if (n == 2) {
        if (useCameraColisions) {
            return;
        }
        if (spread > low && spread < high) {
            // lastHeight trails one step behind. With factor 1, spreads of 38, 39 and then 41 set
            // heights 38 and 39, and the third, outside the band of 10 to 40, falls back to 38.
            lastHeight = TargetHeight;
            TargetHeight = spread * targetHeightDistanceFactor;
        } else {
            TargetHeight = lastHeight;
        }
        return;
    }
    // More players need a wider spread before the height reacts: with the default band, three
    // start above 20 and four above 25. Outside the band the last height stays.
    const float bandLow = n == 3 ? 2 * low : 2.5f * low;
    if (spread > bandLow && spread < high) {
        TargetHeight = spread * targetHeightDistanceFactor;
    }
}

// Walls are placed on each step, even during the wait, so they already stand at the view's edges
// when activateTimer passes 3 and they are switched on.
void VexTopDownMutiplayerCam::onPhysicsStep() {
    if (!multiplayerCam) {
        return;
    }
    SetMultiplayerCamHeight();
    if (activateTimer <= 3) {
        activateTimer += rf::Time::deltaTime();
    } else if (useCameraColisions && !wallActivated) {
        ActivateWalls(true);
    }
    placeWalls();
}

void VexTopDownMutiplayerCam::placeWalls() {
    rf::Camera* camera = Mcamera.get();
    if (!camera) {
        return;
    }
    const rf::Vec4 b = camaraLimitBounds;
    // Insets count inwards from each edge: 0.1 for left and right gives viewport x of 0.1 and 0.9.
    // Each point sits halfway along its edge.
    const rf::Vec3 viewport[4] = {
        {b.x, 0.5f, 10}, {1 - b.y, 0.5f, 10}, {0.5f, b.z, 10}, {0.5f, 1 - b.w, 10}};
    cameraBounds.resize(4);
    const rf::Vec3 eye = camera->transform().position();
    // The layer's number itself is the mask, as the level data expects.
    const auto floorMask = static_cast<uint32_t>(rf::layerFromName(combat::layers::kFloor));
    for (size_t i = 0; i < 4; ++i) {
        cameraBounds[i] = camera->viewportToWorldPoint(viewport[i]);
        if (i >= walls.size() || !walls[i]) {
            continue;
        }
        rf::RaycastHit hit;
        // A miss leaves the wall where it last stood. On a hit only x and z are used, and the
        // wall's height is pinned to 0.
        if (rf::Physics::raycast(eye, cameraBounds[i] - eye, hit, 999, floorMask)) {
            walls[i]->transform().setPosition({hit.point.x, 0, hit.point.z});
        }
    }
}

void VexTopDownMutiplayerCam::ActivateWalls(bool active) {
    for (const rf::ObjectRef& wall : walls) {
        if (wall) {
            wall->setActive(active);
        }
    }
    // Set even when the list holds no walls, which stops onPhysicsStep from activating them again
    // on each step.
    wallActivated = active;
}

// Clearing the timer makes the walls wait through the whole delay again. The flag is cleared here
// as well because ActivateWalls is virtual and an override need not do it.
void VexTopDownMutiplayerCam::ResetWalls() {
    ActivateWalls(false);
    wallActivated = false;
    activateTimer = 0;
}

void VexTopDownMutiplayerCam::describe(rf::TypeBuilder<VexTopDownMutiplayerCam>& t) {
    using C = VexTopDownMutiplayerCam;
    t.base<VexTopDownCamera>();
    t.field("Mcamera", &C::Mcamera).field("multiplayerCam", &C::multiplayerCam);
    t.field("multiplayerCamTarget", &C::multiplayerCamTarget).field("playersGO", &C::playersGO);
    t.field("targetHeightVariation", &C::targetHeightVariation);
    t.field("targetHeightDistanceFactor", &C::targetHeightDistanceFactor);
    t.field("targetHeightCorrection", &C::targetHeightCorrection);
    t.field("targetHeightLimit", &C::targetHeightLimit).field("walls", &C::walls);
    t.field("cameraBounds", &C::cameraBounds).field("camaraLimitBounds", &C::camaraLimitBounds);
    t.field("activateTimer", &C::activateTimer).field("wallActivated", &C::wallActivated);
    t.field("useCameraColisions", &C::useCameraColisions).field("lastHeight", &C::lastHeight);
    t.op("SetMultiplayerCamHeight", &C::SetMultiplayerCamHeight);
    t.op("ActivateWalls", &C::ActivateWalls).op("ResetWalls", &C::ResetWalls);
}

}  // namespace enemies
