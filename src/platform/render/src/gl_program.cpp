/*
 * Turns a pair of GLSL sources into a linked program. Each source is first adapted to the
 * context's dialect, then compiled as its own stage, and the two stages are linked. A failed
 * compile or link logs the driver's message, frees the GL objects made so far and comes back as 0,
 * which GL does not use as a valid program name.
 */
#include "gl_program.h"

#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace rf {

namespace {

// The shaders are written as GLSL 3.30 core; on OpenGL ES the same source compiles as GLSL ES
// 3.00 under a header that sets the precision ES asks for.
std::string sourceFor(const GlFunctions& gl, const char* source) {
    constexpr std::string_view kDesktopHeader = "#version 330 core\n";
    std::string_view text(source);
    // A source that does not begin with exactly this header line is passed on unchanged, even on
    // ES.
    if (!gl.es || !text.starts_with(kDesktopHeader)) {
        return std::string(text);
    }
    text.remove_prefix(kDesktopHeader.size());
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n" + std::string(text);
}

GLuint compileStage(const GlFunctions& gl, GLenum stage, const char* source, const char* label) {
    const GLuint shader = gl.CreateShader(stage);
    const std::string text = sourceFor(gl, source);
    const char* textPointer = text.c_str();
    gl.ShaderSource(shader, 1, &textPointer, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char message[2048] = {};
        gl.GetShaderInfoLog(shader, sizeof message, nullptr, message);
        logError(std::string("shader ") + label +
                 (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                 " does not compile: " + message);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint buildProgram(const GlFunctions& gl, const char* label, const char* vertexSource,
                    const char* fragmentSource) {
    // Both stages are compiled before either result is tested, so errors in both reach the log in
    // one build.
    const GLuint vs = compileStage(gl, GL_VERTEX_SHADER, vertexSource, label);
    const GLuint fs = compileStage(gl, GL_FRAGMENT_SHADER, fragmentSource, label);
    if (vs == 0 || fs == 0) {
        if (vs != 0) {
            gl.DeleteShader(vs);
        }
        if (fs != 0) {
            gl.DeleteShader(fs);
        }
        return 0;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // Deleting an attached shader just marks it; GL frees it once the program is deleted, so the
    // program keeps both alive from here.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char message[2048] = {};
        gl.GetProgramInfoLog(program, sizeof message, nullptr, message);
        logError(std::string("shader ") + label + " does not link: " + message);
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace rf
