// UiSystem: lays out the screen-space canvases and delivers pointer events to their elements.
// The input system hands it each frame's pointer changes at the start of the frame, before any
// game logic runs. The renderer reads the layout (layout()) to draw the UI.
//
// The engine builder (platform/assembly/engine_builder.h) makes one and makes it the input
// system's pointer dispatcher; the app sets the screen size (setUiScreenSize(width, height)).
// How pointer events are delivered is described at the bottom of this header.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/rect_layout.h"

namespace rf {

class Canvas;
class UiImage;
class UiText;

// One laid-out element: an active object on a canvas, in draw order (later ones on top). The
// pointers are valid until game code next runs; use them within the frame they were made in.
struct UiElement {
    SceneObject* object = nullptr;
    const Canvas* canvas = nullptr;  // the root canvas it sits on
    UiPlacement placement;           // own space (canvas units) to screen pixels
    UiBox screenRect;                // pixels, bottom-left origin
    const UiImage* image = nullptr;  // the object's enabled image, or null
    const UiText* text = nullptr;    // the object's enabled text, or null
    bool raycastTarget = false;      // its image or text takes pointer events
};

class UiSystem final : public EngineSystem, public PointerDispatcher {
  public:
    UiSystem() = default;
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Lays out every enabled root canvas on the current screen (uiScreenSize()) and returns the
    // elements in draw order: canvases by sortOrder, each tree parent first, children in order.
    // Also keeps each UiRect's transform position in step (see ui_rect.h).
    std::span<const UiElement> layout();
    // The element's screen rectangle after a fresh layout; false when the object is not an
    // active element of an enabled canvas.
    bool screenRectOf(const SceneObject& object, UiBox& out);
    // The object a pointer going down at `position` (pixels) would reach after a fresh layout,
    // or null.
    SceneObject* pointerTargetAt(Vec2 position);

    void dispatchPointerEvents(std::span<const PointerEvent> events) override;
    // Pointers held over the old scene reach nothing in the new one.
    // Pointer events reach it through the input system (PointerDispatcher); no phase of its own.
    FramePhases phases() const override { return {}; }
    void run(FramePhase, float) override {}
    // Takes up the canvases the scene already holds.
    void attached(Engine& engine) override;
    void sceneUnloading() override;

  private:
    friend class Canvas;
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void adoptCanvases(const Scene& scene);

    struct Parts;
    static Parts partsOf(const SceneObject& object);
    void placeTree(SceneObject& object, const Parts& parts, const UiPlacement& placement,
                   const Canvas& canvas);
    SceneObject* receiverAt(Vec2 position) const;

    bool portrait_ = false;  // the screen of the last layout is taller than wide

    struct Capture {
        bool used = false;
        int pointerId = 0;
        ObjectRef receiver;  // got the down; gets the up
    };
    Capture* findCapture(int pointerId);
    Capture* takeCapture(int pointerId);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<const Canvas*> drawOrder_;
    std::vector<UiElement> elements_;
    std::vector<HitTarget> hitTargets_;  // parallel to elements_
    // One per finger and mouse button that can be down at once.
    std::array<Capture, kMaxTouches + 3> captures_{};
};

// The running engine's UI system, or null (then nothing is laid out and no pointer reaches the
// UI).
UiSystem* uiSystem();

}  // namespace rf

/*
Pointer events
==============

Each pointer down and up of the frame, in arrival order, is hit-tested against a fresh layout:
the topmost element (last in draw order) whose screen rectangle holds the position and whose
enabled image or text has raycastTarget set is hit. Moves are not delivered (there are no drag
hooks); a pointer's position is read from rf::Input while it is held.

The receiver is the hit element's object if it takes pointer events, else its nearest ancestor
(up to the canvas's own object) that does. An object takes pointer events when it carries an
enabled component other than the UI's drawing and layout components (Canvas, UiRect, UiImage,
UiText): a UiButton, a touch field, any game component. So an icon or label inside a button
passes its pointer events to the button. A hit with no receiver still blocks what lies below.

  down   onPointerDown to every enabled component of the receiver, in component order.
  up     onPointerUp to the object that received that pointer's down, wherever the pointer is
         now (nothing when the down reached nothing, or that object is gone or inactive); then,
         if the pointer is over that same receiver, onPointerClick to it.

Each pointer id is tracked on its own, so one finger can hold a fire button while another drags
on a look area. A fault in one hook is logged and the remaining hooks still run.
*/
