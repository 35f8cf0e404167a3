/*
 * Looks the main camera up anew each frame, so the sprite follows both a moving camera and a
 * change of main camera.
 */
#include "player/look_at_camera.h"

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

void LookAtCamera::onStart() {
    transform().setLocalScale({-1, 1, 1});
}

void LookAtCamera::onFrame() {
    if (const rf::Camera* camera = rf::Camera::main()) {
        transform().lookAt(camera->transform().position());
    }
}
