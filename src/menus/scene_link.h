// SceneLink: goes to another scene, for buttons that only move between screens (the menu's way
// into the toolkit's title, "Back" on the character selection). Load() is bound to a
// button; `cancelInput`, when set, is a named input that does the same when pressed (the
// "Cancel" input: Escape or a pad's B).
//
// By name: Load.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class SceneLink : public rf::Component {
  public:
    std::string sceneName;    // the scene Load() opens
    std::string cancelInput;  // empty: only the button leads there

    void Load();
    void onFrame() override;

    static void describe(rf::TypeBuilder<SceneLink>& t) {
        t.field("sceneName", &SceneLink::sceneName).field("cancelInput", &SceneLink::cancelInput);
        t.op("Load", &SceneLink::Load);
    }
};
