/*
 * Both ways out, the bound operation and the polled cancel input, end in the same scene request.
 */
#include "modes/vex_scene_link.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace modes {

void VexSceneLink::Load() {
    rf::Engine::get().requestLoad(sceneName);
}

void VexSceneLink::onFrame() {
    if (!cancelInput.empty() && rf::Input::getButtonDown(cancelInput)) {
        Load();
    }
}

}  // namespace modes
