// The row's motion: moving and scaling clones, finding the centred one, snapping and turning.
#include <algorithm>
#include <cmath>
#include <limits>

#include "menus/character_scroller.h"
#include "menus/sound_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

void CharacterScroller::MoveAndScale(rf::Transform& tf, rf::Vec3 moveVector) {
    rf::Vec3 p = tf.position() + moveVector;
    const float d = std::fabs(p.x - centerPoint.x);
    const float half = characterSpace * 0.5f;
    if (d < half) {
        const float t = 1 - d / half;
        tf.setLocalScale(originalScale * rf::lerp(minScale, maxScale, t));
        p.z = centerPoint.z + rf::lerp(0.0f, moveForwardAmount, t);
    } else {
        tf.setLocalScale(originalScale * minScale);
        p.z = centerPoint.z;
    }
    tf.setPosition(p);
}

rf::SceneObject* CharacterScroller::FindCharacterNearestToCenter() const {
    rf::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    // The infinite start value lets the first live clone win, and the strict comparison keeps the
    // lower index on a tie. With no live clone the result is null.
    for (const rf::ObjectRef& clone : listCharacter) {
        rf::SceneObject* o = clone.get();
        if (!o) {
            continue;
        }
        const float d = std::fabs(o->transform().position().x - centerPoint.x);
        if (d < best) {
            best = d;
            nearest = o;
        }
    }
    return nearest;
}

rf::Task CharacterScroller::SnapAndRotate(float snapDistance) {
    const float distance = std::fabs(snapDistance);
    const float snapSpeed = distance / snapTime;
    // A distance of 0 would divide 0 by 0; sign 0 avoids that, the loop is skipped and the turning
    // still gets its check below.
    const float sign = distance > 0 ? snapDistance / distance : 0;
    float moved = 0;
    if (Kopa::SoundManager* sounds = Kopa::SoundManager::Instance.get()) {
        sounds->PlaySound(sounds->tick, true, 1);
    } else {
        rf::logWarningOnce("CharacterScroller: no sound manager, the snap plays no tick");
    }
    while (std::fabs(moved) < distance) {
        const float remaining = std::fabs(distance - std::fabs(moved));
        float step = sign * snapSpeed * rf::Time::deltaTime();
        // Stops the last step at the target: 1.2 units in 0.3 s make 4 units per second, so a 0.04
        // s frame asks for 0.16, but with 0.1 remaining only 0.1 is moved.
        step = std::clamp(step, -remaining, remaining);
        moveRow({step, 0, 0});
        // A clamped step finishes the snap; adding it could fall short by a rounding error.
        moved = std::fabs(step) >= remaining ? sign * distance : moved + step;
        co_await rf::nextFrame();
    }
    // A turn still running on the same clone is left alone; a new clone or a stopped turn needs a
    // fresh start.
    if (currentCharacter != lastCurrentCharacter || !rotateCoroutine.isRunning()) {
        stopCoroutine(rotateCoroutine);
        isCurrentCharacterRotating = false;
        StartRotateCurrentCharacter();
    }
}

void CharacterScroller::StartRotateCurrentCharacter() {
    // Two sequences at once would add up their rotation on the same clone.
    if (rotateCoroutine.isRunning()) {
        stopCoroutine(rotateCoroutine);
    }
    rotateCoroutine = startCoroutine(CRRotateCharacter(currentCharacter));
    isCurrentCharacterRotating = true;
}

void CharacterScroller::StopRotateCurrentCharacter(bool resetRotation) {
    // The turn has to end before the reset begins, or both would change the same rotation each
    // frame.
    stopCoroutine(rotateCoroutine);
    isCurrentCharacterRotating = false;
    if (resetRotation) {
        startCoroutine(CRResetCharacterRotation(currentCharacter));
    }
}

rf::Task CharacterScroller::CRRotateCharacter(rf::ObjectRef charTf) {
    // The reference is read anew each frame, so the sequence ends by itself once the clone is
    // gone.
    while (rf::SceneObject* character = charTf.get()) {
        character->transform().rotate(rf::Vec3::up(), rotateSpeed * rf::Time::deltaTime());
        co_await rf::nextFrame();
    }
}

rf::Task CharacterScroller::CRResetCharacterRotation(rf::ObjectRef charTf) {
    rf::SceneObject* character = charTf.get();
    if (!character) {
        co_return;
    }
    const rf::Vec3 start = character->transform().eulerAngles();
    const rf::Vec3 end = originalRotation;
    // The raw Euler difference, not wrapped: from 350 degrees it turns the long way back.
    const float duration = std::fabs(end.y - start.y) / resetRotateSpeed;
    float elapsed = 0;
    // A clone already at rest has duration 0, so the loop never divides by it. From 90 degrees to
    // 0 at 180 degrees per second it runs for 0.5 s.
    while (elapsed < duration) {
        elapsed += rf::Time::deltaTime();
        character = charTf.get();
        if (!character) {
            co_return;
        }
        character->transform().setEulerAngles(rf::lerp(start, end, elapsed / duration));
        co_await rf::nextFrame();
    }
}
