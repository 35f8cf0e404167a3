/*
 * Turns a CameraView and a screen size into matrices, pixel rectangles, rays, points and culling
 * planes. The screen conversions first work out the camera's pixel rectangle, whose aspect shapes
 * the view, and measure positions relative to it, so split-screen cameras each get their own
 * mapping. The functions share no state. Camera space has z pointing forward, and clip depth runs
 * from -1 at the near plane to 1 at the far one.
 */
#include "platform/render/camera_projection.h"

#include <algorithm>
#include <cmath>

namespace rf {

Mat4 cameraViewMatrix(const CameraView& camera) {
    // The view matrix undoes the camera's placement. Scale is fixed at one and the rotation
    // normalized, so neither can stretch the view.
    return Mat4::trs(camera.position, camera.rotation.normalized(), Vec3::one()).inverse();
}

float verticalFieldOfView(const CameraView& camera, float aspect) {
    const float authored = clamp(camera.fieldOfView, 1.0f, 179.0f);
    // Only a viewport narrower than the kept aspect widens the angle. With 60 degrees kept at
    // 16:9, a square viewport gets 2 * atan(0.577 * 1.778), about 91.5 degrees. The negated
    // comparisons also send NaN to the authored angle.
    if (!(camera.keepWidthOfAspect > 0) || !(aspect > 0) || aspect >= camera.keepWidthOfAspect) {
        return authored;
    }
    // The horizontal half-angle of the authored view at the kept aspect, seen at this aspect.
    const float halfWidth = std::tan(authored * kDegToRad * 0.5f) * camera.keepWidthOfAspect;
    return clamp(2 * std::atan(halfWidth / aspect) * kRadToDeg, 1.0f, 179.0f);
}

Mat4 cameraProjectionMatrix(const CameraView& camera, float aspect) {
    // Keeps the near plane above zero and the far plane beyond it, since equal planes would divide
    // by zero. Near 0.3 with far 0.1 becomes 0.3 and 0.3003.
    const float nearPlane = std::max(camera.nearPlane, 1e-4f);
    const float farPlane = std::max(camera.farPlane, nearPlane * 1.001f);
    const float safeAspect = aspect > 0 ? aspect : 1.0f;
    if (camera.orthographic) {
        const float halfH = std::max(camera.orthographicSize, 1e-4f);
        const float halfW = halfH * safeAspect;
        return Mat4::orthographic(-halfW, halfW, -halfH, halfH, nearPlane, farPlane);
    }
    return Mat4::perspective(verticalFieldOfView(camera, safeAspect), safeAspect, nearPlane,
                             farPlane);
}

PixelRect cameraViewportPixels(const CameraView& camera, int screenWidth, int screenHeight) {
    const ViewportRect& v = camera.viewport;
    const float x0 = clamp01(v.x), y0 = clamp01(v.y);
    const float x1 = clamp01(v.x + v.width), y1 = clamp01(v.y + v.height);
    PixelRect r;
    r.x = int(std::lround(x0 * float(screenWidth)));
    r.y = int(std::lround(y0 * float(screenHeight)));
    // The size is the difference of two rounded edges, not a rounded size, so neighbouring
    // viewports meet without gap or overlap. On 1281 pixels, two halves share the edge at 641 and
    // are 641 and 640 wide. The minimum of 1 lets callers divide by width and height.
    r.width = std::max(1, int(std::lround(x1 * float(screenWidth))) - r.x);
    r.height = std::max(1, int(std::lround(y1 * float(screenHeight))) - r.y);
    return r;
}

namespace {

// Inverse of projection * view for one camera and window.
Mat4 clipToWorld(const CameraView& camera, const PixelRect& rect) {
    const Mat4 proj = cameraProjectionMatrix(camera, float(rect.width) / float(rect.height));
    return (proj * cameraViewMatrix(camera)).inverse();
}

Vec3 unproject(const Mat4& clipToWorldM, float ndcX, float ndcY, float ndcZ) {
    const Vec4 p = clipToWorldM * Vec4{ndcX, ndcY, ndcZ, 1};
    // The inverse matrix gives a homogeneous point; dividing by w makes it a world position.
    return Vec3{p.x, p.y, p.z} / p.w;
}

}  // namespace

ViewRay screenPointToRay(const CameraView& camera, Vec2 screenPoint, int screenWidth,
                         int screenHeight) {
    const PixelRect rect = cameraViewportPixels(camera, screenWidth, screenHeight);
    const Mat4 inv = clipToWorld(camera, rect);
    const float ndcX = (screenPoint.x - float(rect.x)) / float(rect.width) * 2.0f - 1.0f;
    const float ndcY = (screenPoint.y - float(rect.y)) / float(rect.height) * 2.0f - 1.0f;
    // The ray starts on the near plane, not at the camera's position. Taking the direction between
    // two unprojected points serves both projections: rays spread in perspective and stay parallel
    // in orthographic.
    const Vec3 nearPoint = unproject(inv, ndcX, ndcY, -1.0f);
    const Vec3 farPoint = unproject(inv, ndcX, ndcY, 1.0f);
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

Vec3 viewportToWorldPoint(const CameraView& camera, Vec3 viewportPoint, int screenWidth,
                          int screenHeight) {
    const PixelRect rect = cameraViewportPixels(camera, screenWidth, screenHeight);
    const float aspect = float(rect.width) / float(rect.height);
    const float ndcX = viewportPoint.x * 2.0f - 1.0f;
    const float ndcY = viewportPoint.y * 2.0f - 1.0f;
    // In camera space the point lies at depth z; perspective widens the view with depth.
    Vec3 local;
    // Works straight from the view's size, without the near and far planes, so any depth is
    // accepted. With a 60 degree view at depth 10, the top edge (y = 1) lies 5.77 units above the
    // axis. In perspective, depth 0 gives the camera's position.
    if (camera.orthographic) {
        local = {ndcX * camera.orthographicSize * aspect, ndcY * camera.orthographicSize,
                 viewportPoint.z};
    } else {
        const float halfH =
            std::tan(verticalFieldOfView(camera, aspect) * kDegToRad * 0.5f) * viewportPoint.z;
        local = {ndcX * halfH * aspect, ndcY * halfH, viewportPoint.z};
    }
    return camera.position + camera.rotation.normalized() * local;
}

Vec3 worldToScreenPoint(const CameraView& camera, Vec3 worldPoint, int screenWidth,
                        int screenHeight) {
    const PixelRect rect = cameraViewportPixels(camera, screenWidth, screenHeight);
    const Mat4 proj = cameraProjectionMatrix(camera, float(rect.width) / float(rect.height));
    const Mat4 view = cameraViewMatrix(camera);
    const Vec3 local = view.transformPoint(worldPoint);
    const Vec4 clip = proj * Vec4{local.x, local.y, local.z, 1};
    // A point level with a perspective camera has w near zero; the substitute avoids dividing by
    // it.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const float ndcX = clip.x / w, ndcY = clip.y / w;
    // z is the distance along the view axis in world units, not clip depth. Callers must check
    // that it is positive, because a point behind the camera can still get x and y inside the
    // screen.
    return {float(rect.x) + (ndcX * 0.5f + 0.5f) * float(rect.width),
            float(rect.y) + (ndcY * 0.5f + 0.5f) * float(rect.height), local.z};
}

Frustum Frustum::fromViewProjection(const Mat4& m) {
    // Each plane is the last row of the matrix plus or minus one of the others.
    const auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const auto add = [](Vec4 a, Vec4 b, float s) {
        return Vec4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s};
    };
    Frustum f;
    // A point is inside when -w <= x <= w in clip space. The left side reads x + w >= 0, which is
    // the last row plus the first applied to the point, so every plane is positive towards the
    // inside.
    f.planes[0] = add(r3, r0, 1);   // left
    f.planes[1] = add(r3, r0, -1);  // right
    f.planes[2] = add(r3, r1, 1);   // bottom
    f.planes[3] = add(r3, r1, -1);  // top
    f.planes[4] = add(r3, r2, 1);   // near
    f.planes[5] = add(r3, r2, -1);  // far
    for (Vec4& p : f.planes) {
        // Unit normals make a plane's result a distance in world units, which intersectsSphere
        // needs to compare it with a radius.
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0) {
            p = {p.x / len, p.y / len, p.z / len, p.w / len};
        }
    }
    return f;
}

bool Frustum::intersectsSphere(Vec3 c, float radius) const {
    for (const Vec4& p : planes) {
        // Rejects a sphere only when it lies wholly outside one plane: at distance -3, radius 2 is
        // dropped and radius 3 kept. A sphere just off a corner may pass though unseen, which
        // costs a draw but hides nothing.
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace rf
