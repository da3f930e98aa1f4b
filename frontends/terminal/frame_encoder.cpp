/*
 * Turns successive frames into escape sequences that touch only the cells that changed. shown_
 * mirrors what the terminal displays and pen_ its cursor and colours; update compares against the
 * first, while move_to and put write as little as the second allows. Both stay true only if all
 * returned text is sent in order. clear sets the origin and the size of shown_, so a frame of
 * another size needs a clear before its update.
 */
#include "frontends/terminal/frame_encoder.h"

#include <array>
#include <limits>
#include <string_view>

#include "console/cp437.h"
#include "console/palette.h"
#include "frontends/rgb.h"

namespace {

// A gap of unchanged cells this short is cheaper to write again than to jump.
constexpr int longest_rewritten_gap = 4;

// The sum of squared differences over the three components; its largest value, 3 * 255 * 255 =
// 195075, fits an int easily.
int distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

int nearest_pc_colour(std::uint32_t rgb) {
    const Palette& pc = map_mode_palette();
    int best = 0;
    int best_distance = std::numeric_limits<int>::max();
    for (int i = 0; i < 16; ++i) {
        const int d = distance(rgb, rgb_of(pc[static_cast<std::size_t>(i)]));
        // Strictly less, so the lowest index wins a tie.
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

// Takes 16 to 255 only. From 232 on come greys, 8 up to 238 in steps of 10; below that a 6 by 6 by
// 6 cube with red slowest. Index 196 is cube 180, digits 5, 0, 0, which is 0xFF0000.
std::uint32_t xterm_colour(int index) {
    if (index >= 232) {
        const auto level = static_cast<std::uint32_t>(8 + (index - 232) * 10);
        return (level << 16) | (level << 8) | level;
    }
    constexpr std::array<std::uint32_t, 6> levels{0, 95, 135, 175, 215, 255};
    const int cube = index - 16;
    return (levels[static_cast<std::size_t>(cube / 36)] << 16) | (levels[static_cast<std::size_t>(cube / 6 % 6)] << 8) |
           levels[static_cast<std::size_t>(cube % 6)];
}

// Only the fixed colours 16-255: the first sixteen follow the terminal's theme.
int nearest_xterm_colour(std::uint32_t rgb) {
    int best = 16;
    int best_distance = std::numeric_limits<int>::max();
    for (int i = 16; i < 256; ++i) {
        const int d = distance(rgb, xterm_colour(i));
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

void append_number(std::string& out, int value) { out += std::to_string(value); }

std::size_t utf8_size(char32_t glyph) {
    std::string bytes;
    append_utf8(bytes, glyph);
    return bytes.size();
}

}  // namespace

// COLORTERM-style values are tried first, since they promise the most. A null counts as empty, so
// two nulls give basic16.
ColourDepth colour_depth_from(const char* colorterm, const char* term) {
    const std::string_view ct = colorterm != nullptr ? colorterm : "";
    if (ct == "truecolor" || ct == "24bit") {
        return ColourDepth::truecolor;
    }
    const std::string_view t = term != nullptr ? term : "";
    return t.find("256color") != std::string_view::npos ? ColourDepth::palette256 : ColourDepth::basic16;
}

// Only the numbers, without the leading escape or the closing m, so that callers can join several
// into one sequence.
std::string colour_parameters(std::uint32_t rgb, bool background, ColourDepth depth) {
    std::string out;
    switch (depth) {
    case ColourDepth::truecolor:
        out = background ? "48;2;" : "38;2;";
        append_number(out, static_cast<int>(rgb >> 16));
        out += ';';
        append_number(out, static_cast<int>((rgb >> 8) & 0xFF));
        out += ';';
        append_number(out, static_cast<int>(rgb & 0xFF));
        break;
    case ColourDepth::palette256:
        out = background ? "48;5;" : "38;5;";
        append_number(out, nearest_xterm_colour(rgb));
        break;
    case ColourDepth::basic16: {
        // The PC's order of the eight base colours against the terminal's.
        constexpr std::array<int, 8> ansi_of_pc{0, 4, 2, 6, 1, 5, 3, 7};
        const int pc = nearest_pc_colour(rgb);
        // Bright colours lie 60 above the base ones. PC colour 12 as foreground gives 30 + 60 + 1
        // = 91, as a background 101.
        const int base = (background ? 40 : 30) + (pc >= 8 ? 60 : 0);
        append_number(out, base + ansi_of_pc[static_cast<std::size_t>(pc % 8)]);
        break;
    }
    }
    return out;
}

std::string FrameEncoder::clear(int origin_row, int origin_column, FrameSize size) {
    origin_row_ = origin_row;
    origin_column_ = origin_column;
    // The background is set before the erase because terminals commonly fill erased cells with the
    // current one. The fresh shown_ of blanks on 0 then matches the display.
    std::string out = "\x1b[0;" + colour_parameters(0, true, depth_) + "m\x1b[2J";
    pen_ = TerminalPen{};
    pen_.bg = 0;
    shown_ = Frame(size);
    return out;
}

std::string FrameEncoder::update(const Frame& next) {
    std::string out;
    for (int row = 0; row < next.rows; ++row) {
        for (int column = 0; column < next.columns; ++column) {
            TermCell cell = next.at(row, column);
            const TermCell& shown = shown_.at(row, column);
            if (is_see_through(cell)) {
                // Nothing is written over an image already showing, nor over a blank of the same
                // background, which leaves nothing to wipe out.
                if (is_see_through(shown) || shown == blank_cell(cell.bg)) {
                    continue;
                }
                // Old text under the image is wiped with a blank. shown_ then records that blank,
                // so the next update skips the cell.
                cell = blank_cell(cell.bg);
            }
            if (cell == shown) {
                continue;
            }
            move_to(out, row, column, next);
            put(out, cell);
            shown_.at(row, column) = cell;
        }
    }
    return out;
}

// Drawing an image may leave the cursor anywhere, so its place is forgotten and the next move is
// an absolute jump. Covered cells are marked see-through, so text due there differs from shown_
// and is written again.
void FrameEncoder::image_drawn(bool covered_cells) {
    pen_.row.reset();
    pen_.column.reset();
    if (covered_cells) {
        for (TermCell& cell : shown_.cells) {
            cell = see_through_cell(0);
        }
    }
}

void FrameEncoder::move_to(std::string& out, int row, int column, const Frame& next) {
    const int target_row = origin_row_ + row;
    const int target_column = origin_column_ + column;
    // A forgotten position is empty and equals no target, so it always leads to a jump.
    if (pen_.row == target_row && pen_.column == target_column) {
        return;
    }
    // The sequence counts from 1 and leaves out a first column: row 4, column 0 becomes "5H" after
    // the bracket.
    std::string jump = "\x1b[";
    append_number(jump, target_row + 1);
    if (target_column > 0) {
        jump += ';';
        append_number(jump, target_column + 1);
    }
    jump += 'H';
    // Moving right within the row may be shorter: 5 columns take 4 bytes, where a jump to row 12,
    // column 40 takes 8.
    if (pen_.row == target_row && pen_.column && *pen_.column < target_column) {
        std::string forward = "\x1b[";
        append_number(forward, target_column - *pen_.column);
        forward += 'C';
        if (forward.size() < jump.size()) {
            jump = forward;
        }
        // Unchanged cells in the gap that the pen already draws can be written again.
        const int gap_start = *pen_.column - origin_column_;
        // A pen left of the origin stands on no cell of the frame, so there is nothing to write
        // again.
        if (column - gap_start <= longest_rewritten_gap && gap_start >= 0) {
            std::size_t bytes = 0;
            bool drawable = true;
            for (int c = gap_start; c < column && drawable; ++c) {
                const TermCell& gap = next.at(row, c);
                // Every gap cell must look right without a colour change. For a blank only the
                // background matters, as its foreground is not seen.
                drawable = !is_see_through(gap) && pen_.bg == gap.bg && (gap.glyph == U' ' || pen_.fg == gap.fg);
                bytes += utf8_size(gap.glyph);
            }
            if (drawable && bytes <= jump.size()) {
                // These cells were just passed over as unchanged, so writing them again alters
                // neither the display nor shown_.
                for (int c = gap_start; c < column; ++c) {
                    append_utf8(out, next.at(row, c).glyph);
                }
                pen_.column = target_column;
                return;
            }
        }
    }
    out += jump;
    pen_.row = target_row;
    pen_.column = target_column;
}

void FrameEncoder::set_colours(std::string& out, const TermCell& cell) {
    std::string parameters;
    // A blank leaves the pen's foreground alone, so a later glyph in that colour needs no new
    // sequence.
    if (cell.glyph != U' ' && pen_.fg != cell.fg) {
        parameters = colour_parameters(cell.fg, false, depth_);
        pen_.fg = cell.fg;
    }
    if (pen_.bg != cell.bg) {
        if (!parameters.empty()) {
            parameters += ';';
        }
        parameters += colour_parameters(cell.bg, true, depth_);
        pen_.bg = cell.bg;
    }
    if (!parameters.empty()) {
        out += "\x1b[" + parameters + "m";
    }
}

// Needs a known pen column, which move_to provides just before; the colours must go out ahead of
// the glyph they apply to.
void FrameEncoder::put(std::string& out, const TermCell& cell) {
    set_colours(out, cell);
    append_utf8(out, cell.glyph);
    // Writing the terminal's last column leaves the cursor waiting to wrap.
    if (*pen_.column + 1 >= terminal_columns_) {
        // Where the next character would land is now uncertain, so the position is dropped and the
        // next cell gets an absolute jump.
        pen_.row.reset();
        pen_.column.reset();
    } else {
        pen_.column = *pen_.column + 1;
    }
}
