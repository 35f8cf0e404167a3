/*
 * Plays the game by queuing input events rather than calling the rig or gun directly. Each
 * render() finds the rig, its gun and a target, lets steer() drag the look field toward the
 * target, and lets fire() work the shoot button once the aim is close enough and the line is
 * clear. The drag and the fire finger persist between frames in lookHeld_ and fireHeld_, so each
 * path that gives up must release them, or the input system would go on seeing them held.
 */
#include "player/auto_player.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "combat/combat_contract.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_system.h"
#include "player/fps_controller_tarn.h"
#include "player/player_gun.h"
#include "player/projectile_script.h"
#include "player/shoot_button.h"
#include "player/target_enemy.h"
#include "player/target_script.h"

namespace player {
namespace {

using FPSControllerTarn::FpsControllerTarn;

constexpr std::string_view kShootableTags[] = {combat::tags::kTarget,
                                               combat::tags::kExplosiveBarrel,
                                               combat::tags::kGasTank, combat::tags::kEnemy};
// The look button: the middle mouse button, pointer id -3.
constexpr int kLookButton = 2;
constexpr int kFireFinger = 0;
// Pixels kept between the look drag and the edge of the field.
constexpr float kFieldMargin = 24;

// Zero along +z and growing toward +x: a direction of (1, 0, 1) gives 45 degrees.
float yawOf(rf::Vec3 v) {
    return std::atan2(v.x, v.z) * rf::kRadToDeg;
}

float pitchOf(rf::Vec3 v) {
    const float len = v.length();
    // Rounding can push the ratio just past 1, where asin gives NaN, hence the clamp; a zero
    // vector counts as level.
    return len > 0 ? std::asin(rf::clamp(v.y / len, -1.0f, 1.0f)) * rf::kRadToDeg : 0;
}

void queue(const rf::InputEvent& e) {
    if (rf::InputSystem* input = rf::inputSystem()) {
        input->queue(e);
    }
}

}  // namespace

AutoPlayer::~AutoPlayer() {
    if (rf::Engine::exists()) {
        // Leaves the engine before this object's memory goes, provided an engine still exists.
        rf::Engine::get().removeSystem(*this);
    }
}

bool AutoPlayer::worthShooting(rf::SceneObject& candidate) const {
    if (candidate.destroyRequested()) {
        return false;
    }
    if (const TargetEnemy* t = candidate.getComponent<TargetEnemy>()) {
        return !t->isHit && t->randomDeath == 0;
    }
    if (const TargetScript* t = candidate.getComponent<TargetScript>()) {
        return !t->isHit;
    }
    // Objects with neither component count as worth shooting until their destruction is requested.
    return true;
}

AutoPlayer::Aim AutoPlayer::aimOf(rf::SceneObject& candidate) const {
    if (rf::Collider* collider = candidate.getComponentInChildren<rf::Collider>()) {
        const rf::Bounds b = collider->bounds();
        // The smallest half extent is the radius, so a thin panel with extents (0.5, 1, 0.1) gets
        // 0.1 and is aimed at more tightly; 0.05 is the floor for flat colliders.
        return {b.centre, std::max(0.05f, std::min({b.extents.x, b.extents.y, b.extents.z}))};
    }
    return {candidate.transform().position(), 0.25f};
}

bool AutoPlayer::inSight(rf::Vec3 eye, rf::SceneObject& candidate, const Aim& aim) {
    const rf::Vec3 toAim = aim.point - eye;
    const int count =
        rf::Physics::raycastAll(eye, toAim, sightHits_, kSightHits, toAim.length() + aim.radius);
    for (int i = 0; i < count; ++i) {
        const rf::RaycastHit& hit = sightHits_[i];
        rf::SceneObject* struck = hit.struckObject();
        // The player's own shots in flight are no cover.
        if (!struck || struck->compareTag(combat::tags::kBullets) ||
            struck->getComponent<ProjectileScript>()) {
            continue;
        }
        // The hit may name a child that carries the collider, so both objects are accepted if they
        // are the candidate or lie below it.
        for (rf::SceneObject* o : {hit.object.get(), struck}) {
            if (o && (o == &candidate || o->isDescendantOf(candidate))) {
                return true;
            }
        }
        // The first hit that is not a projectile decides; anything else in front is cover.
        return false;
    }
    return false;
}

// Stays with the current target while it is active, worth shooting and in sight, so the view does
// not swing between targets at similar distances. Even a nearer enemy does not displace it.
rf::SceneObject* AutoPlayer::chooseTarget(rf::Vec3 eye, rf::Vec3 forward) {
    rf::Scene& scene = rf::liveScene();
    if (rf::SceneObject* current = target_.get(); current && current->activeInHierarchy() &&
                                                  worthShooting(*current) &&
                                                  inSight(eye, *current, aimOf(*current))) {
        return current;
    }
    candidates_.clear();
    for (std::string_view tag : kShootableTags) {
        scene.findWithTag(tag, candidates_);
    }
    // In view and in sight first, then in sight anywhere (turn to it), then the nearest at all.
    struct Best {
        rf::SceneObject* object = nullptr;
        float distance = 0;
        void offer(rf::SceneObject* o, float d) {
            // The strict comparison keeps the first candidate offered when distances tie.
            if (!object || d < distance) {
                object = o;
                distance = d;
            }
        }
    };
    // Enemies shoot back, so the nearest visible enemy comes before anything else.
    Best enemy, inView, visible, any;
    for (rf::SceneObject* c : candidates_) {
        if (!worthShooting(*c)) {
            continue;
        }
        const Aim aim = aimOf(*c);
        const float d = rf::distance(aim.point, eye);
        any.offer(c, d);
        if (inSight(eye, *c, aim)) {
            visible.offer(c, d);
            if (c->compareTag(combat::tags::kEnemy)) {
                enemy.offer(c, d);
            }
            if (rf::angleBetween(forward, aim.point - eye) <= kViewHalfAngle) {
                inView.offer(c, d);
            }
        }
    }
    // With no candidate at all this stores null, which clears the old target.
    target_ = enemy.object     ? enemy.object
              : inView.object  ? inView.object
              : visible.object ? visible.object
                               : any.object;
    return target_.get();
}

void AutoPlayer::render() {
    rf::UiSystem* ui = rf::uiSystem();
    if (!rf::inputSystem() || !ui || !rf::Engine::exists()) {
        return;
    }
    FpsControllerTarn* rig = rf::liveScene().findComponent<FpsControllerTarn>();
    rf::SceneObject* arms = rig ? rig->arms.get() : nullptr;
    PlayerGun* gun = arms ? arms->getComponentInChildren<PlayerGun>() : nullptr;
    if (!gun || !rig->ftf) {
        releaseLook();
        releaseFire();
        return;
    }
    const float dt = rf::Time::unscaledDeltaTime();
    const rf::SceneObject* muzzle = gun->muzzlePoint();
    // Sight and aim are measured from the muzzle where there is one, but the direction comes from
    // the arms, which are what the drag turns.
    const rf::Vec3 eye = muzzle ? muzzle->transform().position() : arms->transform().position();
    const rf::Vec3 forward = arms->transform().forward();
    rf::SceneObject* aimed = chooseTarget(eye, forward);
    if (!aimed) {
        releaseLook();
        releaseFire();
        return;
    }
    const Aim aim = aimOf(*aimed);
    steer(*rig, eye, forward, aim, dt);
    const float distance = std::max(rf::distance(aim.point, eye), 0.01f);
    // The allowed error shrinks with distance: a radius of 0.5 at 10 units gives atan2(0.3, 10),
    // about 1.7 degrees, while at 60 units it would be 0.29 and the 0.4 floor applies.
    const float tolerance = std::max(0.4f, std::atan2(aim.radius * 0.6f, distance) * rf::kRadToDeg);
    const bool onTarget =
        rf::angleBetween(forward, aim.point - eye) <= tolerance && inSight(eye, *aimed, aim);
    fire(*gun, onTarget, dt);
}

void AutoPlayer::steer(FpsControllerTarn& rig, rf::Vec3 eye, rf::Vec3 forward, const Aim& aim,
                       float dt) {
    rf::UiBox field;
    if (!rf::uiSystem()->screenRectOf(rig.ftf->object(), field)) {
        releaseLook();
        return;
    }
    if (!lookHeld_) {
        lookAt_ = field.center();
        queue(rf::InputEvent::mouseButtonDown(kLookButton, lookAt_));
        lookHeld_ = true;
        // This frame only presses; moves follow from the next one, measured from the field's
        // centre.
        return;
    }
    const rf::Vec3 toAim = aim.point - eye;
    const float yawError = rf::deltaAngle(yawOf(forward), yawOf(toAim));
    const float pitchError = pitchOf(toAim) - pitchOf(forward);
    // At 60 frames a second the limit is 4 degrees per frame: an error of 40 asks for 10 and is
    // cut to 4, while an error of 8 turns by 2.
    const float maxTurn = kMaxTurnSpeed * dt;
    // Each pixel of drag turns the view by the rig's degrees per pixel, spread over its smoothing.
    const rf::Vec2 perPixel = rig.lookDegreesPerPixel();
    const auto pixels = [](float degrees, float degreesPerPixel) {
        // The floor avoids dividing by zero and copysign keeps the axis direction: 4 degrees at
        // -0.1 per pixel becomes a drag of -40 pixels.
        const float magnitude = std::max(std::abs(degreesPerPixel), 0.001f);
        return degrees / std::copysign(magnitude, degreesPerPixel);
    };
    const rf::Vec2 drag{pixels(rf::clamp(yawError * kLookGain, -maxTurn, maxTurn), perPixel.x),
                        pixels(rf::clamp(pitchError * kLookGain, -maxTurn, maxTurn), perPixel.y)};
    const rf::Vec2 next = lookAt_ + drag;
    const rf::UiBox inner{field.min + rf::Vec2{kFieldMargin, kFieldMargin},
                          field.max - rf::Vec2{kFieldMargin, kFieldMargin}};
    if (!inner.contains(next)) {
        // Lift and press again at the centre next frame: a new press starts a new drag.
        releaseLook();
        return;
    }
    if (!(next == lookAt_)) {
        lookAt_ = next;
        queue(rf::InputEvent::mouseMove(lookAt_));
    }
}

void AutoPlayer::fire(PlayerGun& gun, bool wanted, float dt) {
    rf::SceneObject* button = gun.shootbtn ? &gun.shootbtn->object() : nullptr;
    // The gun's own button comes first; any other in the scene is the fallback.
    if (!button) {
        ShootButton* any = rf::liveScene().findComponent<ShootButton>();
        button = any ? &any->object() : nullptr;
    }
    rf::UiBox rect;
    if (!button || !rf::uiSystem()->screenRectOf(*button, rect)) {
        releaseFire();
        return;
    }
    const rf::Vec2 at = rect.center();
    // Remembered so that releaseFire() can lift the finger where it last was, even after the
    // button has gone.
    fireAt_ = at;
    fireClock_ += dt;
    const TriggerKind kind = gun.triggerKind();
    const bool tapped = kind == TriggerKind::ButtonTapped || kind == TriggerKind::ButtonPressed;
    // The clock restarts at each press and lift. For a tapped gun at 0.03 s per frame, the finger
    // lifts on the second frame (0.06 >= 0.05) and presses again on the fourth after that (0.12 >=
    // 0.1). A held gun ignores both times and follows wanted alone.
    if (fireHeld_ && (!wanted || (tapped && fireClock_ >= kTapHold))) {
        queue(rf::InputEvent::fingerUp(kFireFinger, at));
        fireHeld_ = false;
        fireClock_ = 0;
    } else if (!fireHeld_ && wanted && (!tapped || fireClock_ >= kTapPause)) {
        queue(rf::InputEvent::fingerDown(kFireFinger, at));
        fireHeld_ = true;
        fireClock_ = 0;
    }
}

void AutoPlayer::releaseLook() {
    if (lookHeld_) {
        queue(rf::InputEvent::mouseButtonUp(kLookButton, lookAt_));
        lookHeld_ = false;
    }
}

void AutoPlayer::releaseFire() {
    if (fireHeld_) {
        queue(rf::InputEvent::fingerUp(kFireFinger, fireAt_));
        fireHeld_ = false;
        fireClock_ = 0;
    }
}

void AutoPlayer::sceneUnloading() {
    // The held inputs are lifted before the scene goes, so the next one starts with nothing
    // pressed.
    releaseLook();
    releaseFire();
    target_.reset();
}

}  // namespace player
