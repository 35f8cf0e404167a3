#include "platform/services/clipboard.h"

#include <SDL.h>

namespace rf {

bool writeClipboardText(const std::string& text) {
    // The clipboard belongs to the video subsystem: without a window system there is none.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace rf
