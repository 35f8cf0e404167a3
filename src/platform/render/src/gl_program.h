// Private to the render area: compiling and linking GLSL programs, with errors sent to the log.
#pragma once

#include "gl_functions.h"

namespace rf {

// Builds a program from vertex and fragment sources. Returns 0 after logging the compiler's
// message (naming `label`) when either stage or the link fails.
GLuint buildProgram(const GlFunctions& gl, const char* label, const char* vertexSource,
                    const char* fragmentSource);

}  // namespace rf
