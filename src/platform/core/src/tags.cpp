/*
 * Holds the project's tag list, in which a tag's id is its position and "Untagged" comes first.
 * Setting the list again renumbers the tags, so ids obtained earlier may then name another tag.
 */
#include "platform/core/tags.h"

namespace rf {
namespace {

std::vector<std::string>& tagNames() {
    static std::vector<std::string> names{"Untagged"};
    return names;
}

}  // namespace

void setProjectTags(const std::vector<std::string>& names) {
    std::vector<std::string>& list = tagNames();
    list.assign(1, "Untagged");
    for (const std::string& n : names) {
        // Skips duplicates: {"Enemy", "Untagged", "Enemy", "Player"} gives Enemy id 1 and Player
        // id 2.
        if (tagId(n) == kUnknownTag) {
            list.push_back(n);
        }
    }
}

TagId tagId(std::string_view name) {
    const std::vector<std::string>& list = tagNames();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name) {
            return static_cast<TagId>(i);
        }
    }
    return kUnknownTag;
}

const std::string& tagNameOf(TagId tag) {
    const std::vector<std::string>& list = tagNames();
    return tag < list.size() ? list[tag] : list[0];
}

size_t tagCount() {
    return tagNames().size();
}

}  // namespace rf
