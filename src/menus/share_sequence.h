// The share sequence of the menu and the links panel: one share request per click, presented on
// the installed share sheet once the current frame has been drawn.
#pragma once

#include <string>

#include "platform/core/coroutine.h"

namespace menus {

// Waits for the end of the frame, then presents {subject, body}. Without an installed share
// sheet it logs a warning instead.
rf::Task shareAtEndOfFrame(std::string subject, std::string body);

}  // namespace menus
