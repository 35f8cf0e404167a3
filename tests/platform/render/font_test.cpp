/*
 * Checks text measurement and glyph layout in FontLibrary: scaling, wrapping, alignment, a missing
 * font file and malformed UTF-8. Layout results arrive as quads in a caller's vector, and extentOf
 * reduces them to one bounding box that is compared with the measured size or the text box. Tests
 * that need the real DejaVu fonts skip themselves where these are not installed. The missing-font
 * test uses paths that do not exist and counts warnings in the shared log.
 */
#include "platform/render/font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"

namespace rf {
namespace {

struct Extent {
    // The bounds start inverted so that the first quad replaces all four. Without quads they stay
    // that way, with x0 greater than x1.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Extent extentOf(const std::vector<GlyphQuad>& quads) {
    Extent e;
    for (const GlyphQuad& q : quads) {
        e.x0 = std::min(e.x0, q.x0);
        e.y0 = std::min(e.y0, q.y0);
        e.x1 = std::max(e.x1, q.x1);
        e.y1 = std::max(e.y1, q.y1);
    }
    return e;
}

class FontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests can rely on both styles
        // being present.
        if (!fonts.hasFont(FontStyle::Regular) || !fonts.hasFont(FontStyle::Bold)) {
            GTEST_SKIP() << "DejaVu fonts are not installed (fonts-dejavu-core)";
        }
    }
    FontLibrary fonts;
};

TEST_F(FontTest, MeasureGrowsWithTextSizeAndStyle) {
    const Vec2 small = fonts.measureText("Score 120", 16, FontStyle::Regular);
    const Vec2 big = fonts.measureText("Score 120", 32, FontStyle::Regular);
    const Vec2 bold = fonts.measureText("Score 120", 16, FontStyle::Bold);
    EXPECT_GT(small.x, 40);
    EXPECT_NEAR(big.x, small.x * 2, 1.0f);
    EXPECT_NEAR(big.y, small.y * 2, 0.5f);
    EXPECT_GT(bold.x, small.x);
    EXPECT_EQ(fonts.measureText("", 16, FontStyle::Regular), Vec2{});
    // A second line adds one line height.
    const Vec2 two = fonts.measureText("Score\n120", 16, FontStyle::Regular);
    EXPECT_NEAR(two.y - small.y, fonts.lineHeight(16, FontStyle::Regular), 0.01f);
}

TEST_F(FontTest, WrappingBreaksAtSpacesToFitTheWidth) {
    const char* text = "one two three four five six";
    const Vec2 line = fonts.measureText(text, 20, FontStyle::Regular);
    // At 45% of the full width, two lines hold at most 90% of the text, so at least three are
    // needed. The height check matches this: two lines would add only one line height, which is
    // less than the 1.5 demanded.
    const float width = line.x * 0.45f;
    const Vec2 wrapped = fonts.measureText(text, 20, FontStyle::Regular, width);
    EXPECT_LE(wrapped.x, width);
    EXPECT_GT(wrapped.y, line.y + 1.5f * fonts.lineHeight(20, FontStyle::Regular));

    std::vector<GlyphQuad> quads;
    TextBox box{0, 0, width, 500, 20};
    box.wrap = true;
    fonts.layoutText(text, box, quads);
    const Extent e = extentOf(quads);
    EXPECT_LE(e.x1, width + 1);
    // Glyph shapes do not fill their lines exactly, hence the wide tolerance of 30%.
    EXPECT_NEAR(e.y1 - e.y0, wrapped.y, 0.3f * wrapped.y);
    // The words have 3 + 3 + 5 + 4 + 4 + 3 = 22 letters.
    EXPECT_EQ(quads.size(), 22u);  // spaces draw nothing
}

