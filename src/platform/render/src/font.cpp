/*
 * Loads a regular and a bold TrueType face, bakes their glyphs into atlases and turns UTF-8 text
 * into glyph quads. Text is decoded by decodeUtf8, mapped to a fixed set of glyph slots by slotOf
 * and broken into lines by nextLine. measureText and layoutText both walk the lines that way, so
 * the measured block matches the one laid out. Face metrics are in ems and get multiplied by the
 * font size; atlases are baked per style and pixel size when layoutText asks for them. A face that
 * fails to load still measures and lays out, as boxes with placeholder metrics.
 */
#include "platform/render/font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace rf {

namespace {

// Symbols beyond Latin-1 that game texts use.
constexpr std::array<uint32_t, 13> kExtraCodepoints = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C,
                                                       0x201D, 0x2022, 0x2026, 0x20AC, 0x2190,
                                                       0x2191, 0x2192, 0x2193};
// Slots 0 to 94 are ASCII 32 to 126, slots 95 to 190 are 160 to 255, and 191 to 203 are the extra
// symbols, 204 in all. codepointOfSlot and slotOf must keep to this same order.
constexpr int kAsciiCount = 127 - 32;
constexpr int kLatin1Count = 256 - 160;
constexpr int kSlotCount = kAsciiCount + kLatin1Count + int(kExtraCodepoints.size());
constexpr int kMinBakedSize = 6;
constexpr int kMaxBakedSize = 160;
constexpr size_t kMaxAtlases = 32;

// Metrics of a missing font, in ems.
constexpr float kPlaceholderAdvance = 0.6f;
constexpr float kPlaceholderAscent = 0.8f;
constexpr float kPlaceholderDescent = -0.2f;

uint32_t codepointOfSlot(int slot) {
    if (slot < kAsciiCount) {
        return uint32_t(32 + slot);
    }
    if (slot < kAsciiCount + kLatin1Count) {
        return uint32_t(160 + slot - kAsciiCount);
    }
    return kExtraCodepoints[size_t(slot - kAsciiCount - kLatin1Count)];
}

// Glyph slot of a code point; unknown code points show as '?'.
int slotOf(uint32_t cp) {
    if (cp >= 32 && cp < 127) {
        return int(cp - 32);
    }
    if (cp >= 160 && cp < 256) {
        return kAsciiCount + int(cp - 160);
    }
    for (size_t i = 0; i < kExtraCodepoints.size(); ++i) {
        if (kExtraCodepoints[i] == cp) {
            return kAsciiCount + kLatin1Count + int(i);
        }
    }
    // U+FFFD from decodeUtf8 ends here as well, so malformed bytes show as '?'.
    return int('?' - 32);
}

// Decodes one UTF-8 code point at `pos` and moves past it; malformed bytes give U+FFFD.
uint32_t decodeUtf8(std::string_view s, size_t& pos) {
    // pos must be below s.size() on entry. Each path moves pos on by at least one byte, so loops
    // over a text come to an end.
    const auto byte = [&](size_t i) { return uint8_t(s[i]); };
    const uint8_t b0 = byte(pos);
    int extra = 0;
    uint32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + size_t(extra) >= s.size()) {
        pos = s.size();
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const uint8_t b = byte(pos + size_t(i));
        if ((b & 0xC0) != 0x80) {
            // Stops at the offending byte without consuming it, as it may start a valid character.
            pos += size_t(i);
            return 0xFFFD;
        }
        // The euro sign E2 82 AC starts with cp = 2, which becomes 0x82 and then 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += size_t(extra) + 1;
    return cp;
}

// One font file and its metrics in ems.
struct Face {
    bool loaded = false;
    // info points into this buffer, so it must stay alive and unchanged as long as the face is
    // used.
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info{};
    float unitsToEm = 0;
    float ascent = kPlaceholderAscent;
    float descent = kPlaceholderDescent;
    float lineGap = 0;
    std::array<int, kSlotCount> glyph{};
    std::array<float, kSlotCount> advance{};

    float kern(int prevSlot, int slot) const {
        if (!loaded || prevSlot < 0) {
            return 0;
        }
        return float(
                   stbtt_GetGlyphKernAdvance(&info, glyph[size_t(prevSlot)], glyph[size_t(slot)])) *
               unitsToEm;
    }
    float advanceOf(int slot) const { return loaded ? advance[size_t(slot)] : kPlaceholderAdvance; }
    // descent lies below the baseline and is negative, so subtracting it adds; the placeholder
    // gives 0.8 + 0.2 = 1 em.
    float lineHeight() const { return ascent - descent + lineGap; }
};

