// The state dump written at the end of a run (--dump): scene, frame, time, scene loads, stored
// preferences, the log, and every object with its registered plain fields. UI elements on an
// enabled canvas also carry "screenRect": [x, y, width, height] in pixels from the top-left
// corner of the screen, as laid out for the screen size of the run.
#pragma once

#include <string>

#include "platform/core/json.h"

namespace rf {
class Engine;
class PreferenceStore;
class UiSystem;
}  // namespace rf

namespace rf::app {

nlohmann::json makeStateDump(Engine& engine, const PreferenceStore* prefs, UiSystem* ui = nullptr);
bool writeStateDump(const std::string& path, const nlohmann::json& dump);

}  // namespace rf::app
