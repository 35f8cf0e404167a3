/*
 * Polls the global listener volume each frame, but after the first write at start it rewrites the
 * label only when the on/off state changes.
 */
#include "menus/sound_switch_label.h"

#include "platform/audio/audio_system.h"

void SoundSwitchLabel::onStart() {
    show(rf::AudioSystem::listenerVolume() > 0);
}

void SoundSwitchLabel::onFrame() {
    const bool on = rf::AudioSystem::listenerVolume() > 0;
    if (on != shownOn_) {
        show(on);
    }
}

void SoundSwitchLabel::show(bool on) {
    shownOn_ = on;
    label->text = on ? onText : offText;
}