// May leave face half filled on failure; the FontLibrary constructor then puts a fresh Face in its
// place.
bool loadFace(const std::string& path, Face& face) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    face.ttf.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (face.ttf.empty() || stbtt_InitFont(&face.info, face.ttf.data(),
                                           stbtt_GetFontOffsetForIndex(face.ttf.data(), 0)) == 0) {
        return false;
    }
    // The scale for an em of one pixel turns font units into ems, so one set of metrics serves
    // each font size.
    face.unitsToEm = stbtt_ScaleForMappingEmToPixels(&face.info, 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &lineGap);
    face.ascent = float(ascent) * face.unitsToEm;
    face.descent = float(descent) * face.unitsToEm;
    face.lineGap = float(lineGap) * face.unitsToEm;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int g = stbtt_FindGlyphIndex(&face.info, int(codepointOfSlot(slot)));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face.info, g, &advance, &bearing);
        face.glyph[size_t(slot)] = g;
        face.advance[size_t(slot)] = float(advance) * face.unitsToEm;
    }
    face.loaded = true;
    return true;
}

struct BakedAtlas {
    FontStyle style;
    int pixelSize;
    FontAtlas image;
    std::vector<stbtt_packedchar> chars;
};

bool bake(const Face& face, FontStyle style, int pixelSize, BakedAtlas& out) {
    std::array<int, kSlotCount> codepoints{};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        codepoints[size_t(slot)] = int(codepointOfSlot(slot));
    }
    // Start from an estimate of the glyph area and grow until everything fits.
    const float cell = float(pixelSize) * 1.3f;
    int width = 128;
    // At 32 px a cell is 41.6 wide and the 204 cells need about 353,000 texels, so width grows to
    // 1024, where an image half as high has 524,288.
    while (float(width) * float(width) / 2 < cell * cell * kSlotCount && width < 4096) {
        width *= 2;
    }
    for (int height = width / 2; height <= 4096; height *= 2) {
        out.image.width = width;
        out.image.height = height;
        // A failed attempt leaves partial glyphs behind, so each height starts from an empty image
        // and empty records.
        out.image.alpha.assign(size_t(width) * size_t(height), 0);
        out.chars.assign(kSlotCount, stbtt_packedchar{});
        stbtt_pack_context pack;
        if (stbtt_PackBegin(&pack, out.image.alpha.data(), width, height, 0, 1, nullptr) == 0) {
            return false;
        }
        stbtt_pack_range range{};
        range.font_size = STBTT_POINT_SIZE(float(pixelSize));  // em size, as layout measures
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = kSlotCount;
        range.chardata_for_range = out.chars.data();
        const int packed = stbtt_PackFontRanges(&pack, face.ttf.data(), 0, &range, 1);
        stbtt_PackEnd(&pack);
        if (packed != 0) {
            out.style = style;
            out.pixelSize = pixelSize;
            return true;
        }
    }
    return false;
}

// Where one line of text ends.
struct LineSpan {
    size_t begin = 0, end = 0;  // bytes of the visible line
    size_t next = 0;            // where the following line starts
    float width = 0;            // ems
    bool endsWithNewline = false;
};

LineSpan nextLine(const Face& face, std::string_view text, size_t start, float wrapWidthEm) {
    LineSpan line{start, text.size(), text.size(), 0, false};
    size_t pos = start;
    int prev = -1;
    bool haveBreak = false;
    LineSpan atBreak;
    while (pos < text.size()) {
        const size_t cpStart = pos;
        const uint32_t cp = decodeUtf8(text, pos);
        if (cp == '\n') {
            line.end = cpStart;
            line.next = pos;
            line.endsWithNewline = true;
            return line;
        }
        const int slot = slotOf(cp);
        const float advance = face.advanceOf(slot) + face.kern(prev, slot);
        if (wrapWidthEm > 0 && cp != ' ' && line.width + advance > wrapWidthEm && haveBreak) {
            return atBreak;
        }
        // The space itself belongs to neither line: end lies before it and next after it.
        if (cp == ' ') {
            haveBreak = true;
            atBreak = {start, cpStart, pos, line.width, false};
        }
        line.width += advance;
        prev = slot;
    }
    return line;
}

}  // namespace

