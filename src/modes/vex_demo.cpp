/*
 * Polls buttons each frame: a start button of any of the four players requests load 1, and the
 * quit button requests the end of the application.
 */
#include "modes/vex_demo.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace modes {

void VexDemoLoad::onFrame() {
    for (const char* start : {"Player1Start", "Player2Start", "Player3Start", "Player4Start"}) {
        if (rf::Input::getButtonDown(start)) {
            rf::Engine::get().requestLoad(1);
            // Several start buttons pressed in one frame still make one request.
            return;
        }
    }
}

void VexDemoControl::onFrame() {
    if (rf::Input::getButtonDown(quitInput)) {
        rf::Engine::get().requestQuit();
    }
}

}  // namespace modes
