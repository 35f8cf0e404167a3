// Tags: one per object, from the project's fixed list. "Untagged" is always tag 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

using TagId = uint16_t;
inline constexpr TagId kUntagged = 0;
inline constexpr TagId kUnknownTag = 0xffff;

// Replaces the project's tag list; "Untagged" is kept first whether listed or not.
void setProjectTags(const std::vector<std::string>& names);
// kUnknownTag for a name not in the list.
TagId tagId(std::string_view name);
const std::string& tagNameOf(TagId tag);
size_t tagCount();

}  // namespace rf
