// The engine's JSON value. Scene data, templates and component fields are JSON, so the value
// type is part of the engine's interface; outside the engine's own sources this header (or
// json_fwd.h, for declarations) is the one way to it.
#pragma once

#include <nlohmann/json.hpp>
