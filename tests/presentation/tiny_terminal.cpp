/*
 * Plays terminal output onto a grid of cells. play() cuts the stream into graphics strings,
 * control sequences and UTF-8 characters, and passes sixel strings to cover_with_sixels() and
 * control sequences to control(). The cursor, the colours and the sixel origin stay set between
 * calls of play(), but an escape sequence split over two calls fails the test. A fatal assertion
 * leaves only the function it stands in, so play() goes on with the next bytes after a failure in
 * control().
 */
#include "tests/presentation/tiny_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "console/cp437.h"

namespace {

// An empty field counts as 0, so the list holds at least one number: "" gives {0} and "38;;5"
// gives {38, 0, 5}. Text that does not start with a number makes std::stoi throw.
std::vector<int> numbers(const std::string& parameters) {
    std::vector<int> list;
    std::size_t at = 0;
    while (at <= parameters.size()) {
        const std::size_t semicolon = std::min(parameters.find(';', at), parameters.size());
        list.push_back(semicolon == at ? 0 : std::stoi(parameters.substr(at, semicolon - at)));
        at = semicolon + 1;
    }
    return list;
}

}  // namespace

void TinyTerminal::play(const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes[at] == '\x1b') {
            ASSERT_LT(at + 1, bytes.size());
            if (bytes[at + 1] == '_' || bytes[at + 1] == 'P') {
                const std::size_t end = bytes.find("\x1b\\", at + 2);
                ASSERT_NE(end, std::string::npos) << "an unended graphics string";
                if (bytes[at + 1] == 'P') {
                    cover_with_sixels(bytes.substr(at, end - at));
                }
                at = end + 2;
                continue;
            }
            ASSERT_EQ(bytes[at + 1], '[');
            std::size_t end = at + 2;
            // A byte from 0x40 to 0x7E ends the sequence: in ESC [ 5;10H the H is the final byte
            // and "5;10" the parameters.
            while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) {
                ++end;
            }
            ASSERT_LT(end, bytes.size());
            control(bytes.substr(at + 2, end - at - 2), bytes[end]);
            at = end + 1;
            continue;
        }
        char32_t glyph = 0;
        const std::size_t used = decode_utf8(std::string_view(bytes).substr(at), glyph);
        ASSERT_GT(used, 0u);
        at += used;
        // cell() checks no bounds and control() moves the cursor without a limit, so a move past
        // the right or lower edge is caught here, at the next character.
        ASSERT_LT(row_, rows_);
        ASSERT_LT(column_, columns_);
        // A blank shows no text colour; storing 0 makes blanks equal whatever text colour was set
        // before them.
        cell(row_, column_) = TermCell{glyph, glyph == U' ' ? 0u : fg_, bg_};
        column_ = std::min(column_ + 1, columns_ - 1);
    }
}

std::string TinyTerminal::line_text(int row, int from, int to) const {
    std::string text;
    std::size_t end = 0;
    for (int column = from; column < (to < 0 ? columns_ : to); ++column) {
        const char32_t glyph = cells_[static_cast<std::size_t>(row * columns_ + column)].glyph;
        append_utf8(text, glyph);
        if (glyph != U' ') {
            end = text.size();
        }
    }
    // `end` is the length in bytes just after the last glyph that is not a blank, so blanks
    // between words stay.
    text.resize(end);
    return text;
}

// Only the raster attributes' size is read: the cells under it show no text.
void TinyTerminal::cover_with_sixels(const std::string& sixels) {
    const std::size_t raster = sixels.find('"');
    ASSERT_NE(raster, std::string::npos) << "sixels without their size";
    // From "1;1;20;33#0 come 1, 1, 20 and 33: 20 pixels wide, 33 high. In cells of 8×16 that hides
    // 3 columns and 3 rows, as a partly covered cell counts whole.
    const auto size = numbers(sixels.substr(raster + 1, sixels.find('#', raster) - raster - 1));
    ASSERT_EQ(size.size(), 4u);
    const int top = sixels_from_corner_ ? 0 : row_;
    const int left = sixels_from_corner_ ? 0 : column_;
    const int bottom = std::min(rows_, top + (size[3] + cell_height_ - 1) / cell_height_);
    const int right = std::min(columns_, left + (size[2] + cell_width_ - 1) / cell_width_);
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            cell(row, column) = TermCell{U' ', 0, 0};
        }
    }
}

void TinyTerminal::control(const std::string& parameters, char final_byte) {
    // Has to come before numbers(), as std::stoi would throw on the question mark.
    if (!parameters.empty() && parameters[0] == '?' && (final_byte == 'h' || final_byte == 'l')) {
        if (parameters == "?80") {
            sixels_from_corner_ = final_byte == 'h';
        }
        return;  // no other mode moves or draws cells
    }
    const auto n = numbers(parameters);
    switch (final_byte) {
    case 'H':
        row_ = n[0] - 1;
        column_ = n.size() > 1 ? n[1] - 1 : 0;
        break;
    case 'C': column_ += n[0]; break;
    case 'J':
        for (auto& c : cells_) {
            c = TermCell{U' ', 0, bg_};
        }
        break;
    case 'm':
        for (std::size_t i = 0; i < n.size(); ++i) {
            // A bare ESC [ m resets too, as numbers() turns missing parameters into 0.
            if (n[i] == 0) {
                fg_ = bg_ = 0;
            } else if ((n[i] == 38 || n[i] == 48) && i + 4 < n.size() && n[i + 1] == 2) {
                // 38;2;255;128;0 sets the text colour to 0xFF8000; the loop then skips the four
                // values used up here.
                const auto rgb = static_cast<std::uint32_t>((n[i + 2] << 16) | (n[i + 3] << 8) | n[i + 4]);
                (n[i] == 38 ? fg_ : bg_) = rgb;
                i += 4;
            } else {
                FAIL() << "unexpected SGR " << parameters;
            }
        }
        break;
    default: FAIL() << "unexpected control " << final_byte;
    }
}
