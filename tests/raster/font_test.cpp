// The glyph table's layout and the small and large text styles.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "raster/font.h"

namespace {

// Each glyph is eight consecutive bytes, top row first, with bit 7 as the leftmost column. The
// unsigned cast keeps a char with its top bit set from indexing before the table.
const std::uint8_t* glyph(char c) { return font.glyphs + 8 * static_cast<unsigned char>(c); }

TEST(GlyphTable, ListedGlyphsAreExact) {
    struct Case { char c; std::uint8_t rows[8]; };
    const Case cases[] = {
        {'A', {0xFE, 0xE6, 0xFE, 0xE6, 0xE6, 0xE6, 0xE6, 0x00}},
        {'a', {0x00, 0x00, 0x7E, 0xE6, 0xE6, 0xE6, 0xFE, 0x00}},
        {'0', {0x7C, 0xC6, 0xC6, 0xD6, 0xC6, 0xC6, 0x7C, 0x00}},
        {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x38, 0x38, 0x00}},
        {'-', {0x00, 0x00, 0x00, 0xFC, 0x00, 0x00, 0x00, 0x00}},
        {'[', {0x7C, 0x70, 0x70, 0x70, 0x70, 0x70, 0x7C, 0x00}},
        {']', {0x7C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x7C, 0x00}},
    };
    for (const Case& c : cases)
        for (int row = 0; row < 8; ++row) EXPECT_EQ(glyph(c.c)[row], c.rows[row]) << c.c << " row " << row;
}

TEST(GlyphTable, EveryPrintableGlyphKeepsTheLayout) {
    const std::string descenders = ",;_gjpqy";
    std::set<std::vector<std::uint8_t>> shapes;
    for (int c = 0; c < 128; ++c) {
        const std::uint8_t* g = font.glyphs + 8 * c;
        int lit = 0;
        for (int row = 0; row < 8; ++row) {
            // A clear bit 0 leaves one blank column between neighbours when text advances by
            // eight.
            EXPECT_EQ(g[row] & 1, 0) << "column 7 of " << c;
            lit += g[row] != 0;
        }
        // Leaving the loop here also keeps the identical blank glyphs out of shapes, where the
        // second one would count as a duplicate.
        if (c <= 32 || c == 127) {
            EXPECT_EQ(lit, 0) << "glyph " << c << " should be blank";
            continue;
        }
        EXPECT_GT(lit, 0) << "glyph " << char(c) << " is empty";
        const bool descends = descenders.find(char(c)) != std::string::npos;
        // This holds both ways: a listed descender must reach row 7, and no other character may.
        EXPECT_EQ(g[7] != 0, descends) << "bottom row of " << char(c);
        EXPECT_TRUE(shapes.insert(std::vector<std::uint8_t>(g, g + 8)).second)
            << char(c) << " looks like another glyph";
    }
}

// Rows are packed without padding, so width also serves as the pitch passed to the draw calls.
struct Canvas {
    int width, height;
    std::vector<Pixel> pixels;
    Canvas(int w, int h, Pixel fill = 0) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    Pixel at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

TEST(TextSmall, AveragesEachLitPixelAndAdvancesEight) {
    Canvas canvas(40, 10);
    font.drawTextSmall("A-\n", 2, 1, 0xFFFFFF, canvas.pixels.data(), canvas.width);
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            // Left of the text, (x - 2) / 8 truncates to cell 0 and i is negative, so x >= 2 must
            // be tested before i or j index or shift anything.
            const int cell = (x - 2) / 8, i = (x - 2) % 8, j = y - 1;
            const bool inText = x >= 2 && cell < 2 && j >= 0 && j < 8;
            const char c = cell == 0 ? 'A' : '-';
            const bool lit = inText && i < 7 && (glyph(c)[j] & (0x80 >> i));
            ASSERT_EQ(canvas.at(x, y), lit ? 0x7F7F7Fu : 0u) << x << "," << y;
        }
    }
}

// White over black gives 127 per channel; the second pass gives 127 + 63 = 190, or 0xBE. Row 1 of
// 'A' is 0xE6, whose column 3 is clear, so that pixel stays black.
TEST(TextSmall, DrawingTwiceMixesAgain) {
    Canvas canvas(8, 8);
    font.drawTextSmall("A\n", 0, 0, 0xFFFFFF, canvas.pixels.data(), 8);
    font.drawTextSmall("A\n", 0, 0, 0xFFFFFF, canvas.pixels.data(), 8);
    EXPECT_EQ(canvas.at(0, 0), 0xBEBEBEu);
    EXPECT_EQ(canvas.at(3, 1), 0u);
}

TEST(TextSmall, LineFeedAloneDrawsNothing) {
    Canvas canvas(8, 8, 0x123456);
    font.drawTextSmall("\n", 0, 0, 0xFFFFFF, canvas.pixels.data(), 8);
    font.drawTextLarge("\n", 0, 0, 0xFFFFFF, canvas.pixels.data(), 8);
    for (Pixel p : canvas.pixels) ASSERT_EQ(p, 0x123456u);
}

// Large text replaces the background instead of averaging with it. The dot's rows 5 and 6 (0x38,
// columns 2 to 4) land in its cell at x = 19, covering x 23 to 28 and y 12 to 15.
TEST(TextLarge, SetsTwoByTwoBlocksAndAdvancesSixteen) {
    Canvas canvas(40, 20, 0x010203);
    font.drawTextLarge("a.\n", 3, 2, 0x99AABB, canvas.pixels.data(), canvas.width);
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const int cell = (x - 3) / 16, i = ((x - 3) % 16) / 2, j = (y - 2) / 2;
            // The test on y itself is needed because (1 - 2) / 2 truncates to 0, which would put y
            // = 1 in glyph row 0.
            const bool inText = x >= 3 && cell < 2 && y >= 2 && j < 8;
            const char c = cell == 0 ? 'a' : '.';
            const bool lit = inText && i < 7 && (glyph(c)[j] & (0x80 >> i));
            ASSERT_EQ(canvas.at(x, y), lit ? 0x99AABBu : 0x010203u) << x << "," << y;
        }
    }
}

}  // namespace
