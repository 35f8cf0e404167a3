/*
 * Holds and releases a running mission on request. The input polled each frame and the named
 * button operations change two flags, paused and leaving_, and switch the panels to match.
 * holdTheGame() saves the time scale and cursor lock when it takes hold and puts them back on
 * release, so one hold must be matched by one release. Once Menu() sets leaving_, the input,
 * Pause() and Resume() do nothing, and onDestroy() gives the hold back.
 */
#include "mission/pause_menu.h"

#include <vector>

#include "mission/game_manager.h"
#include "mission/stored_progress.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"

bool PauseMenu::gamePaused() {
    const PauseMenu* menu = instance.get();
    return menu != nullptr && (menu->paused || menu->leaving_);
}

void PauseMenu::onCreate() {
    instance = this;
}

void PauseMenu::onStart() {
    show(panel, false);
    show(settings, false);
    show(pauseButton, true);
}

void PauseMenu::onFrame() {
    // Read past the pause's own suspension of game input.
    const rf::InputSystem* input = rf::inputSystem();
    if (input == nullptr || leaving_ || !input->state().buttonDown(pauseInput)) {
        return;
    }
    const rf::SceneObject* open = settings.get();
    if (paused && open != nullptr && open->activeSelf()) {
        show(settings, false);
    } else if (paused) {
        Resume();
    } else {
        Pause();
    }
}

void PauseMenu::Pause() {
    const GameManager* run = GameManager::instance.get();
    // A second hold would save the stopped time scale, 0, as the value to restore, and Resume()
    // would then leave the game frozen.
    if (paused || leaving_ || (run != nullptr && run->GameEnd)) {
        return;
    }
    paused = true;
    holdTheGame(true);
    show(panel, true);
    show(pauseButton, false);
}

void PauseMenu::Resume() {
    if (!paused || leaving_) {
        return;
    }
    paused = false;
    show(settings, false);
    show(panel, false);
    show(pauseButton, true);
    holdTheGame(false);
    // The settings may have changed the look: whoever reads them hears it.
    std::vector<rf::ObjectRef> listeners;
    // Listeners are collected first, because a handler may add or destroy objects while the list
    // is being walked. Each reference is looked up again before its message is sent.
    for (const auto& o : object().scene().objects()) {
        if (!o->destroyed() && o->activeInHierarchy()) {
            listeners.emplace_back(o.get());
        }
    }
    for (const rf::ObjectRef& o : listeners) {
        if (rf::SceneObject* live = o.get()) {
            rf::sendMessage(*live, "SettingsChanged");
        }
    }
}

void PauseMenu::OpenSettings() {
    if (paused) {
        show(settings, true);
    }
}

void PauseMenu::Menu() {
    if (leaving_) {
        return;
    }
    // The game stays held until the scene goes, so nothing of the run moves or is stored.
    if (!paused) {
        holdTheGame(true);
    }
    leaving_ = true;
    rf::Engine::get().requestLoad(mission::scenes::kMenu);
}

void PauseMenu::onDestroy() {
    // Menu() called from a pause leaves both flags set but took hold once, so one release covers
    // either case.
    if (paused || leaving_) {
        holdTheGame(false);
    }
    // Another menu's onCreate() may have replaced the instance already; that one must stay
    // registered.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void PauseMenu::holdTheGame(bool hold) {
    if (hold) {
        resumeTimeScale_ = rf::Time::timeScale();
        cursorWasLocked_ = rf::Input::cursorLocked();
    }
    rf::Time::setTimeScale(hold ? 0.0f : resumeTimeScale_);
    rf::Input::setCursorLocked(hold ? false : cursorWasLocked_);
    if (rf::AudioSystem* audio = rf::audioSystem()) {
        audio->setPaused(hold);
    }
    if (rf::InputSystem* input = rf::inputSystem()) {
        input->setGameInputSuspended(hold);
    }
}

void PauseMenu::show(const rf::ObjectRef& part, bool shown) {
    if (rf::SceneObject* o = part.get()) {
        o->setActive(shown);
    }
}
