// UiImage: a rectangle drawn over its element's area on a canvas, plain or showing a sprite, whole
// or partly filled (bars, cooldown rings). An image takes pointer events by default, so an
// invisible one (alpha 0) makes a touch area.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace rf {

// How much of the rectangle `fillAmount` shows.
enum class ImageFillMethod : uint8_t {
    None,        // the whole rectangle
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial,      // clockwise from the top, as a share of the full turn
};

template <>
struct EnumNames<ImageFillMethod> {
    static constexpr const char* names[] = {"None", "Horizontal", "Vertical", "Radial"};
};

class UiImage : public Component {
  public:
    Color color = Color::white();  // multiplies the sprite, alpha included
    // Texture name as the renderer knows it; empty draws a plain colour rectangle.
    std::string sprite;
    // Share shown by fillMethod, 0..1 (values outside are clamped when drawn).
    float fillAmount = 1;
    ImageFillMethod fillMethod = ImageFillMethod::None;
    // Whether the image takes pointer events (see ui_system.h for how they are delivered).
    bool raycastTarget = true;

    static void describe(TypeBuilder<UiImage>& t) {
        t.field("color", &UiImage::color).field("sprite", &UiImage::sprite);
        t.field("fillAmount", &UiImage::fillAmount).field("fillMethod", &UiImage::fillMethod);
        t.field("raycastTarget", &UiImage::raycastTarget);
    }
};

}  // namespace rf
