// SoundSwitchLabel: writes whether sound is on (the global listener volume above 0) on a text,
// so the links panel's sound switch shows its effect.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

class SoundSwitchLabel : public rf::Component {
  public:
    rf::Ref<rf::UiText> label;
    std::string onText = "SOUND: ON";
    std::string offText = "SOUND: OFF";

    void onStart() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<SoundSwitchLabel>& t) {
        t.field("label", &SoundSwitchLabel::label).field("onText", &SoundSwitchLabel::onText);
        t.field("offText", &SoundSwitchLabel::offText);
    }

  private:
    void show(bool on);
    bool shownOn_ = false;
};
