// TrueType fonts for UI and world text: glyph atlases baked on demand with stb_truetype, text
// measurement and layout in pixels. Needs no window or GL, so UI layout works headless; the
// renderer uploads the atlases it is handed.
//
// A missing font file is reported once; its text then measures with a fixed advance and lays
// out as placeholder boxes (GlyphQuad::atlas == kPlaceholderAtlas).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/frame_description.h"

namespace rf {

// Where the two font styles are read from.
struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// Baked glyph images of one style at one pixel size. Row 0 is the top row; it never changes
// after baking.
struct FontAtlas {
    int width = 0, height = 0;   // texels
    std::vector<uint8_t> alpha;  // width * height coverage bytes
};

inline constexpr int kPlaceholderAtlas = -1;

// One glyph's rectangle on screen and in its atlas.
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels from the bottom-left; y1 is the top
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates 0..1; v0 at y0 (bottom)
    int atlas = kPlaceholderAtlas;         // index for FontLibrary::atlas
};

// Where and how a text is laid out.
struct TextBox {
    float x = 0, y = 0;           // bottom-left of the box, pixels
    float width = 0, height = 0;  // pixels, >= 0; a zero-size box anchors the text at (x, y)
    float fontSize = 14;          // em size in pixels, > 0
    FontStyle style = FontStyle::Regular;
    TextAlignX alignX = TextAlignX::Left;
    TextAlignY alignY = TextAlignY::Top;
    float lineSpacing = 1;     // multiplies the font's line height
    bool wrap = false;         // break at spaces to fit `width` (when width > 0)
    bool snapToPixels = true;  // round glyph positions for crisp screen text
};

class FontLibrary {
  public:
    explicit FontLibrary(FontFiles files = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Width of the widest line and height of all lines, in pixels. wrapWidth > 0 breaks lines
    // at spaces as layoutText does.
    Vec2 measureText(std::string_view utf8, float fontSize, FontStyle style, float wrapWidth = 0,
                     float lineSpacing = 1);
    // The largest size up to fontSize (down to a third of it) at which the text, wrapped at
    // spaces to the box's width, fits the box; the smallest when nothing fits. A box without a
    // size keeps fontSize.
    float fittingFontSize(std::string_view utf8, const TextBox& box);
    // Distance between baselines of two lines at lineSpacing 1, pixels.
    float lineHeight(float fontSize, FontStyle style) const;
    // Appends one quad per visible glyph of `utf8` laid out in `box`. Atlases are baked as
    // needed, so atlasCount() may grow.
    void layoutText(std::string_view utf8, const TextBox& box, std::vector<GlyphQuad>& out);

    int atlasCount() const;
    const FontAtlas& atlas(int index) const;
    bool hasFont(FontStyle style) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace rf
