/*
 * Writes the name of the chosen mode once, at start; without settings, a text or a matching name
 * nothing changes.
 */
#include "modes/vex_mode_label.h"

#include "platform/core/scene_object.h"

namespace modes {

void VexModeLabel::onStart() {
    rf::UiText* text = label ? label.get() : object().getComponent<rf::UiText>();
    if (text == nullptr || !settings) {
        return;
    }
    const size_t mode = static_cast<size_t>(settings->TypeSelected);
    if (mode < names.size()) {
        text->text = names[mode];
    }
}

}  // namespace modes
