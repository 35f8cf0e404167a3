#include "platform/render/texture_name.h"

#include "platform/core/json_reader.h"

namespace rf {

namespace {

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '_' || c == '-' || c == '.' || c == '(' || c == ')';
}

}  // namespace

bool isSafeTextureName(std::string_view name) {
    // The general rule for data names, then the narrower set of characters textures use.
    if (checkDataName(name)) {
        return false;
    }
    for (const char c : name) {
        if (c != '/' && !isNameChar(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace rf
