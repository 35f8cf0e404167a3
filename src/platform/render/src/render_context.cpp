/*
 * Prepares what drawing needs to know about a camera and the lights it sees, and hands the
 * lighting to a shader program. makeCameraContext() comes first, because gatherLighting() tests
 * point lights against its frustum and the result is therefore valid for that camera only.
 * applyLighting() then sends the gathered arrays to the uniforms that the GLSL text at the end
 * declares. The array sizes there are written out as numbers and have to agree with the limits
 * used here.
 */
#include "render_context.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace rf {

CameraContext makeCameraContext(const CameraView& camera, int screenWidth, int screenHeight) {
    CameraContext c;
    c.viewport = cameraViewportPixels(camera, screenWidth, screenHeight);
    c.view = cameraViewMatrix(camera);
    // The cast avoids integer division in the aspect ratio. The viewport height must not be zero.
    c.projection =
        cameraProjectionMatrix(camera, float(c.viewport.width) / float(c.viewport.height));
    c.viewProjection = c.projection * c.view;
    c.frustum = Frustum::fromViewProjection(c.viewProjection);
    // Normalized so the three axes come out at unit length.
    const Quat r = camera.rotation.normalized();
    c.position = camera.position;
    c.forward = r * Vec3::forward();
    c.right = r * Vec3::right();
    c.up = r * Vec3::up();
    c.orthographic = camera.orthographic;
    c.cullingMask = camera.cullingMask;
    return c;
}

void gatherLighting(const FrameDescription& frame, const CameraContext& camera,
                    SceneLighting& out) {
    const Environment& env = frame.environment;
    out.ambient[0] = env.ambient.r;
    out.ambient[1] = env.ambient.g;
    out.ambient[2] = env.ambient.b;

    out.directionalCount = 0;
    for (const DirectionalLight& light : frame.directionalLights) {
        // Tested before adding, so a frame with exactly the maximum raises no warning.
        if (out.directionalCount == kMaxDirectionalLights) {
            logWarningOnce("more than " + std::to_string(kMaxDirectionalLights) +
                           " directional lights: the rest are ignored");
            break;
        }
        const Vec3 d = light.direction.normalized();
        const int i = out.directionalCount++;
        // A negative intensity becomes black rather than subtracting light, but the light still
        // takes a slot.
        const float k = std::max(light.intensity, 0.0f);
        // The direction is the way the light travels; the shader negates it before comparing it
        // with the surface normal.
        out.directionalDirection[i * 3 + 0] = d.x;
        out.directionalDirection[i * 3 + 1] = d.y;
        out.directionalDirection[i * 3 + 2] = d.z;
        out.directionalColor[i * 3 + 0] = light.color.r * k;
        out.directionalColor[i * 3 + 1] = light.color.g * k;
        out.directionalColor[i * 3 + 2] = light.color.b * k;
    }

    out.pointCount = 0;
    for (const PointLight& light : frame.pointLights) {
        // Lights that cannot contribute are passed over before the limit is tested, so they take
        // no slot. Among the rest, frame order decides which are kept, not distance or brightness.
        // A positive range also matters to the shader, which divides by its square.
        if (light.range <= 0 || light.intensity <= 0 ||
            !camera.frustum.intersectsSphere(light.position, light.range)) {
            continue;
        }
        if (out.pointCount == kMaxPointLights) {
            logWarningOnce("more than " + std::to_string(kMaxPointLights) +
                           " point lights in view: the rest are ignored");
            break;
        }
        const int i = out.pointCount++;
        out.pointPositionRange[i * 4 + 0] = light.position.x;
        out.pointPositionRange[i * 4 + 1] = light.position.y;
        out.pointPositionRange[i * 4 + 2] = light.position.z;
        // The range travels in the fourth component. At half of it the shader's fade is 1 - 0.25 =
        // 0.75, squared to 0.5625.
        out.pointPositionRange[i * 4 + 3] = light.range;
        out.pointColor[i * 3 + 0] = light.color.r * light.intensity;
        out.pointColor[i * 3 + 1] = light.color.g * light.intensity;
        out.pointColor[i * 3 + 2] = light.color.b * light.intensity;
    }

    // Shaders loop over every slot: the unused ones add nothing.
    for (int i = out.directionalCount; i < kMaxDirectionalLights; ++i) {
        // Overwrites whatever an earlier camera left in the struct; the black colour is what
        // cancels the slot.
        out.directionalDirection[i * 3 + 0] = 0;
        out.directionalDirection[i * 3 + 1] = -1;
        out.directionalDirection[i * 3 + 2] = 0;
        out.directionalColor[i * 3 + 0] = out.directionalColor[i * 3 + 1] =
            out.directionalColor[i * 3 + 2] = 0;
    }
    for (int i = out.pointCount; i < kMaxPointLights; ++i) {
        out.pointPositionRange[i * 4 + 0] = 0;
        out.pointPositionRange[i * 4 + 1] = 0;
        out.pointPositionRange[i * 4 + 2] = 0;
        // A range of 1 instead of 0 keeps the shader from dividing by zero in an unused slot.
        out.pointPositionRange[i * 4 + 3] = 1;
        out.pointColor[i * 3 + 0] = out.pointColor[i * 3 + 1] = out.pointColor[i * 3 + 2] = 0;
    }

    out.fogColor[0] = env.fogColor.r;
    out.fogColor[1] = env.fogColor.g;
    out.fogColor[2] = env.fogColor.b;
    out.fogStart = env.fogStart;
    // Fog is switched off by an empty range, which applyFog() answers with the unchanged colour.
    // Otherwise, with start 20 and end 60, a point 30 away is mixed a quarter of the way to the
    // fog colour.
    out.fogEnd = env.fog ? env.fogEnd : env.fogStart;
}

