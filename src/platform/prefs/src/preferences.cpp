#include "platform/prefs/preferences.h"

#include <cstdio>
#include <cstdlib>

namespace rf {
namespace {
PreferenceStore* installed = nullptr;
}  // namespace

PreferenceStore& preferences() {
    if (!installed) {
        std::fprintf(stderr, "the preference store was used before it was installed\n");
        std::abort();
    }
    return *installed;
}

bool hasPreferences() {
    return installed != nullptr;
}

void installPreferences(PreferenceStore* store) {
    installed = store;
}

}  // namespace rf
