/*
 * Builds the colour tables of the two screen modes, with components from 0 to 63. The picture
 * palette starts as a copy of the map palette, so the first sixteen colours agree in both. Each
 * table is made on the first call and shared by reference from then on.
 */
#include "console/palette.h"

namespace {

// Entry 6 has its green halved to 21, which makes it brown instead of dark yellow.
constexpr std::array<Rgb6, 16> pc_colours{{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

constexpr std::array<std::uint8_t, 16> grey_ramp{0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// The hue wheel of a colour block: which of five levels each component takes.
constexpr std::array<std::array<int, 3>, 24> hue_wheel{{
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
}};

// Three intensities, each in three saturations: the five levels of each block.
constexpr std::array<std::array<std::uint8_t, 5>, 9> block_levels{{
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
}};

Palette make_map_palette() {
    // The empty braces matter: entries that no loop fills keep this starting value.
    Palette palette{};
    for (std::size_t i = 0; i < pc_colours.size(); ++i) {
        palette[i] = pc_colours[i];
    }
    return palette;
}

Palette make_picture_palette() {
    Palette palette = make_map_palette();
    for (std::size_t i = 0; i < grey_ramp.size(); ++i) {
        palette[16 + i] = {grey_ramp[i], grey_ramp[i], grey_ramp[i]};
    }
    std::size_t entry = 32;
    // The order of the loops fixes the numbering: 32 + 24 × block + hue, up to 247. Entry 33 is
    // block 0, hue {1, 0, 4}, and so gets levels 16, 0 and 63.
    for (const auto& levels : block_levels) {
        for (const auto& hue : hue_wheel) {
            palette[entry++] = {levels[static_cast<std::size_t>(hue[0])], levels[static_cast<std::size_t>(hue[1])],
                                levels[static_cast<std::size_t>(hue[2])]};
        }
    }
    return palette;  // 248-255 stay black
}

}  // namespace

const Palette& map_mode_palette() {
    static const Palette palette = make_map_palette();
    return palette;
}

const Palette& default_picture_palette() {
    static const Palette palette = make_picture_palette();
    return palette;
}
