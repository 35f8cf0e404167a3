// Private to the render area: the lights and fog handed to the shaders.
#pragma once

#include "gl_functions.h"
#include "platform/render/scene_lighting.h"

namespace rf {

// Uploads the lighting and fog uniforms to `program` (which must be in use). The names match
// the declarations in kLightingGlsl.
void applyLighting(const GlFunctions& gl, GLuint program, const SceneLighting& lighting,
                   const CameraContext& camera);

// GLSL for either stage: the uniforms, `vec3 faceLight(vec3 normal)` (ambient and directional
// light, constant over a flat face), `vec3 pointLight(vec3 normal, vec3 worldPos)` summing the
// first POINT_LIGHTS lights (a constant the including shader defines, so the loop unrolls), and
// `vec3 applyFog(vec3 color, vec3 worldPos)`.
extern const char* const kLightingGlsl;

}  // namespace rf
