// UiText: a text drawn in its element's rectangle on a canvas. The renderer lays it out inside
// the rectangle by `alignment`, wrapping at spaces to the rectangle's width. Its `text` field is
// what the state dump shows for UI texts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace rf {

// Where the text block sits in its rectangle: vertical place, then horizontal.
enum class TextAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
};

class UiText : public Component {
  public:
    std::string text;  // UTF-8; "\n" breaks a line
    // Em size in canvas units (the canvas scale turns it into pixels), > 0.
    float fontSize = 14;
    Color color = Color::white();  // alpha included
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    // Multiplies the font's line height, > 0.
    float lineSpacing = 1;
    // Whether the text takes pointer events; labels usually let them through to what is below.
    bool raycastTarget = false;

    static void describe(TypeBuilder<UiText>& t) {
        t.field("text", &UiText::text).field("fontSize", &UiText::fontSize);
        t.field("color", &UiText::color).field("alignment", &UiText::alignment);
        t.field("bold", &UiText::bold).field("lineSpacing", &UiText::lineSpacing);
        t.field("raycastTarget", &UiText::raycastTarget);
    }
};

}  // namespace rf
