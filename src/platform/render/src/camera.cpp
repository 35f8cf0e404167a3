/*
 * Finds the scene's main camera and converts between screen, viewport and world points for a
 * camera component. The conversions take a fresh snapshot from view() and the screen size the UI
 * lays out on, then leave the maths to the free functions on CameraView. Nothing is cached, so a
 * moved camera or resized screen counts from the next call.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/tags.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_screen.h"

namespace rf {
namespace {

struct ScreenPixels {
    int width = 1, height = 1;
};

ScreenPixels screenPixels() {
    // Rounds to whole pixels and never goes below 1, so a zero-sized screen still gives a usable 1
    // x 1 area.
    const Vec2 s = uiScreenSize();
    return {std::max(1, int(std::lround(s.x))), std::max(1, int(std::lround(s.y)))};
}

// The first enabled camera of the object, or nullptr.
Camera* enabledCameraOn(const SceneObject& object) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
        if (auto* camera = dynamic_cast<Camera*>(object.componentAt(i))) {
            if (camera->enabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

}  // namespace

bool FieldCodec<ViewportRect>::read(const nlohmann::json& j, ViewportRect& out, FieldContext& c) {
    Vec4 v;
    // Scene data holds a viewport as four numbers in the order x, y, width, height. When they
    // cannot be read, `out` keeps its old value.
    if (!FieldCodec<Vec4>::read(j, v, c)) {
        return false;
    }
    out = {v.x, v.y, v.z, v.w};
    return true;
}

void FieldCodec<ViewportRect>::dump(const ViewportRect& v, nlohmann::json& j) {
    FieldCodec<Vec4>::dump({v.x, v.y, v.width, v.height}, j);
}

Camera* Camera::main() {
    const TagId tag = tagId("MainCamera");
    if (tag == kUnknownTag) {
        return nullptr;
    }
    if (const RenderSystem* system = renderSystem()) {
        Camera* first = nullptr;
        // The list has no particular order, so the lowest sequence number decides: of tagged
        // cameras 7, 3 and 5, number 3 wins. Listed components are already enabled on active
        // objects. The cast relies on Kind::Camera being used by Camera components alone.
        for (RenderComponent* c : system->listed(Kind::Camera)) {
            auto* camera = static_cast<Camera*>(c);
            if (camera->object().compareTag(tag) &&
                (first == nullptr || camera->object().sequence() < first->object().sequence())) {
                first = camera;
            }
        }
        return first;
    }
    if (!Engine::exists()) {
        return nullptr;
    }
    // No render system lists the cameras: look through the scene in creation order.
    for (const auto& object : liveScene().objects()) {
        // Repeats the checks that being listed would imply. A tagged object whose cameras are all
        // disabled is passed over and the search goes on.
        if (object->activeInHierarchy() && !object->destroyed() && object->compareTag(tag)) {
            if (Camera* camera = enabledCameraOn(*object)) {
                return camera;
            }
        }
    }
    return nullptr;
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.keepWidthOfAspect = keepWidthOfAspect;
    v.nearPlane = nearClip;
    v.farPlane = farClip;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.viewport = viewport;
    v.depth = depth;
    v.clear = clearFlags;
    v.background = background;
    v.cullingMask = cullingMask.bits;
    return v;
}

float Camera::aspect() const {
    const ScreenPixels screen = screenPixels();
    // The shape of the camera's own viewport, not of the screen: the left half of 1280 x 720 gives
    // 640 / 720, about 0.89.
    const PixelRect r = cameraViewportPixels(view(), screen.width, screen.height);
    return float(r.width) / float(r.height);
}

ViewRay Camera::screenPointToRay(Vec2 screenPoint) const {
    const ScreenPixels screen = screenPixels();
    // The rf:: prefix is needed because the member of the same name hides the free function.
    return rf::screenPointToRay(view(), screenPoint, screen.width, screen.height);
}

Vec3 Camera::worldToScreenPoint(Vec3 worldPoint) const {
    const ScreenPixels screen = screenPixels();
    return rf::worldToScreenPoint(view(), worldPoint, screen.width, screen.height);
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewportPoint) const {
    const ScreenPixels screen = screenPixels();
    return rf::viewportToWorldPoint(view(), viewportPoint, screen.width, screen.height);
}

void Camera::describe(TypeBuilder<Camera>& t) {
    // These strings are the keys scene data uses, so renaming one breaks scenes that set it.
    t.field("fieldOfView", &Camera::fieldOfView).field("nearClip", &Camera::nearClip);
    t.field("keepWidthOfAspect", &Camera::keepWidthOfAspect);
    t.field("farClip", &Camera::farClip).field("viewport", &Camera::viewport);
    t.field("depth", &Camera::depth).field("clearFlags", &Camera::clearFlags);
    t.field("background", &Camera::background).field("cullingMask", &Camera::cullingMask);
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
}

}  // namespace rf
