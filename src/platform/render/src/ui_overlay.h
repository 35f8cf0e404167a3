// Private to the render area: the UI layout turned into overlay items, and the text placement
// shared by UI texts and world texts.
#pragma once

#include <span>

#include "platform/render/frame_description.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace rf {

class RenderSystem;

// Where a text block sits: vertical place and horizontal place of a TextAlignment.
struct TextPlacement {
    TextAlignX x = TextAlignX::Left;
    TextAlignY y = TextAlignY::Top;
};
TextPlacement textPlacement(TextAlignment alignment);

// Appends the elements' images and texts to out.overlay, in the elements' order. Invisible
// (alpha 0) images and texts add nothing. Sprite names resolve through `textures`.
void appendUiOverlay(std::span<const UiElement> elements, RenderSystem& textures,
                     FrameDescription& out);

}  // namespace rf