// faces[0] is regular and faces[1] bold. Atlases are only appended, so an index from atlasFor
// keeps its meaning for the library's life, while pointers and references into the vector last
// only until the next bake.
struct FontLibrary::State {
    FontFiles files;
    std::array<Face, 2> faces;
    std::vector<BakedAtlas> atlases;

    const Face& face(FontStyle style) const { return faces[style == FontStyle::Bold ? 1 : 0]; }

    // The atlas for this style and size, baked on first use; -1 when the font is missing.
    int atlasFor(FontStyle style, float fontSize) {
        const Face& f = face(style);
        if (!f.loaded) {
            return kPlaceholderAtlas;
        }
        const int size = std::clamp(int(std::lround(fontSize)), kMinBakedSize, kMaxBakedSize);
        int nearest = -1;
        for (size_t i = 0; i < atlases.size(); ++i) {
            if (atlases[i].style != style) {
                continue;
            }
            if (atlases[i].pixelSize == size) {
                return int(i);
            }
            if (nearest < 0 || std::abs(atlases[i].pixelSize - size) <
                                   std::abs(atlases[size_t(nearest)].pixelSize - size)) {
                nearest = int(i);
            }
        }
        // The cap holds only for a style that already has an atlas. With 32 regular ones baked,
        // the first bold text still gets its own, number 33, since an atlas of the other style
        // cannot stand in for it.
        if (atlases.size() >= kMaxAtlases && nearest >= 0) {
            return nearest;  // sizes keep changing (an animated size): scale the closest one
        }
        BakedAtlas baked;
        if (!bake(f, style, size, baked)) {
            logWarningOnce("could not bake font atlas at " + std::to_string(size) + " px");
            return nearest >= 0 ? nearest : kPlaceholderAtlas;
        }
        atlases.push_back(std::move(baked));
        return int(atlases.size() - 1);
    }
};

FontLibrary::FontLibrary(FontFiles files) : state_(std::make_unique<State>()) {
    state_->files = std::move(files);
    const std::string* paths[2] = {&state_->files.regular, &state_->files.bold};
    for (int i = 0; i < 2; ++i) {
        if (!loadFace(*paths[i], state_->faces[size_t(i)])) {
            state_->faces[size_t(i)] = Face{};
            logWarningOnce("font not found or unreadable: " + *paths[i] +
                           " (texts in it show as boxes)");
        }
    }
}

FontLibrary::~FontLibrary() = default;

bool FontLibrary::hasFont(FontStyle style) const {
    return state_->face(style).loaded;
}

// Shrinks the font in steps of 10 percent until the text fits the box, with half a pixel of slack.
// From 30 it tries 30, 27, 24.3 and so on down to about 10.5, then returns 10, a third of the
// start, without measuring it, so the text can still overflow.
float FontLibrary::fittingFontSize(std::string_view utf8, const TextBox& box) {
    if (!(box.width > 0) || !(box.height > 0)) {
        return box.fontSize;
    }
    const float smallest = box.fontSize / 3;
    float size = box.fontSize;
    while (size > smallest) {
        const Vec2 m =
            measureText(utf8, size, box.style, box.wrap ? box.width : 0, box.lineSpacing);
        if (m.x <= box.width + 0.5f && m.y <= box.height + 0.5f) {
            return size;
        }
        size *= 0.9f;
    }
    return smallest;
}

float FontLibrary::lineHeight(float fontSize, FontStyle style) const {
    return state_->face(style).lineHeight() * fontSize;
}

// The result is in pixels, and lineSpacing stretches only the steps between lines, not the first
// line. With the placeholder face, size 10 and spacing 1, "ab" above "c" is 1.2 em wide and 1 + 1
// = 2 em high, so 12 by 20.
Vec2 FontLibrary::measureText(std::string_view utf8, float fontSize, FontStyle style,
                              float wrapWidth, float lineSpacing) {
    if (utf8.empty() || fontSize <= 0) {
        return {};
    }
    const Face& face = state_->face(style);
    const float wrapEm = wrapWidth > 0 ? wrapWidth / fontSize : 0;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        const LineSpan line = nextLine(face, utf8, start, wrapEm);
        widest = std::max(widest, line.width);
        ++lines;
        // A text that ends in a newline goes round once more and counts an empty last line.
        if (!line.endsWithNewline && line.next >= utf8.size()) {
            break;
        }
        start = line.next;
    }
    const float height =
        (face.ascent - face.descent) + float(lines - 1) * face.lineHeight() * lineSpacing;
    return Vec2{widest, height} * fontSize;
}

