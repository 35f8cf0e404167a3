/*
 * Both the button and the polled input end in Load, which requests `sceneName`.
 */
#include "menus/scene_link.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

void SceneLink::Load() {
    rf::Engine::get().requestLoad(sceneName);
}

void SceneLink::onFrame() {
    if (!cancelInput.empty() && rf::Input::getButtonDown(cancelInput)) {
        Load();
    }
}
