/*
 * Polls the copied label once a frame, so the shadow follows it without the label having to report
 * changes.
 */
#include "modes/vex_shadow_text.h"

#include "platform/core/scene_object.h"

namespace modes {

void VexShadowText::onCreate() {
    if (!textComponent) {
        textComponent = getComponent<rf::UiText>();
    }
}

void VexShadowText::onFrame() {
    rf::UiText* own = textComponent.get();
    rf::SceneObject* copied = text.get();
    if (!own || !copied) {
        return;
    }
    // Toggles the text component and not this object, so onFrame can go on running and show it
    // again.
    own->setEnabled(copied->activeInHierarchy());
    if (const rf::UiText* source = copied->getComponent<rf::UiText>()) {
        if (own->text != source->text) {
            own->text = source->text;
        }
    }
}

}  // namespace modes
