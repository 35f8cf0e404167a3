// Declares the engine's JSON value (platform/core/json.h) without its definition, for headers
// that only pass it by reference.
#pragma once

#include <nlohmann/json_fwd.hpp>
