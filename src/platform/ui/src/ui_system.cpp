/*
 * Lays out the active root canvases and routes pointer events to the objects in them. layout()
 * rebuilds a flat element list in draw order with a parallel hit list, and the rectangle queries
 * and event dispatch run it anew so that they see the present scene. A press captures the object
 * that received it; the release goes to that same object, followed by a click if the pointer is
 * still over it.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/fault.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/portrait_rect.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_text.h"

namespace rf {
namespace {

// Type tests by the components' type records: cheaper than casts, and every component carries
// its type's record (an unregistered type has no instances).
template <typename T>
bool isA(const Component& c) {
    const TypeInfo* type = TypeRegistry::of<T>();
    return type && c.type().isA(*type);
}

bool isUiDrawingOrLayout(const Component& c) {
    return isA<Canvas>(c) || isA<UiRect>(c) || isA<PortraitRect>(c) || isA<UiImage>(c) ||
           isA<UiText>(c);
}

// One enabled component that is not drawing or layout is enough to make an object a receiver,
// whether or not it overrides a pointer hook.
bool takesPointerEvents(const SceneObject& object) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
        const Component* c = object.componentAt(i);
        if (c && c->enabled() && !isUiDrawingOrLayout(*c)) {
            return true;
        }
    }
    return false;
}

// A canvas below another one is not placed against the screen; placeTree() reaches it as an
// ordinary child of the outer canvas.
bool isRootCanvas(const Canvas& canvas) {
    for (const SceneObject* o = canvas.object().parent(); o; o = o->parent()) {
        if (o->getComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

// The canvas covers the screen with its pivot at the centre, so the local positions of its
// children count from the middle of the screen.
UiPlacement placeRootCanvas(const Canvas& canvas, Vec2 screen) {
    const float scale = canvasScaleFactor(canvas.scaler(screen), screen);
    // Dividing by the scale gives canvas units: a 1280 x 720 screen at scale 2 has a half size of
    // 320 x 180, and toScreen() brings it back to pixels.
    const Vec2 half = screen / scale * 0.5f;
    UiPlacement p;
    p.local = {-half, half};
    p.screenOrigin = screen * 0.5f;
    p.screenScale = {scale, scale};
    return p;
}

using PointerHook = void (Component::*)(const PointerEvent&);

void deliver(SceneObject& object, const PointerEvent& event, PointerHook hook,
             const char* hookName) {
    // The count and the component are fetched again on each turn because a hook may add or remove
    // components.
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.componentAt(i);
        if (!c || !c->isActiveAndEnabled()) {
            continue;
        }
        runGuarded(
            [&] { return c->type().name() + "." + hookName + " on \"" + object.name() + "\""; },
            [&] { (c->*hook)(event); });
        // A hook may have switched off or destroyed the object, in which case its remaining
        // components must not hear the event.
        if (!object.activeInHierarchy() || object.destroyed()) {
            return;
        }
    }
}

}  // namespace

// The UI components of one object, found in one pass over its components.
struct UiSystem::Parts {
    UiRect* rect = nullptr;
    PortraitRect* portrait = nullptr;  // enabled only
    const UiImage* image = nullptr;    // enabled only
    const UiText* text = nullptr;      // enabled only
};

// The first component of each kind wins. UiRect is tested before the enabled check, so a disabled
// rect still positions its object, while disabled images, texts and portrait rects are left out.
UiSystem::Parts UiSystem::partsOf(const SceneObject& object) {
    Parts parts;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.componentAt(i);
        if (!c) {
            continue;
        }
        if (isA<UiRect>(*c)) {
            parts.rect = parts.rect ? parts.rect : static_cast<UiRect*>(c);
        } else if (!c->enabled()) {
            continue;
        } else if (isA<PortraitRect>(*c)) {
            parts.portrait = parts.portrait ? parts.portrait : static_cast<PortraitRect*>(c);
        } else if (isA<UiImage>(*c)) {
            parts.image = parts.image ? parts.image : static_cast<const UiImage*>(c);
        } else if (isA<UiText>(*c)) {
            parts.text = parts.text ? parts.text : static_cast<const UiText*>(c);
        }
    }
    return parts;
}

UiSystem* uiSystem() {
    return Engine::exists() ? Engine::get().system<UiSystem>() : nullptr;
}

// Canvases already active in the scene when the system joins are collected here; addCanvas()
// ignores those it already has.
void UiSystem::attached(Engine& engine) {
    adoptCanvases(engine.scene());
}

UiSystem::~UiSystem() = default;

void UiSystem::addCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(&canvas);
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) {
        canvases_.push_back(ref);
    }
}

void UiSystem::removeCanvas(Canvas& canvas) {
    const Canvas* gone = &canvas;
    // Handles whose canvas no longer exists are cleared out in the same sweep.
    std::erase_if(canvases_, [gone](const Ref<Canvas>& c) { return !c || c.get() == gone; });
}

void UiSystem::adoptCanvases(const Scene& scene) {
    std::vector<Canvas*> found;
    scene.findComponents(found);
    for (Canvas* c : found) {
        if (c->isActiveAndEnabled()) {
            addCanvas(*c);
        }
    }
}

// The returned span views elements_, so the next layout() call, including one made inside
// screenRectOf() or pointerTargetAt(), invalidates it.
std::span<const UiElement> UiSystem::layout() {
    elements_.clear();
    hitTargets_.clear();
    drawOrder_.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        const Canvas* c = ref.get();
        if (c && c->isActiveAndEnabled() && isRootCanvas(*c)) {
            drawOrder_.push_back(c);
        }
    }
    // Ties are broken by creation order, so a plain sort is stable enough and allocates nothing.
    std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) {
            return a->sortOrder < b->sortOrder;
        }
        return a->object().sequence() < b->object().sequence();
    });
    const Vec2 screen = uiScreenSize();
    portrait_ = isPortrait(screen);
    for (const Canvas* c : drawOrder_) {
        placeTree(c->object(), partsOf(c->object()), placeRootCanvas(*c, screen), *c);
    }
    return elements_;
}

// Adds the object before its children, so a child draws over its parent and a later sibling over
// an earlier one. That order is what lets hitTopmost() search from the back.
void UiSystem::placeTree(SceneObject& object, const Parts& parts, const UiPlacement& placement,
                         const Canvas& canvas) {
    UiElement e;
    e.object = &object;
    e.canvas = &canvas;
    e.placement = placement;
    e.screenRect = placement.screenRect();
    e.image = parts.image;
    e.text = parts.text;
    e.raycastTarget = (e.image && e.image->raycastTarget) || (e.text && e.text->raycastTarget);
    elements_.push_back(e);
    // Pushed together with the element, so that an index into hitTargets_ is also an index into
    // elements_.
    hitTargets_.push_back({e.screenRect, e.raycastTarget});
    for (SceneObject* child : object.children()) {
        if (!child->activeInHierarchy() || child->destroyed()) {
            continue;
        }
        // An object without a UiRect is a plain group: it takes its parent's rectangle.
        const Parts childParts = partsOf(*child);
        if (childParts.rect && childParts.portrait) {
            // The swap must precede placeIn(), or the child would be placed once with the other
            // orientation's anchors.
            childParts.rect->useOrientation(*childParts.portrait, portrait_);
        }
        placeTree(*child, childParts,
                  childParts.rect ? childParts.rect->placeIn(placement) : placement, canvas);
    }
}

// Costs a full layout on each call. It returns false, with out untouched, for an object that is
// inactive or not under an active root canvas.
bool UiSystem::screenRectOf(const SceneObject& object, UiBox& out) {
    for (const UiElement& e : layout()) {
        if (e.object == &object) {
            out = e.screenRect;
            return true;
        }
    }
    return false;
}

SceneObject* UiSystem::pointerTargetAt(Vec2 position) {
    layout();
    return receiverAt(position);
}

// Uses the lists of the last layout(), so callers run that first. Only the topmost hit counts: if
// neither it nor an ancestor takes events, the result is null even when a receiver lies
// underneath.
SceneObject* UiSystem::receiverAt(Vec2 position) const {
    const int hit = hitTopmost(hitTargets_, position);
    if (hit < 0) {
        return nullptr;
    }
    const UiElement& e = elements_[static_cast<size_t>(hit)];
    const SceneObject* canvasObject = &e.canvas->object();
    // The climb ends at the canvas object, which may itself receive, and does not go on to the
    // objects above it.
    for (SceneObject* o = e.object; o; o = o == canvasObject ? nullptr : o->parent()) {
        if (takesPointerEvents(*o)) {
            return o;
        }
    }
    return nullptr;
}

UiSystem::Capture* UiSystem::findCapture(int pointerId) {
    for (Capture& c : captures_) {
        if (c.used && c.pointerId == pointerId) {
            return &c;
        }
    }
    return nullptr;
}

// Reuses the pointer's own slot if it has one, else claims the first unused slot; null means that
// the slots are all taken.
UiSystem::Capture* UiSystem::takeCapture(int pointerId) {
    if (Capture* c = findCapture(pointerId)) {
        return c;
    }
    for (Capture& c : captures_) {
        if (!c.used) {
            c.used = true;
            c.pointerId = pointerId;
            return &c;
        }
    }
    logWarningOnce("ui: more pointers held at once than tracked; the extra ones reach nothing");
    return nullptr;
}

void UiSystem::dispatchPointerEvents(std::span<const PointerEvent> events) {
    for (const PointerEvent& event : events) {
        if (event.phase == PointerPhase::Move) {
            continue;
        }
        // Each event sees the UI as the handlers of the one before left it.
        layout();
        SceneObject* under = receiverAt(event.position);
        if (event.phase == PointerPhase::Down) {
            // A second press without a release in between drops the old capture, so the earlier
            // receiver gets neither an up nor a click for it.
            if (Capture* stale = findCapture(event.pointerId)) {
                *stale = Capture{};
            }
            if (!under) {
                continue;
            }
            if (Capture* c = takeCapture(event.pointerId)) {
                c->receiver = under->ref();
            }
            deliver(*under, event, &Component::onPointerDown, "onPointerDown");
            continue;
        }
        Capture* c = findCapture(event.pointerId);
        if (!c) {
            continue;
        }
        // The handle is copied and the slot freed before any hook runs, so a hook that unloads or
        // rebuilds the UI finds no half-finished press.
        const ObjectRef pressed = c->receiver;
        *c = Capture{};
        SceneObject* receiver = pressed.get();
        if (!receiver || !receiver->activeInHierarchy()) {
            continue;
        }
        // Compared before onPointerUp, while both pointers are still good. Pressing on A and
        // releasing over B gives A the up event and nobody a click.
        const bool overSame = under == receiver;
        deliver(*receiver, event, &Component::onPointerUp, "onPointerUp");
        // Resolved again because the up hook may have destroyed the receiver.
        receiver = pressed.get();
        if (overSame && receiver && receiver->activeInHierarchy()) {
            deliver(*receiver, event, &Component::onPointerClick, "onPointerClick");
        }
    }
}

// A press must not carry over into the next scene, so a release arriving there finds no capture
// and is ignored.
void UiSystem::sceneUnloading() {
    captures_.fill(Capture{});
}

}  // namespace rf
