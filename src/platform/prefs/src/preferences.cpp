/*
 * Asks the running engine for the store at each call and keeps no pointer here, so the answer
 * follows the engine's current state.
 */
#include "platform/prefs/preferences.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/engine.h"

namespace rf {

PreferenceStore& preferences() {
    PreferenceStore* store = Engine::runningService<PreferenceStore>();
    if (!store) {
        std::fprintf(stderr, "the preference store was used before the engine had one\n");
        std::abort();
    }
    return *store;
}

bool hasPreferences() {
    return Engine::runningService<PreferenceStore>() != nullptr;
}

}  // namespace rf
