#pragma once
// The window's picture, computed here rather than by a renderer: the
// console's pixels scaled by nearest neighbour to the size nearest_size
// gives, then linearly to the picture, so every pixel stays sharp. Each
// window pixel depends on at most four screen pixels, so a change redraws
// only the window pixels it touches.

#include <array>
#include <cstdint>
#include <vector>

#include "console/screen.h"
#include "frontends/window/window_geometry.h"

class SharpPicture {
public:
    // A source or window of a new size; everything must be drawn again.
    void layout(int source_width, int source_height, int output_width, int output_height);
    // Where the picture lies in the window.
    const PixelRect& place() const { return place_; }
    // The window pixels whose colour depends on a source pixel of this
    // rectangle; empty when none does.
    PixelRect affected(const PixelRect& source) const;
    // Draws the window pixels of `area` (inside place()) into a canvas of
    // 0xAARRGGBB words, `pitch` words to a row.
    void draw(const Screen& screen, const std::array<std::uint32_t, 256>& colours, const PixelRect& area,
              std::uint32_t* canvas, int pitch) const;

    // One window pixel's place on an axis: the two screen pixels it blends
    // and the second one's share in 256ths (0: the first alone).
    struct Tap {
        int first = 0, second = 0, weight = 0;
        bool operator==(const Tap&) const = default;
    };
    const std::vector<Tap>& column_taps() const { return columns_; }
    const std::vector<Tap>& row_taps() const { return rows_; }

private:
    PixelRect place_;
    std::vector<Tap> columns_, rows_;
};
