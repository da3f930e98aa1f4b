#pragma once
// What the screen holds: the mode, the pixels with their palette, and the text
// cells printed on them. Backends show this and nothing else.

#include <array>
#include <cstdint>
#include <vector>

enum class ScreenMode { MapMode, PictureMode };

struct Rgb6 {
    std::uint8_t red, green, blue;  // 0-63 each
    bool operator==(const Rgb6&) const = default;
};

using Palette = std::array<Rgb6, 256>;

// A text cell: the code-page-437 code printed there and its colour. Code 0 in
// colour 0 is a cell that holds no text (never written, cleared, or covered
// by pixels since).
struct Cell {
    std::uint8_t code = 0;
    std::uint8_t colour = 0;
    bool operator==(const Cell&) const = default;
};

inline constexpr int text_rows = 25;
inline constexpr int cell_size = 8;

struct Screen {
    ScreenMode mode = ScreenMode::MapMode;
    int columns = 80;
    int width = 640;
    int height = 200;
    Palette palette{};
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(640 * 200);  // palette indices
    std::vector<Cell> cells = std::vector<Cell>(80 * text_rows);
    // Grows with every visible change, so a backend can tell whether to draw.
    std::uint64_t version = 0;

    Cell& cell(int row, int column) { return cells[static_cast<std::size_t>((row - 1) * columns + column - 1)]; }
    const Cell& cell(int row, int column) const {
        return cells[static_cast<std::size_t>((row - 1) * columns + column - 1)];
    }
    std::uint8_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
