// The game's one preference store, reached from game code. The application installs it at
// start-up (and flushes it on scene change, when the window goes to the background and on quit).
#pragma once

#include "platform/prefs/preference_store.h"

namespace rf {

// The installed store; using it before one is installed is a programming error (aborts).
PreferenceStore& preferences();
bool hasPreferences();
void installPreferences(PreferenceStore* store);

}  // namespace rf