// Appends one quad per visible glyph to out, with y growing upwards and box.y as the lower edge.
void FontLibrary::layoutText(std::string_view utf8, const TextBox& box,
                             std::vector<GlyphQuad>& out) {
    if (utf8.empty() || box.fontSize <= 0) {
        return;
    }
    const Face& face = state_->face(box.style);
    const float size = box.fontSize;
    const Vec2 block =
        measureText(utf8, size, box.style, box.wrap ? box.width : 0, box.lineSpacing);
    const int atlasIndex = state_->atlasFor(box.style, size);
    const BakedAtlas* atlas = atlasIndex >= 0 ? &state_->atlases[size_t(atlasIndex)] : nullptr;
    // Atlas sizes are rounded and clamped to 6..160, so quads are scaled to the size asked for:
    // 200 px text uses a 160 px atlas at 1.25.
    const float texelScale = atlas != nullptr ? size / float(atlas->pixelSize) : 1.0f;
    const auto snap = [&](float v) { return box.snapToPixels ? std::round(v) : v; };

    // For a box at 0 with height 100 and a block 20 high, blockTop is 100 for top, 60 for middle
    // and 20 for bottom.
    float blockTop = box.y + box.height;
    if (box.alignY == TextAlignY::Middle) {
        blockTop = box.y + 0.5f * (box.height + block.y);
    } else if (box.alignY == TextAlignY::Bottom) {
        blockTop = box.y + block.y;
    }
    float baseline = blockTop - face.ascent * size;
    const float lineStep = face.lineHeight() * size * box.lineSpacing;
    const float wrapEm = box.wrap && box.width > 0 ? box.width / size : 0;

    size_t start = 0;
    while (true) {
        const LineSpan line = nextLine(face, utf8, start, wrapEm);
        const float lineWidth = line.width * size;
        float pen = box.x;
        if (box.alignX == TextAlignX::Center) {
            pen = box.x + 0.5f * (box.width - lineWidth);
        } else if (box.alignX == TextAlignX::Right) {
            pen = box.x + box.width - lineWidth;
        }
        const float y = snap(baseline);
        size_t pos = line.begin;
        int prev = -1;
        while (pos < line.end) {
            const int slot = slotOf(decodeUtf8(utf8, pos));
            pen += face.kern(prev, slot) * size;
            prev = slot;
            // Only the drawn position is rounded; pen keeps its fraction, so rounding errors do
            // not add up along the line.
            const float x = snap(pen);
            pen += face.advanceOf(slot) * size;
            if (codepointOfSlot(slot) == ' ') {
                continue;
            }
            GlyphQuad q;
            if (atlas == nullptr) {
                q.x0 = x + 0.05f * size;
                q.x1 = x + (kPlaceholderAdvance - 0.05f) * size;
                q.y0 = y;
                q.y1 = y + 0.7f * size;
                q.u1 = q.v1 = 1;
            } else {
                const stbtt_packedchar& pc = atlas->chars[size_t(slot)];
                if (pc.x1 <= pc.x0 || pc.y1 <= pc.y0) {
                    continue;
                }
                const float w = float(atlas->image.width), h = float(atlas->image.height);
                q.x0 = x + pc.xoff * texelScale;
                q.x1 = x + pc.xoff2 * texelScale;
                q.y0 = y - pc.yoff2 * texelScale;  // the packer's y offsets grow downwards
                q.y1 = y - pc.yoff * texelScale;
                q.u0 = float(pc.x0) / w;
                q.u1 = float(pc.x1) / w;
                // Rows in the image run downwards, so v0, the quad's lower edge, takes the larger
                // row pc.y1.
                q.v0 = float(pc.y1) / h;
                q.v1 = float(pc.y0) / h;
                q.atlas = atlasIndex;
            }
            out.push_back(q);
        }
        if (!line.endsWithNewline && line.next >= utf8.size()) {
            break;
        }
        start = line.next;
        baseline -= lineStep;
    }
}

int FontLibrary::atlasCount() const {
    return int(state_->atlases.size());
}

// index must name a baked atlas: there is no range check, and kPlaceholderAtlas is not valid here.
const FontAtlas& FontLibrary::atlas(int index) const {
    return state_->atlases[size_t(index)].image;
}

}  // namespace rf
