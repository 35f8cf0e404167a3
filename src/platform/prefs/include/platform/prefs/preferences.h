// The game's one preference store, reached from game code: a service of the running engine
// (`engine.provide<PreferenceStore>(&store)`), set when the engine is built and flushed on scene
// change, when the window goes to the background and on quit.
#pragma once

#include "platform/prefs/preference_store.h"

namespace rf {

// The running engine's store; using it when there is none is a programming error (aborts).
PreferenceStore& preferences();
bool hasPreferences();

}  // namespace rf
