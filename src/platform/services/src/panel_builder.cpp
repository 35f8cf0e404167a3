/*
 * Assembles UI objects for the service dialogs and house ads in the live scene. Small builders
 * each create an object and give it a rectangle plus an image or text; button(), dialog() and
 * adBadge() are put together from them. The functions keep no state of their own: callers get
 * references and add behaviour, such as a panel's onClosed, afterwards.
 */
#include "panel_builder.h"

#include "platform/core/engine.h"
#include "platform/services/service_panel.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace rf::service_ui {
namespace {

UiRect& rect(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 sizeDelta) {
    UiRect& r = *o.addComponent<UiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.anchoredPosition = position;
    r.sizeDelta = sizeDelta;
    return r;
}

UiImage& image(SceneObject& o, Color color, bool blocksPointer) {
    UiImage& i = *o.addComponent<UiImage>();
    i.color = color;
    i.raycastTarget = blocksPointer;
    return i;
}

}  // namespace

SceneObject& overlayCanvas(const std::string& name) {
    SceneObject& root = liveScene().createObject(name);
    Canvas& canvas = *root.addComponent<Canvas>();
    canvas.sortOrder = kOverlaySortOrder;
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    return root;
}

SceneObject& cover(SceneObject& parent, const std::string& name, Color color, bool blocksPointer) {
    SceneObject& o = liveScene().createObject(name, &parent);
    // Anchors on opposite corners with no extra size make the rectangle follow its parent's size.
    rect(o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    image(o, color, blocksPointer);
    return o;
}

SceneObject& box(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size,
                 Color color) {
    SceneObject& o = liveScene().createObject(name, &parent);
    rect(o, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    image(o, color, true);
    return o;
}

SceneObject& edgeStrip(SceneObject& parent, const std::string& name, bool fromTop, float height,
                       Color color) {
    SceneObject& o = liveScene().createObject(name, &parent);
    const float edge = fromTop ? 1.0f : 0.0f;
    // Both anchors lie on the same edge and span the full width, so the x size of 0 adds nothing
    // to it. The pivot on that edge makes the strip grow into the parent: a top strip of height 90
    // reaches 90 units down.
    UiRect& r = rect(o, {0, edge}, {1, edge}, {0, 0}, {0, height});
    r.pivot = {0.5f, edge};
    image(o, color, true);
    return o;
}

UiText& label(SceneObject& parent, const std::string& name, const std::string& text, Vec2 centre,
              Vec2 size, float fontSize, Color color, bool bold, TextAlignment alignment) {
    SceneObject& o = liveScene().createObject(name, &parent);
    rect(o, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    UiText& t = *o.addComponent<UiText>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.alignment = alignment;
    // Otherwise the text would take the clicks meant for the button under it.
    t.raycastTarget = false;
    return t;
}

SceneObject& button(SceneObject& parent, const std::string& name, const std::string& caption,
                    Vec2 centre, Vec2 size, Color color, SceneObject* target,
                    const std::string& operation, float fontSize) {
    SceneObject& o = box(parent, name, centre, size, color);
    UiButton& b = *o.addComponent<UiButton>();
    // Without a target the click goes to the button's own object, so a component that handles the
    // operation can be added after this returns.
    b.onClick.push_back({target ? target->ref() : o.ref(), operation});
    label(o, "Label", caption, {0, 0}, size, fontSize, Color::white(), true);
    return o;
}

Dialog dialog(const std::string& name, float height, const std::string& title) {
    SceneObject& root = overlayCanvas(name);
    // Must sit on the root: callers fetch it from there to set onClosed, and ServiceChoice looks
    // for it among its parents.
    root.addComponent<ServicePanel>();
    cover(root, "Backdrop", kBackdrop, true);
    SceneObject& window = box(root, "Window", {0, 0}, {kDialogWidth, height}, kWindow);
    // The centre is 50 below the top edge and the title 56 high, so it spans 22 to 78 from the
    // top. That fits the 100 units the consent dialogs leave free above their content.
    label(window, "Title", title, {0, height * 0.5f - 50}, {kDialogWidth - 60, 56}, 36,
          Color::white(), true);
    return {root, window};
}

void adBadge(SceneObject& parent, Vec2 centre) {
    SceneObject& badge = box(parent, "AdBadge", centre, {64, 36}, kAdYellow);
    // box() makes images that take pointers; switched off here so that the badge does not catch
    // clicks meant for the ad beneath it.
    badge.getComponent<UiImage>()->raycastTarget = false;
    label(badge, "Label", "AD", {0, 0}, {64, 36}, 22, kInk, true);
}

}  // namespace rf::service_ui
