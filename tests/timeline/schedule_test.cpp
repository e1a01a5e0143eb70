// Scene selection from the song position.
#include <gtest/gtest.h>

#include "timeline/dispatcher.h"
#include "timeline/schedule.h"

namespace {

PlayStatus at(std::uint32_t position, std::uint32_t row) {
    PlayStatus s;
    s.position = position;
    s.row = row;
    s.pattern = 99;  // not read
    return s;
}

TEST(Schedule, BoundariesBetweenScenes) {
    struct Case { std::uint32_t position, row; std::int32_t scene; };
    const Case cases[] = {
        {0, 0, 1},   {3, 16, 1},  {3, 17, 2},  {4, 0, 2},   {4, 1, 3},   {7, 0, 3},
        {7, 1, 4},   {10, 0, 4},  {10, 1, 5},  {12, 0, 5},  {12, 1, 6},  {14, 0, 6},
        {14, 1, 7},  {16, 0, 7},  {16, 1, 8},  {16, 20, 8}, {18, 0, 8},  {18, 1, 9},
        {19, 34, 9}, {19, 35, 10}, {19, 57, 10}, {19, 58, -1}, {20, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectScene(at(c.position, c.row)), c.scene) << c.position << "," << c.row;
    EXPECT_EQ(songTimeOf(at(16, 20)), 1044);
    // A row past 63 still counts on from the pattern start.
    EXPECT_EQ(songTimeOf(at(3, 80)), 272);
    EXPECT_EQ(selectScene(at(3, 80)), 3);
}

TEST(Schedule, SceneLengthsInRows) {
    // Frames at a steady rate fall to each scene in proportion to these counts.
    int rows[11] = {};
    for (std::int32_t t = 0; t <= 1300; ++t) {
        const std::int32_t scene = selectScene(at(0, static_cast<std::uint32_t>(t)));
        rows[scene < 0 ? 0 : scene] += 1;
    }
    const int expected[11] = {27, 209, 48, 192, 192, 128, 128, 128, 128, 98, 23};
    for (int scene = 0; scene <= 10; ++scene) EXPECT_EQ(rows[scene], expected[scene]) << scene;
}

}  // namespace