// Uniform calls act on the program in use, so `program` must be current before this is called.
// Names the program does not use give location -1, which GL ignores, so shader variants may leave
// some out.
void applyLighting(const GlFunctions& gl, GLuint program, const SceneLighting& l,
                   const CameraContext& camera) {
    const auto loc = [&](const char* name) { return gl.GetUniformLocation(program, name); };
    gl.Uniform3fv(loc("uAmbient"), 1, l.ambient);
    // Whole arrays are sent, not just the filled part, which is why gatherLighting() has to write
    // the unused slots.
    gl.Uniform3fv(loc("uDirectionalDirection"), kMaxDirectionalLights, l.directionalDirection);
    gl.Uniform3fv(loc("uDirectionalColor"), kMaxDirectionalLights, l.directionalColor);
    gl.Uniform4fv(loc("uPointPositionRange"), kMaxPointLights, l.pointPositionRange);
    gl.Uniform3fv(loc("uPointColor"), kMaxPointLights, l.pointColor);
    gl.Uniform3fv(loc("uFogColor"), 1, l.fogColor);
    gl.Uniform2f(loc("uFogRange"), l.fogStart, l.fogEnd);
    // Fog is measured as distance from this point, not as depth along the view.
    gl.Uniform3f(loc("uCameraPosition"), camera.position.x, camera.position.y, camera.position.z);
}

// Ambient is brighter on faces turned up than on faces turned down, so unlit sides of a
// flat-shaded shape still read apart. Point lights fade smoothly to zero at their range.
const char* const kLightingGlsl = R"(
uniform vec3 uAmbient;
uniform vec3 uDirectionalDirection[4];
uniform vec3 uDirectionalColor[4];
uniform vec4 uPointPositionRange[16];
uniform vec3 uPointColor[16];
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;

vec3 faceLight(vec3 n) {
    vec3 light = uAmbient * (0.8 + 0.2 * n.y);
    for (int i = 0; i < 4; ++i) {
        light += uDirectionalColor[i] * max(dot(n, -uDirectionalDirection[i]), 0.0);
    }
    return light;
}

vec3 pointLight(vec3 n, vec3 worldPos) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - worldPos;
        float range = uPointPositionRange[i].w;
        float d2 = dot(toLight, toLight);
        float fade = clamp(1.0 - d2 / (range * range), 0.0, 1.0);
        light += uPointColor[i] * (fade * fade) * max(dot(n, toLight * inversesqrt(max(d2, 1e-8))), 0.0);
    }
    return light;
}

vec3 applyFog(vec3 color, vec3 worldPos) {
    if (uFogRange.y <= uFogRange.x) {
        return color;
    }
    float f = clamp((distance(worldPos, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    return mix(color, uFogColor, f);
}
)";

}  // namespace rf
