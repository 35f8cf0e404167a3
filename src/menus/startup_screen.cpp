/*
 * Start launches one coroutine that does all the waiting; overlays are first looked at after the
 * minimum time, so one that closes earlier adds no delay.
 */
#include "menus/startup_screen.h"

#include "platform/core/engine.h"
#include "platform/services/service_overlays.h"

void StartupScreen::onStart() {
    startCoroutine(moveOn());
}

rf::Task StartupScreen::moveOn() {
    co_await rf::waitSeconds(minimumSeconds);
    co_await rf::waitUntil([] { return !rf::anyServiceOverlayShowing(); });
    rf::Engine::get().requestLoad(nextScene);
}
