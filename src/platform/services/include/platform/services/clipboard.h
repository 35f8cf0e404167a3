// The desktop clipboard. Writing needs the window system the game's window runs on; headless
// runs have none, so a write there reports false and changes nothing.
#pragma once

#include <functional>
#include <string>

namespace rf {

// Puts UTF-8 text on the clipboard; false when no clipboard can be reached.
bool writeClipboardText(const std::string& text);

// Something that writes the clipboard (tests pass their own).
using ClipboardWriter = std::function<bool(const std::string& text)>;

}  // namespace rf
