#include "frontends/window/sharp_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct Size {
    int source_width, source_height, width, height;
};

// Both modes at the sizes that take each way of scaling an axis: straight to
// the picture near 1×, a whole multiple then linear, an exact multiple, a
// window smaller than the source, odd sizes with borders.
const std::vector<Size> sizes = {
    {640, 200, 960, 720}, {640, 200, 800, 600}, {640, 200, 1240, 720}, {320, 200, 1100, 500},
    {320, 200, 380, 285}, {640, 200, 320, 240}, {320, 200, 1917, 1081}, {640, 200, 667, 500},
};

Screen random_screen(int width, int height, std::mt19937& random) {
    Screen screen;
    screen.width = width;
    screen.height = height;
    screen.pixels.assign(static_cast<std::size_t>(width * height), 0);
    for (auto& pixel : screen.pixels) {
        pixel = static_cast<std::uint8_t>(random() % 4 == 0 ? random() % 256 : 1);
    }
    for (std::size_t i = 0; i < screen.palette.size(); ++i) {
        screen.palette[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>((i * 7) % 64),
                             static_cast<std::uint8_t>((i * 13) % 64)};
    }
    return screen;
}

std::array<std::uint32_t, 256> colours_of(const Screen& screen) {
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb6 c = screen.palette[i];
        colours[i] = 0xFF000000u | std::uint32_t{c.red} << 18 | std::uint32_t{c.green} << 10 | std::uint32_t{c.blue} << 2;
    }
    return colours;
}

std::vector<std::uint32_t> drawn_whole(const SharpPicture& picture, const Screen& screen, int width, int height) {
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(width * height));
    picture.draw(screen, colours_of(screen), picture.place(), canvas.data(), width);
    return canvas;
}

}  // namespace

// The picture a renderer would give: nearest neighbour to the whole
// multiple, then linear filtering sampled at each window pixel's centre.
TEST(SharpPicture, MatchesNearestThenLinearScaling) {
    std::mt19937 random(7);
    for (const Size& size : sizes) {
        SharpPicture picture;
        picture.layout(size.source_width, size.source_height, size.width, size.height);
        const Screen screen = random_screen(size.source_width, size.source_height, random);
        const auto canvas = drawn_whole(picture, screen, size.width, size.height);
        const auto colours = colours_of(screen);
        const PixelRect place = picture.place();
        const PixelSize scaled = nearest_size(size.source_width, size.source_height, place.width, place.height);
        // The scaled picture's pixel j on an axis, as a screen pixel.
        const auto nearest = [](int j, int source, int length) { return std::min((2 * j + 1) * source / (2 * length), source - 1); };
        // A sampled position's two scaled pixels and the second's share.
        const auto sample = [](int i, int length, int picture_length) {
            const double at = std::max(0.0, (i + 0.5) * length / picture_length - 0.5);
            const int first = std::min(static_cast<int>(at), length - 1);
            return std::tuple{first, std::min(first + 1, length - 1), at - first};
        };
        int worst = 0;
        for (int y = 0; y < place.height; y += 3) {
            const auto [top, bottom, wy] = sample(y, scaled.height, place.height);
            for (int x = 0; x < place.width; x += 3) {
                const auto [left, right, wx] = sample(x, scaled.width, place.width);
                const auto at = [&](int sx, int sy) {
                    return colours[screen.pixel(nearest(sx, size.source_width, scaled.width),
                                                nearest(sy, size.source_height, scaled.height))];
                };
                const std::uint32_t shown =
                    canvas[static_cast<std::size_t>((place.y + y) * size.width + place.x + x)];
                for (const int shift : {16, 8, 0}) {
                    const auto part = [shift](std::uint32_t c) { return static_cast<double>((c >> shift) & 0xFF); };
                    const double expected = (part(at(left, top)) * (1 - wx) + part(at(right, top)) * wx) * (1 - wy) +
                                            (part(at(left, bottom)) * (1 - wx) + part(at(right, bottom)) * wx) * wy;
                    worst = std::max(worst, static_cast<int>(std::abs(part(shown) - expected) + 0.5));
                }
            }
        }
        EXPECT_LE(worst, 1) << size.width << "x" << size.height;
        // Black outside the picture (the canvas started black).
        EXPECT_EQ(canvas[0] == 0, place.x > 0 || place.y > 0) << size.width << "x" << size.height;
    }
}

// Redrawing only what a change touches gives the same window as drawing
// everything: the areas reach every window pixel that blends a changed one.
TEST(SharpPicture, AChangedAreaRedrawnEqualsTheWholeRedrawn) {
    std::mt19937 random(11);
    for (const Size& size : sizes) {
        SharpPicture picture;
        picture.layout(size.source_width, size.source_height, size.width, size.height);
        Screen screen = random_screen(size.source_width, size.source_height, random);
        auto canvas = drawn_whole(picture, screen, size.width, size.height);
        // Single pixels at the corners and edges, a cell, a row.
        const std::vector<PixelRect> changes = {{0, 0, 1, 1},
                                                {size.source_width - 1, size.source_height - 1, 1, 1},
                                                {size.source_width / 2, 0, 1, 1},
                                                {0, size.source_height / 2, 1, 1},
                                                {83, 41, 8, 8},
                                                {0, 120, size.source_width, 1}};
        for (const PixelRect& change : changes) {
            for (int y = change.y; y < change.y + change.height; ++y) {
                for (int x = change.x; x < change.x + change.width; ++x) {
                    auto& pixel = screen.pixels[static_cast<std::size_t>(y * screen.width + x)];
                    pixel = static_cast<std::uint8_t>(pixel + 1 + random() % 200);
                }
            }
            // A window smaller than the screen shows some pixels nowhere.
            const PixelRect area = picture.affected(change);
            if (area.width > 0) {
                picture.draw(screen, colours_of(screen), area, canvas.data(), size.width);
            }
            EXPECT_EQ(canvas, drawn_whole(picture, screen, size.width, size.height))
                << size.width << "x" << size.height << " after a change at " << change.x << "," << change.y;
        }
    }
}

TEST(SharpPicture, AMinimisedWindowHasNothingToDraw) {
    SharpPicture picture;
    picture.layout(640, 200, 0, 0);
    EXPECT_EQ(picture.affected({0, 0, 640, 200}).width, 0);
}
