/*
 * Reads the text line by line through a small state machine: run() cuts and trims each line, and
 * take() hands it to size(), legend() or row() by the current section. The size must be known
 * before either section opens, because row() checks the grid against it. The first fault throws
 * PictureError and ends the parse.
 */
#include "tools/picture/pixel_art.h"

#include <array>
#include <optional>
#include <sstream>

namespace {

constexpr int widest = 320;
constexpr int tallest = 200;

enum class Section { head, legend, pixels };

// Dropping a trailing CR lets LF and CR LF sources read alike. Blanks can go too, since the legend
// is split at blanks and so can't define one as a pixel.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Four digits at most, so std::stoi can't overflow. Signs are refused, and callers check the
// range.
std::optional<int> whole_number(const std::string& word) {
    if (word.empty() || word.size() > 4 || word.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(word);
}

class Parser {
public:
    PixelArt run(std::string_view text) {
        // The text after the last line end is a line only when it holds something.
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            ++line_;
            take(trim(text.substr(start, end - start)));
            start = end + 1;
        }
        if (art_.width == 0) {
            throw PictureError{0, "no size line"};
        }
        if (rows_ != art_.height) {
            throw PictureError{0, "the grid has " + std::to_string(rows_) + " rows, the size says " +
                                      std::to_string(art_.height)};
        }
        return art_;
    }

private:
    // Never returns, so callers may use an optional's value right after the check that calls it.
    [[noreturn]] void fail(const std::string& message) const { throw PictureError{line_, message}; }

    void take(std::string_view line) {
        // In the legend a line starting with '#' is still a comment, so '#' can't become a pixel
        // character. In the grid nothing is skipped.
        if (section_ != Section::pixels && (line.empty() || line.front() == '#')) {
            return;
        }
        if (line == "legend" || line == "pixels") {
            if (art_.width == 0) {
                fail("the size must come first");
            }
            section_ = line == "legend" ? Section::legend : Section::pixels;
            return;
        }
        switch (section_) {
        case Section::head:
            size(line);
            return;
        case Section::legend:
            legend(line);
            return;
        case Section::pixels:
            row(line);
            return;
        }
    }

    void size(std::string_view line) {
        std::istringstream words{std::string(line)};
        std::string keyword, w, h, extra;
        words >> keyword >> w >> h >> extra;
        const auto width = whole_number(w);
        const auto height = whole_number(h);
        if (keyword != "size" || !width || !height || !extra.empty()) {
            fail("expected \"size WIDTH HEIGHT\"");
        }
        if (*width < 1 || *height < 1 || *width > widest || *height > tallest) {
            fail("a picture is 1 to 320 pixels wide and 1 to 200 high");
        }
        art_.width = *width;
        art_.height = *height;
    }

    void legend(std::string_view line) {
        std::istringstream words{std::string(line)};
        std::string symbol, index;
        words >> symbol >> index;  // the rest of the line names the colour
        const auto value = whole_number(index);
        if (symbol.size() != 1 || !value || *value > 255) {
            fail("expected \"CHARACTER INDEX [name]\" with an index of 0 to 255");
        }
        // A plain char may be negative; the cast keeps the table index within 0..255.
        const auto c = static_cast<unsigned char>(symbol.front());
        if (colour_[c]) {
            fail(std::string("'") + symbol + "' is in the legend twice");
        }
        colour_[c] = static_cast<std::uint8_t>(*value);
    }

    void row(std::string_view line) {
        // Blank lines after a full grid are harmless. Before that, a blank line fails the width
        // check.
        if (rows_ == art_.height) {
            if (line.empty()) {
                return;
            }
            fail("more grid rows than the size says");
        }
        if (static_cast<int>(line.size()) != art_.width) {
            fail("grid row is " + std::to_string(line.size()) + " characters, the size says " +
                 std::to_string(art_.width));
        }
        for (char c : line) {
            const auto& index = colour_[static_cast<unsigned char>(c)];
            if (!index) {
                fail(std::string("'") + c + "' is not in the legend");
            }
            art_.pixels.push_back(*index);
        }
        ++rows_;
    }

    PixelArt art_;
    Section section_ = Section::head;
    // An empty entry means the character is undefined, which a plain 0 couldn't say, as 0 is a
    // valid palette index.
    std::array<std::optional<std::uint8_t>, 256> colour_{};
    int line_ = 0;
    int rows_ = 0;
};

}  // namespace

PixelArt parse_pixel_art(std::string_view text) { return Parser{}.run(text); }
