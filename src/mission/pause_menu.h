// PauseMenu: pauses a mission. The "Pause" input (Escape, a gamepad's start button) or the
// on-screen pause button pauses: the time scale goes to 0, the mission's sounds are held, the
// game reads neutral input (the player's fingers, keys and sticks move nothing) and the panel
// with RESUME, SETTINGS and MENU shows. The input again, or RESUME, resumes where it stopped;
// with the settings open the input closes them first. MENU leaves for "Menu": the run stores
// nothing more (coins already earned stay), the mission's end checks never run again.
//
// Leaving the scene in any way gives back the time scale, the sounds and the input.
//
// By name (buttons): Pause, Resume, OpenSettings, Menu.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class PauseMenu : public rf::Component {
  public:
    // The live mission's pause; empty when the scene has none.
    inline static rf::Ref<PauseMenu> instance;
    // True while the live mission is paused or being left for the menu.
    static bool gamePaused();

    rf::ObjectRef panel;        // RESUME, SETTINGS, MENU; shown while paused
    rf::ObjectRef pauseButton;  // the on-screen button; hidden while paused
    rf::ObjectRef settings;     // the settings panel, opened over the pause panel
    std::string pauseInput = "Pause";
    bool paused = false;

    void Pause();
    void Resume();
    void OpenSettings();
    void Menu();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    static void describe(rf::TypeBuilder<PauseMenu>& t) {
        t.field("panel", &PauseMenu::panel).field("pauseButton", &PauseMenu::pauseButton);
        t.field("settings", &PauseMenu::settings).field("pauseInput", &PauseMenu::pauseInput);
        t.field("paused", &PauseMenu::paused);
        t.op("Pause", &PauseMenu::Pause).op("Resume", &PauseMenu::Resume);
        t.op("OpenSettings", &PauseMenu::OpenSettings).op("Menu", &PauseMenu::Menu);
    }

  private:
    void holdTheGame(bool hold);
    void show(const rf::ObjectRef& part, bool shown);

    float resumeTimeScale_ = 1;
    bool cursorWasLocked_ = false;
    bool leaving_ = false;
};
