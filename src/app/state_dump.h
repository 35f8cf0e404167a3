// The state dump written at the end of a run (--dump): scene, frame, time, scene loads, stored
// preferences, the log, and every object with its registered plain fields.
#pragma once

#include <string>

#include "platform/core/json.h"

namespace rf {
class Engine;
class PreferenceStore;
}  // namespace rf

namespace rf::app {

nlohmann::json makeStateDump(Engine& engine, const PreferenceStore* prefs);
bool writeStateDump(const std::string& path, const nlohmann::json& dump);

}  // namespace rf::app
