/*
 * Each helper reads its fields anew on every update, so a value changed at run time takes effect
 * by itself.
 */
#include "modes/vex_transform_helpers.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"

namespace modes {

void VexLookToCamera::onFrame() {
    if (const rf::Camera* camera = rf::Camera::main()) {
        transform().setRotation(camera->transform().rotation());
    }
}

void VexAutoRotate::onFrame() {
    // Scaled by frame time: Speed 90 about the up axis adds up to 45 degrees in half a second.
    transform().rotate(Direction * (Speed * rf::Time::deltaTime()));
}

void VexCopyPosition::onLateFrame() {
    rf::Vec3 position = transform().position();
    if (const rf::SceneObject* target = targetObject.get()) {
        position = target->transform().position();
    }
    // Replaces the height alone, and does so even without a target, when x and z stay the object's
    // own.
    if (moveToFloor) {
        position.y = floorOffset;
    }
    transform().setPosition(position);
}

void VexDebugTime::onFrame() {
    rf::Time::setTimeScale(TimeSpeed);
}

}  // namespace modes
