// Which texture names scene data may use.
#pragma once

#include <string_view>

namespace rf {

// True when `name` is a relative path that stays inside the texture folder: letters, digits,
// spaces and "_-.()" in components separated by '/', no empty or ".." component.
bool isSafeTextureName(std::string_view name);

}  // namespace rf
