/*
 * Turns laid-out UI elements into overlay items for the frame being described. Each element yields
 * up to two items, its image and then its text, both covering the element's screen rectangle.
 * Image sprites are resolved to texture ids here, while text is stored in the frame through
 * addText and the item keeps what that returns.
 */
#include "ui_overlay.h"

#include <cmath>

#include "platform/render/render_system.h"
#include "platform/ui/ui_image.h"

namespace rf {
namespace {

FillMethod fillMethodOf(ImageFillMethod method) {
    switch (method) {
        case ImageFillMethod::Horizontal:
            return FillMethod::Horizontal;
        case ImageFillMethod::Vertical:
            return FillMethod::Vertical;
        case ImageFillMethod::Radial:
            return FillMethod::Radial;
        case ImageFillMethod::None:
            break;
    }
    return FillMethod::None;
}

OverlayItem rectItem(const UiBox& box, OverlayKind kind) {
    OverlayItem item;
    item.kind = kind;
    item.x = box.min.x;
    item.y = box.min.y;
    item.width = box.width();
    item.height = box.height();
    return item;
}

}  // namespace

TextPlacement textPlacement(TextAlignment alignment) {
    static constexpr TextAlignY kRows[] = {TextAlignY::Top, TextAlignY::Middle, TextAlignY::Bottom};
    static constexpr TextAlignX kColumns[] = {TextAlignX::Left, TextAlignX::Center,
                                              TextAlignX::Right};
    // The alignment value counts row by row through a 3x3 grid: 5 gives column 5 % 3 = 2 (right)
    // and row 5 / 3 = 1 (middle). This depends on the enum's numeric order; values outside 0..8
    // fall back to top left.
    const int index = int(alignment);
    if (index < 0 || index > 8) {
        return {};
    }
    return {kColumns[index % 3], kRows[index / 3]};
}

void appendUiOverlay(std::span<const UiElement> elements, RenderSystem& textures,
                     FrameDescription& out) {
    for (const UiElement& e : elements) {
        if (const UiImage* image = e.image; image != nullptr && image->color.a > 0) {
            // The image goes in before the text, so an element with both has them in that order.
            OverlayItem item = rectItem(e.screenRect, OverlayKind::Rect);
            item.color = image->color;
            item.texture = textures.texture(image->sprite);
            item.fill = fillMethodOf(image->fillMethod);
            item.fillAmount = clamp01(image->fillAmount);
            out.overlay.push_back(item);
        }
        if (const UiText* text = e.text;
            text != nullptr && !text->text.empty() && text->color.a > 0) {
            OverlayItem item = rectItem(e.screenRect, OverlayKind::Text);
            // Font sizes are in canvas units; the element's scale turns them into pixels.
            item.fontSize = text->fontSize * std::abs(e.placement.screenScale.y);
            // Written as a negated test so that a NaN size is dropped along with zero and negative
            // ones. It must run before addText, so a skipped text leaves nothing in the frame.
            if (!(item.fontSize > 0)) {
                continue;
            }
            item.color = text->color;
            item.text = out.addText(text->text);
            item.style = text->bold ? FontStyle::Bold : FontStyle::Regular;
            const TextPlacement placement = textPlacement(text->alignment);
            item.alignX = placement.x;
            item.alignY = placement.y;
            item.lineSpacing = text->lineSpacing;
            item.wrap = true;
            out.overlay.push_back(item);
        }
    }
}

}  // namespace rf
