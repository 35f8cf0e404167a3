/*
 * Draws a vertical colour gradient behind the scene, working out a view direction for every pixel
 * from the inverse of the camera matrix. The vertex shader makes its own three corners, so the
 * vertex array has no buffers or attributes. The draw expects depth testing to be on and the
 * opaque meshes to be in the depth buffer already.
 */
#include "sky_pass.h"

#include "gl_program.h"

namespace rf {

namespace {

// Vertex ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle that covers the whole
// -1..1 square.
const char* const kVertexShader = R"(#version 330 core
uniform mat4 uClipToWorld;
out vec3 vFar;
out vec3 vNear;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vec4 far = uClipToWorld * vec4(p, 1.0, 1.0);
    vec4 near = uClipToWorld * vec4(p, -1.0, 1.0);
    vFar = far.xyz / far.w;
    vNear = near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The height of the view direction picks the colour: y = 0.1 is about 25% of the way from horizon
// to top, and y = -0.1 about 40% towards ground. The sign is turned before pow, which is undefined
// for a negative base.
const char* const kFragmentShader = R"(#version 330 core
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
in vec3 vFar;
in vec3 vNear;
out vec4 fragColor;
void main() {
    float y = normalize(vFar - vNear).y;
    vec3 color = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uGround, pow(-y, 0.4));
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass(const GlFunctions& gl) : gl_(gl) {
    program_ = buildProgram(gl_, "sky", kVertexShader, kFragmentShader);
    gl_.GenVertexArrays(1, &vertexArray_);
}

SkyPass::~SkyPass() {
    gl_.DeleteVertexArrays(1, &vertexArray_);
    if (program_ != 0) {
        gl_.DeleteProgram(program_);
    }
}

void SkyPass::draw(const Environment& env, const CameraContext& camera) {
    if (program_ == 0) {
        return;
    }
    const Mat4 clipToWorld = camera.viewProjection.inverse();
    gl_.UseProgram(program_);
    gl_.UniformMatrix4fv(gl_.GetUniformLocation(program_, "uClipToWorld"), 1, GL_FALSE,
                         clipToWorld.m);
    gl_.Uniform3f(gl_.GetUniformLocation(program_, "uTop"), env.skyTop.r, env.skyTop.g,
                  env.skyTop.b);
    gl_.Uniform3f(gl_.GetUniformLocation(program_, "uHorizon"), env.skyHorizon.r, env.skyHorizon.g,
                  env.skyHorizon.b);
    gl_.Uniform3f(gl_.GetUniformLocation(program_, "uGround"), env.skyGround.r, env.skyGround.g,
                  env.skyGround.b);
    // Drawn at the far plane after opaque meshes, so it only shades the pixels they left.
    gl_.DepthFunc(GL_LEQUAL);
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_BLEND);
    gl_.BindVertexArray(vertexArray_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.BindVertexArray(0);
    // The depth state goes back to what Renderer::render set, since later passes and clears depend
    // on it. Blending stays off.
    gl_.DepthMask(GL_TRUE);
    gl_.DepthFunc(GL_LESS);
}

}  // namespace rf
