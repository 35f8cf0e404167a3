// What every pass needs to know about the camera being drawn and the lights and fog it sees.
#pragma once

#include "platform/render/camera_projection.h"
#include "platform/render/frame_description.h"

namespace rf {

struct CameraContext {
    PixelRect viewport;
    Mat4 view, projection, viewProjection;
    Frustum frustum;
    Vec3 position, forward, right, up;  // world
    bool orthographic = false;
    uint32_t cullingMask = kAllLayers;
};

CameraContext makeCameraContext(const CameraView& camera, int screenWidth, int screenHeight);

// Lights and fog packed as the shaders read them. Colours are premultiplied by intensity.
struct SceneLighting {
    float ambient[3] = {};
    int directionalCount = 0;
    float directionalDirection[kMaxDirectionalLights * 3] = {};  // unit, the way light travels
    float directionalColor[kMaxDirectionalLights * 3] = {};
    int pointCount = 0;  // lights in view; the arrays are padded with lights that add nothing
    float pointPositionRange[kMaxPointLights * 4] = {};  // xyz position, w range
    float pointColor[kMaxPointLights * 3] = {};
    float fogColor[3] = {};
    float fogStart = 0, fogEnd = 0;  // fogEnd <= fogStart turns fog off
};

// The frame's lights as `camera` sees them: the first directional lights and the first point
// lights whose range reaches into its view.
void gatherLighting(const FrameDescription& frame, const CameraContext& camera, SceneLighting& out);

}  // namespace rf
