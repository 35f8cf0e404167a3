// SettingsPanel: the settings screen, reached from the menu and from a mission's pause panel. It
// shows and changes the stored settings: sound on/off and music on/off (through
// Kopa::SoundManager's stored keys, or the store itself when no sound manager runs), the look
// sensitivity (25 % to 400 % of the rigs' own, in steps of 25) and invert look. The key rows are
// RebindButtons. Every change is stored at once.
//
// It sits on an object that stays active; `panel` (with its own canvas) is what opens and closes.
// By name (buttons): Open, Close, ToggleSound, ToggleMusic, SensitivityUp, SensitivityDown,
// ToggleInvert, ResetKeys.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

class SettingsPanel : public rf::Component {
  public:
    rf::ObjectRef panel;
    rf::Ref<rf::UiText> soundLabel, musicLabel, sensitivityLabel, invertLabel;

    void Open();
    void Close();
    void ToggleSound();
    void ToggleMusic();
    void SensitivityUp();
    void SensitivityDown();
    void ToggleInvert();
    void ResetKeys();

    void onStart() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<SettingsPanel>& t);

  private:
    void stepSensitivity(int steps);
    void showValues();
    // Saves at once and shows the new values.
    void changed();
};
