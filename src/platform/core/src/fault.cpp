/*
 * Turns bad scene data into an exception that owns its text, and logs such faults with where they
 * arose.
 */
#include "platform/core/fault.h"

#include <string>

#include "platform/core/log.h"

namespace rf {

void raiseSceneDataFault(std::string_view what) {
    throw SceneDataFault(std::string(what));
}

void reportFault(std::string_view where, const char* what) {
    std::string line = "scene data fault in ";
    line += where;
    line += ": ";
    line += what;
    logError(line);
}

}  // namespace rf
