/*
 * Checks the window's size calculations against tables: where the picture lies, what size it is
 * first scaled to and how large the window starts. The loops go on after a mismatch, so each
 * message names its case's input.
 */
#include "frontends/window/window_geometry.h"

#include <gtest/gtest.h>

#include <vector>

TEST(WindowGeometry, ThePictureIsTheLargestCentred4To3Rectangle) {
    struct Case {
        int width, height;
        PixelRect rect;
    };
    // At 1000×480 the height decides: 480 × 4/3 is 640, and half of the 360 columns left over puts
    // x at 180. At 100×1 the width of 1.33 rounds to 1, and half of 99 rounds down to 49.
    const std::vector<Case> cases = {
        {640, 480, {0, 0, 640, 480}},
        {1000, 480, {180, 0, 640, 480}},    // black borders left and right
        {640, 1000, {0, 260, 640, 480}},    // above and below
        {1920, 1080, {240, 0, 1440, 1080}},
        {641, 481, {0, 0, 641, 481}},       // 641×3/4 rounds to 481
        {100, 1, {49, 0, 1, 1}},
        {0, 480, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picture_rect(c.width, c.height), c.rect) << c.width << "x" << c.height;
    }
}

TEST(WindowGeometry, NearestNeighbourGoesToThePictureNear1XElseToAWholeMultiple) {
    struct Case {
        int source_width, source_height, width, height;
        PixelSize scaled;
    };
    // Width and height are judged apart. 960 from 640 is 1.5×, so it goes up to 2 × 640 = 1280;
    // 720 from 200 is 3.6×, so it goes up to 4 × 200 = 800. The limit keeps whole multiples as
    // well: 12 × 640 = 7680 and 40 × 200 = 8000.
    const std::vector<Case> cases = {
        {640, 200, 667, 500, {667, 600}},    // map mode: a pixel is 5:12; 1.04× wide, 2.5× high
        {640, 200, 800, 600, {800, 600}},    // 1.25× wide, exactly 3× high
        {640, 200, 960, 720, {1280, 800}},   // 1.5× wide is no longer near 1×
        {320, 200, 960, 720, {960, 800}},    // picture mode: 5:6, exactly 3× wide
        {320, 200, 479, 359, {479, 400}},    // just under 1.5×, just over
        {640, 200, 320, 240, {320, 240}},    // smaller than the source
        {320, 200, 0, 0, {1, 1}},            // a minimised window
        {640, 200, 100000, 75000, {7680, 8000}},  // kept within 8192 pixels
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nearest_size(c.source_width, c.source_height, c.width, c.height), c.scaled)
            << c.source_width << "x" << c.source_height << " to " << c.width << "x" << c.height;
    }
}

TEST(WindowGeometry, TheWindowStartsAtAComfortable4To3Size) {
    struct Case {
        int desktop_width, desktop_height, width, height;
    };
    // The expected sizes are whole multiples of 320×240: 3 times, 7 times and, for small desktops
    // or one reported as 0×0, 2 times.
    const std::vector<Case> cases = {
        {1920, 1080, 960, 720}, {1280, 1024, 960, 720}, {3840, 2160, 2240, 1680},
        {1024, 768, 640, 480},  {800, 600, 640, 480},   {0, 0, 640, 480},
    };
    for (const Case& c : cases) {
        // No case expects 0, so a start_size() that sets nothing fails.
        int width = 0;
        int height = 0;
        start_size(c.desktop_width, c.desktop_height, width, height);
        EXPECT_EQ(width, c.width) << c.desktop_width << "x" << c.desktop_height;
        EXPECT_EQ(height, c.height) << c.desktop_width << "x" << c.desktop_height;
    }
}
