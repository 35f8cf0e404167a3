// Camera: a view of the world from its object's placement, looking along the object's forward
// axis (+Z) with its up (+Y). Several cameras draw in increasing `depth` (equal depths in
// creation order), each into its viewport rectangle, clearing as `clearFlags` says; a gun camera
// with DepthOnly draws over the world camera before it.
//
// Camera::main() is the first enabled camera (in creation order) on an active object tagged
// "MainCamera". The conversions below use the screen size the UI lays out on (uiScreenSize(),
// which the window keeps equal to its drawable size), so they match what is drawn; screen
// positions are pixels from the bottom-left.
#pragma once

#include "platform/core/json_fwd.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera_projection.h"
#include "platform/render/culling_mask.h"
#include "platform/render/frame_description.h"
#include "platform/render/render_component.h"

namespace rf {

template <>
struct EnumNames<CameraClear> {
    static constexpr const char* names[] = {"Skybox", "SolidColor", "DepthOnly", "Nothing"};
};

// Scene data: [x, y, width, height], each 0..1 of the screen from the bottom-left.
template <>
struct FieldCodec<ViewportRect> {
    static bool read(const nlohmann::json& j, ViewportRect& out, FieldContext& c);
    static void copy(const ViewportRect& from, ViewportRect& to, const CloneMap&) { to = from; }
    static constexpr bool kDumpable = true;
    static void dump(const ViewportRect& v, nlohmann::json& j);
};

class Camera : public RenderComponent {
  public:
    float fieldOfView = 60;  // vertical angle in degrees, 1..179
    float nearClip = 0.3f;   // distance of the near plane, world units, > 0
    float farClip = 1000;    // distance of the far plane, world units, > nearClip
    ViewportRect viewport;   // where on the screen it draws, 0..1 from the bottom-left
    float depth = 0;         // drawing order among cameras: higher draws later, on top
    CameraClear clearFlags = CameraClear::Skybox;
    Color background = {0.19f, 0.3f, 0.47f, 1};  // the SolidColor clear colour
    CullingMask cullingMask;                     // the layers it draws (all by default)
    bool orthographic = false;                   // parallel projection instead of perspective
    float orthographicSize = 5;  // half the view height in world units when orthographic, > 0
    // > 0: on a viewport narrower than this aspect (an upright phone) the vertical angle widens
    // so that the view keeps the width it has at this aspect; 0 keeps fieldOfView always.
    float keepWidthOfAspect = 0;

    Camera() : RenderComponent(Kind::Camera) {}

    // The main camera, or nullptr when there is none.
    static Camera* main();

    // The view as the renderer draws it, at the object's current placement.
    CameraView view() const;
    // Viewport width / height on the current screen.
    float aspect() const;
    // The ray from the camera through a screen position; it starts on the near plane.
    ViewRay screenPointToRay(Vec2 screenPoint) const;
    // Pixels (x, y) of a world point and its distance along the view axis (z, < 0 behind).
    Vec3 worldToScreenPoint(Vec3 worldPoint) const;
    // The world point at viewport position (x, y: 0..1 of this camera's viewport) and distance z
    // along the view axis.
    Vec3 viewportToWorldPoint(Vec3 viewportPoint) const;

    static void describe(TypeBuilder<Camera>& t);
};

}  // namespace rf
