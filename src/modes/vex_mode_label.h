// VexModeLabel: shows on a UI text which mode was chosen in the title (the shared settings'
// TypeSelected), so the players on the selection screen know what they are joining. `names`
// holds one text per mode in the order of VexPlayerSettings::GameMode.
#pragma once

#include <string>
#include <vector>

#include "modes/player_settings.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

namespace modes {

class VexModeLabel : public rf::Component {
  public:
    rf::Ref<VexPlayerSettings> settings;
    rf::Ref<rf::UiText> label;  // none: the text on this object
    std::vector<std::string> names{"SINGLE PLAYER", "CO-OP", "DEATHMATCH", "SURVIVAL",
                                   "TOWER DEFENSE"};

    void onStart() override;

    static void describe(rf::TypeBuilder<VexModeLabel>& t) {
        t.field("settings", &VexModeLabel::settings).field("label", &VexModeLabel::label);
        t.field("names", &VexModeLabel::names);
    }
};

}  // namespace modes
