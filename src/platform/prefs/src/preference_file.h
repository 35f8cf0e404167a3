// The preference file's format: one JSON document {"version": 1, "values": {"KEY": INT, ...}}
// with every value a 32-bit signed integer. Kept private to the store.
#pragma once

#include <string>
#include <string_view>

#include "platform/prefs/preference_store.h"

namespace rf {

inline constexpr int kPreferenceFileVersion = 1;

// The document for values, keys in sorted order, ending with a line break.
std::string encodePreferenceFile(const PreferenceValues& values);

// Fills out from a well-formed document of the current version. Anything else (bad JSON, another
// version, an unknown key, a value that is not a 32-bit integer, over the store's size limit)
// returns false with the reason and leaves out
// empty.
bool decodePreferenceFile(std::string_view text, PreferenceValues& out, std::string& reason);

}  // namespace rf