TEST_F(FontTest, AlignmentPlacesTheBlockInsideTheBox) {
    const float boxX = 100, boxY = 50, boxW = 400, boxH = 200;
    struct Case {
        TextAlignX ax;
        TextAlignY ay;
    };
    const Case cases[] = {{TextAlignX::Left, TextAlignY::Top},
                          {TextAlignX::Center, TextAlignY::Middle},
                          {TextAlignX::Right, TextAlignY::Bottom}};
    for (const Case& c : cases) {
        std::vector<GlyphQuad> quads;
        TextBox box{boxX, boxY, boxW, boxH, 24};
        box.alignX = c.ax;
        box.alignY = c.ay;
        fonts.layoutText("Wave 3", box, quads);
        ASSERT_EQ(quads.size(), 5u);
        const Extent e = extentOf(quads);
        EXPECT_GE(e.x0, boxX - 1);
        EXPECT_LE(e.x1, boxX + boxW + 1);
        EXPECT_GE(e.y0, boxY - 8);  // descenders may dip below the baseline
        EXPECT_LE(e.y1, boxY + boxH + 1);
        const float midX = 0.5f * (e.x0 + e.x1), midY = 0.5f * (e.y0 + e.y1);
        switch (c.ax) {
            case TextAlignX::Left:
                EXPECT_LT(e.x0, boxX + 5);
                break;
            case TextAlignX::Center:
                EXPECT_NEAR(midX, boxX + boxW / 2, 4);
                break;
            case TextAlignX::Right:
                EXPECT_GT(e.x1, boxX + boxW - 5);
                break;
        }
        switch (c.ay) {
            case TextAlignY::Top:
                // The y axis points up, so text at the top lies near boxY + boxH: its upper edge
                // must be above 50 + 200 - 12 = 238.
                EXPECT_GT(e.y1, boxY + boxH - 12);
                break;
            case TextAlignY::Middle:
                EXPECT_NEAR(midY, boxY + boxH / 2, 6);
                break;
            case TextAlignY::Bottom:
                EXPECT_LT(e.y0, boxY + 12);
                break;
        }
        for (const GlyphQuad& q : quads) {
            ASSERT_GE(q.atlas, 0);
            EXPECT_GT(q.v1, -1e-6f);
            EXPECT_LT(q.v1, q.v0) << "the glyph's top must map to the atlas row above";
        }
    }
    EXPECT_GE(fonts.atlasCount(), 1);
}

TEST(FontLibraryMissing, ReportsOnceAndLaysOutPlaceholderBoxes) {
    clearLog();
    FontLibrary fonts(FontFiles{"/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf"});
    EXPECT_FALSE(fonts.hasFont(FontStyle::Regular));
    const Vec2 size = fonts.measureText("abc", 10, FontStyle::Regular);
    EXPECT_GT(size.x, 10);
    std::vector<GlyphQuad> quads;
    fonts.layoutText("ab c", TextBox{0, 0, 100, 20, 10}, quads);
    // One box each for a, b and c; the space yields none even without a font.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].atlas, kPlaceholderAtlas);
    int warnings = 0;
    for (const LogEntry& e : logEntries()) {
        // Matching the path leaves out warnings about the bold file. The count of one must hold
        // although the regular style was queried, measured and laid out.
        warnings += e.level == LogLevel::Warning &&
                    e.text.find("/nonexistent/Regular.ttf") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

TEST(Utf8Text, MalformedAndUnknownCodePointsStillLayOut) {
    FontLibrary fonts;
    if (!fonts.hasFont(FontStyle::Regular)) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    std::vector<GlyphQuad> quads;
    // "é", a cut-off two-byte sequence, a Chinese character (shown as '?') and a lone
    // continuation byte.
    fonts.layoutText("\xC3\xA9 \xC3", TextBox{0, 0, 200, 40, 16}, quads);
    // Quads are added to those of the first call, so the total is 2 + 2 = 4: a bad byte still
    // yields a glyph, the space does not.
    fonts.layoutText("\xE4\xB8\xAD\x80", TextBox{0, 0, 200, 40, 16}, quads);
    EXPECT_EQ(quads.size(), 4u);
}

}  // namespace
}  // namespace rf
