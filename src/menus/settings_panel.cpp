/*
 * Treats the stored settings as the only truth and keeps no copies of them in fields. The toggles
 * and sensitivity steps write the store, or have the sound manager do it, and then call changed(),
 * which flushes and redraws the labels from what is read back. While the panel is active onFrame
 * redraws too, so a change made elsewhere also appears. Key bindings go another way: ResetKeys
 * works on the user bindings and the input system.
 */
#include "menus/settings_panel.h"

#include <algorithm>
#include <string>

#include "menus/sound_manager.h"
#include "mission/stored_progress.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/input/user_bindings.h"

namespace {

constexpr int32_t kSensitivityStep = 25;

bool stored(std::string_view key, int32_t fallback, int32_t value) {
    return mission::readStored(key, fallback) == value;
}

// Flips a stored 0/1 switch.
void flipStored(std::string_view key, int32_t fallback) {
    // Any value other than 1 counts as off and becomes 1. The fallback decides the first flip:
    // with nothing stored and a default of 1, the result is 0.
    mission::writeStored(key, stored(key, fallback, 1) ? 0 : 1);
}

void setText(const rf::Ref<rf::UiText>& label, const std::string& text) {
    // Assigns only on a difference, because showValues runs every frame while the panel is open.
    // An unset label is skipped.
    if (rf::UiText* t = label.get(); t != nullptr && t->text != text) {
        t->text = text;
    }
}

}  // namespace

void SettingsPanel::describe(rf::TypeBuilder<SettingsPanel>& t) {
    t.field("panel", &SettingsPanel::panel);
    t.field("soundLabel", &SettingsPanel::soundLabel)
        .field("musicLabel", &SettingsPanel::musicLabel);
    t.field("sensitivityLabel", &SettingsPanel::sensitivityLabel);
    t.field("invertLabel", &SettingsPanel::invertLabel);
    t.op("Open", &SettingsPanel::Open).op("Close", &SettingsPanel::Close);
    t.op("ToggleSound", &SettingsPanel::ToggleSound).op("ToggleMusic", &SettingsPanel::ToggleMusic);
    t.op("SensitivityUp", &SettingsPanel::SensitivityUp);
    t.op("SensitivityDown", &SettingsPanel::SensitivityDown);
    t.op("ToggleInvert", &SettingsPanel::ToggleInvert).op("ResetKeys", &SettingsPanel::ResetKeys);
}

void SettingsPanel::onStart() {
    showValues();
}

void SettingsPanel::onFrame() {
    const rf::SceneObject* open = panel.get();
    if (open != nullptr && open->activeInHierarchy()) {
        showValues();
    }
}

void SettingsPanel::Open() {
    if (rf::SceneObject* p = panel.get()) {
        p->setActive(true);
    }
    // Brings the labels up to date within this call instead of at the next onFrame.
    showValues();
}

void SettingsPanel::Close() {
    if (rf::SceneObject* p = panel.get()) {
        p->setActive(false);
    }
    mission::flushStored();
}

void SettingsPanel::ToggleSound() {
    // A living sound manager has to do the switch itself, because it also changes the audio source
    // and tells its subscribers; writing the store alone would do neither.
    if (Kopa::SoundManager* sound = Kopa::SoundManager::Instance.get()) {
        sound->ToggleMute();
    } else {
        flipStored(mission::keys::kMute, mission::defaults::kMute);
    }
    changed();
}

void SettingsPanel::ToggleMusic() {
    if (Kopa::SoundManager* sound = Kopa::SoundManager::Instance.get()) {
        sound->ToggleMusic();
    } else {
        flipStored(mission::keys::kMusic, mission::defaults::kMusic);
    }
    changed();
}

void SettingsPanel::SensitivityUp() {
    stepSensitivity(1);
}

void SettingsPanel::SensitivityDown() {
    stepSensitivity(-1);
}

void SettingsPanel::stepSensitivity(int steps) {
    const int32_t now =
        mission::readStored(mission::keys::kLookSensitivity, mission::defaults::kLookSensitivity);
    // Clamped after the step, so a stored value outside the range is brought back as well. With
    // limits of 25 and 400, a step up from 390 gives 400, not 415, and a step down from 25 stays
    // at 25.
    const int32_t next =
        std::clamp(now + steps * kSensitivityStep, mission::limits::kLookSensitivityMin,
                   mission::limits::kLookSensitivityMax);
    mission::writeStored(mission::keys::kLookSensitivity, next);
    changed();
}

void SettingsPanel::ToggleInvert() {
    flipStored(mission::keys::kInvertLook, mission::defaults::kInvertLook);
    changed();
}

void SettingsPanel::changed() {
    mission::flushStored();
    showValues();
}

void SettingsPanel::ResetKeys() {
    rf::UserBindings* bindings = rf::userBindings();
    rf::InputSystem* input = rf::inputSystem();
    // The order of the tests matters: resetAll runs even without an input system, and only handing
    // over the map needs one. The key rows need no call from here, since each RebindButton rereads
    // its label in onFrame.
    if (bindings != nullptr && bindings->resetAll() && input != nullptr) {
        input->setMap(bindings->map());
    }
}

void SettingsPanel::showValues() {
    // Mute is stored the opposite way to its label: 1 shows "SOUND: OFF", while 1 for music shows
    // "MUSIC: ON".
    const bool muted = stored(mission::keys::kMute, mission::defaults::kMute, 1);
    const bool music = stored(mission::keys::kMusic, mission::defaults::kMusic, 1);
    const bool inverted = stored(mission::keys::kInvertLook, mission::defaults::kInvertLook, 1);
    // Clamped for display only: a value outside the range stays in the store until the next step
    // replaces it.
    const int32_t percent = std::clamp(
        mission::readStored(mission::keys::kLookSensitivity, mission::defaults::kLookSensitivity),
        mission::limits::kLookSensitivityMin, mission::limits::kLookSensitivityMax);
    setText(soundLabel, muted ? "SOUND: OFF" : "SOUND: ON");
    setText(musicLabel, music ? "MUSIC: ON" : "MUSIC: OFF");
    setText(sensitivityLabel, std::to_string(percent) + "%");
    setText(invertLabel, inverted ? "INVERT LOOK: ON" : "INVERT LOOK: OFF");
}
