// Camera matrices and the conversions between world, viewport and screen that the renderer
// uses, so that picking and aiming match what is drawn. Needs no window or GL.
#pragma once

#include "platform/core/math.h"
#include "platform/render/frame_description.h"

namespace rf {

// A rectangle in pixels from the bottom-left of the window.
struct PixelRect {
    int x = 0, y = 0;
    int width = 0, height = 0;  // >= 1 when the window has any size
};

// A half-line in world space.
struct ViewRay {
    Vec3 origin;
    Vec3 direction;  // unit length
};

// World to camera space (camera at the origin looking along +Z).
Mat4 cameraViewMatrix(const CameraView& camera);
// The vertical angle a perspective camera uses in a viewport of that aspect, degrees.
float verticalFieldOfView(const CameraView& camera, float aspect);
// Camera space to clip space; aspect is the viewport's width / height.
Mat4 cameraProjectionMatrix(const CameraView& camera, float aspect);
// The camera's viewport in pixels of a screenWidth x screenHeight window.
PixelRect cameraViewportPixels(const CameraView& camera, int screenWidth, int screenHeight);
// The ray from the camera through a screen position (pixels from the bottom-left); it starts
// on the near plane.
ViewRay screenPointToRay(const CameraView& camera, Vec2 screenPoint, int screenWidth,
                         int screenHeight);
// The world point at viewport position (x, y in 0..1 of the camera's viewport) and distance z
// along the camera's forward axis.
Vec3 viewportToWorldPoint(const CameraView& camera, Vec3 viewportPoint, int screenWidth,
                          int screenHeight);
// Screen position in pixels (x, y) of a world point and its distance along the camera's
// forward axis (z; negative behind the camera).
Vec3 worldToScreenPoint(const CameraView& camera, Vec3 worldPoint, int screenWidth,
                        int screenHeight);

// The six planes of a view volume, for culling bounding spheres.
struct Frustum {
    Vec4 planes[6];  // (normal, distance) with normals pointing inwards, normalised

    static Frustum fromViewProjection(const Mat4& viewProjection);
    // True when the sphere touches or is inside the volume (conservative near the corners).
    bool intersectsSphere(Vec3 center, float radius) const;
};

}  // namespace rf
