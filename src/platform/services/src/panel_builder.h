// Private to the local services: builds their dialogs and house panels out of our UI components
// in the live scene. Positions and sizes are canvas units of a 1280 x 720 reference screen, a
// position being the element's centre relative to its parent's centre.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/ui/ui_text.h"

namespace rf {

class SceneObject;

namespace service_ui {

// Service canvases draw (and take pointers) above every game canvas.
inline constexpr int kOverlaySortOrder = 1000;

inline constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.7f};
inline constexpr Color kWindow{0.11f, 0.13f, 0.17f, 1.0f};
inline constexpr Color kConfirm{0.18f, 0.62f, 0.33f, 1.0f};
inline constexpr Color kSecondary{0.30f, 0.34f, 0.42f, 1.0f};
inline constexpr Color kLink{0.16f, 0.36f, 0.66f, 1.0f};
inline constexpr Color kAdYellow{1.0f, 0.80f, 0.10f, 1.0f};
inline constexpr Color kInk{0.08f, 0.08f, 0.10f, 1.0f};

// A root object with a canvas above the game's UI.
SceneObject& overlayCanvas(const std::string& name);
// A plain coloured rectangle covering its parent; it takes pointers when blocksPointer is set.
SceneObject& cover(SceneObject& parent, const std::string& name, Color color, bool blocksPointer);
// A coloured rectangle centred at centre.
SceneObject& box(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color color);
// A strip along the top (fromTop) or bottom edge of its parent, the parent's full width.
SceneObject& edgeStrip(SceneObject& parent, const std::string& name, bool fromTop, float height,
                       Color color);
// A text in a rectangle centred at centre; it lets pointers through.
UiText& label(SceneObject& parent, const std::string& name, const std::string& text, Vec2 centre,
              Vec2 size, float fontSize, Color color = Color::white(), bool bold = false,
              TextAlignment alignment = TextAlignment::MiddleCenter);
// A button with a centred caption; a click sends operation to target (nullptr: to the button's
// own object, for a component added to it afterwards).
SceneObject& button(SceneObject& parent, const std::string& name, const std::string& caption,
                    Vec2 centre, Vec2 size, Color color, SceneObject* target,
                    const std::string& operation, float fontSize = 24);
// A modal window: an overlay canvas whose root carries a ServicePanel, a backdrop that takes
// every pointer, and a window of the given height (width kDialogWidth) with a title on top.
inline constexpr float kDialogWidth = 860;
struct Dialog {
    SceneObject& root;    // carries the ServicePanel
    SceneObject& window;  // the content goes here, positions from its centre
};
Dialog dialog(const std::string& name, float height, const std::string& title);

// The yellow "AD" badge that marks every house advertisement, centred at centre.
void adBadge(SceneObject& parent, Vec2 centre);

}  // namespace service_ui
}  // namespace rf
