#include "gl_functions.h"

#include <SDL2/SDL.h>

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
    return true;
}

}  // namespace rf
