/*
 * Fills the table of OpenGL function pointers from one macro list, stopping at the first name SDL
 * cannot resolve, then asks the context for its version string.
 */
#include "gl_functions.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace rf {

bool loadGlFunctions(GlFunctions& gl, std::string& error) {
#define RF_GL_LOAD(type, name)                                           \
    gl.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (gl.name == nullptr) {                                            \
        error = "OpenGL function gl" #name " is missing";                \
        return false;                                                    \
    }
    RF_GL_FUNCTION_LIST(RF_GL_LOAD)
#undef RF_GL_LOAD
    const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    // Desktop version strings start with a number, so these prefixes single out ES. A null string
    // counts as desktop.
    gl.es = version != nullptr &&
            (std::strncmp(version, "OpenGL ES", 9) == 0 || std::strncmp(version, "WebGL", 5) == 0);
    return true;
}

}  // namespace rf
