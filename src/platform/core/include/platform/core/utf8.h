// UTF-8 checks for text that reaches a JSON document or the log from outside (save keys, names
// and messages quoting broken data).
#pragma once

#include <string>
#include <string_view>

namespace rf {

// True when text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF):
// the only strings a JSON document can carry.
bool isValidUtf8(std::string_view text);

// The text with every byte that is not part of well-formed UTF-8 written as "\xNN", so that it
// can be printed and stored in a JSON document.
std::string escapeInvalidUtf8(std::string_view text);

}  // namespace rf
