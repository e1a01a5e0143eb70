// The loading screen: five lines of grey text on black.
#include <gtest/gtest.h>

#include <vector>

#include "raster/font.h"
#include "timeline/startup.h"

namespace {

// Draws the loading screen into a black 320x240 buffer and checks it in two passes. The first
// scans every pixel for its colour and place; the second draws the fixed lines again with the same
// font and compares the two pictures. The line at row 55 is left out of that comparison and only
// has its lit pixels counted.
TEST(LoadingScreen, FiveGreyLinesAtTheirRows) {
    std::vector<Pixel> screen(320 * 240, 0);
    drawLoadingScreen(screen.data());

    const int lineRows[] = {40, 55, 85, 100, 130};
    int lit = 0;
    for (int y = 0; y < 240; ++y) {
        bool inLine = false;
        for (int top : lineRows) inLine |= y >= top && y < top + 8;
        for (int x = 0; x < 320; ++x) {
            const Pixel p = screen[y * 320 + x];
            ASSERT_TRUE(p == 0 || p == 0x7F7F7F) << std::hex << p;
            if (p != 0) {
                ++lit;
                ASSERT_TRUE(inLine) << x << "," << y;
                ASSERT_GE(x, 5);
            }
        }
    }
    EXPECT_GT(lit, 0);

    // The fixed lines are the program's own words, two of them indented by two blanks.
    struct Line { const char* text; int y; };
    const Line fixed[] = {{"Tarn Win32 v1.0.3\n", 40},
                          {"  OpenPTC Win32 v1.0.17\n", 85},
                          {"  MIDAS Digital Audio System v1.1.2\n", 100},
                          {"loading...\n", 130}};
    std::vector<Pixel> expected(320 * 240, 0);
    // White is asked for, yet the result must equal a screen whose text is 0x7F7F7F: on black, the
    // small font leaves half the given colour.
    for (const Line& line : fixed) font.drawTextSmall(line.text, 5, line.y, 0xFFFFFF, expected.data(), 320);
    for (int y = 0; y < 240; ++y) {
        if (y >= 55 && y < 63) continue;  // the makers' line
        for (int x = 0; x < 320; ++x) ASSERT_EQ(screen[y * 320 + x], expected[y * 320 + x]) << x << "," << y;
    }
    int makersLit = 0;
    for (int y = 55; y < 63; ++y)
        for (int x = 0; x < 320; ++x) makersLit += screen[y * 320 + x] != 0;
    EXPECT_GT(makersLit, 100);
}

}  // namespace
