// VexSceneLink: goes to another scene, for the buttons that move between the front-end screens
// ("Back" on the title and the selection, the menu's way into the title). Load() is bound to a
// button; `cancelInput`, when set, is a named input that does the same when pressed (the
// "Cancel" input: Escape or a pad's B).
//
// By name: Load.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace modes {

class VexSceneLink : public rf::Component {
  public:
    std::string sceneName;    // the scene Load() opens
    std::string cancelInput;  // empty: only the button leads there

    void Load();
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexSceneLink>& t) {
        t.field("sceneName", &VexSceneLink::sceneName)
            .field("cancelInput", &VexSceneLink::cancelInput);
        t.op("Load", &VexSceneLink::Load);
    }
};

}  // namespace modes
