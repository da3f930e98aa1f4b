#include "frontends/terminal/frame_place.h"

#include <gtest/gtest.h>

#include <vector>

TEST(FramePlace, MapTextIs80x25AndAPictureTheLargest4To3BlockBothCentred) {
    struct Case {
        ScreenMode mode;
        int columns, rows;
        FramePlace place;
    };
    const std::vector<Case> cases = {
        {ScreenMode::MapMode, 80, 25, {0, 0, {80, 25}}},
        {ScreenMode::MapMode, 121, 40, {7, 20, {80, 25}}},
        {ScreenMode::PictureMode, 80, 25, {0, 6, {67, 25}}},     // 67 cells of 1:2 are 4:3 of 25 rows
        {ScreenMode::PictureMode, 160, 50, {0, 13, {133, 50}}},
        {ScreenMode::PictureMode, 90, 60, {13, 1, {88, 33}}},    // narrow and high: the width decides
        {ScreenMode::PictureMode, 400, 150, {25, 66, {267, 100}}},  // no more lines than the pixels need
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frame_place(c.mode, c.columns, c.rows), c.place) << c.columns << "x" << c.rows;
    }
}
