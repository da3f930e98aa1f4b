/*
 * Builds the picture of a screen without its text and writes it as terminal escape strings.
 * picture_image makes the palette image, which either sixel_image or kitty_image then encodes. The
 * sixel path does the scaling itself and must fit the colours into a limited set of registers,
 * working in bands six pixels high. The kitty path sends the pixels at their own size, compressed
 * and in base64, and leaves the scaling to the terminal.
 */
#include "frontends/terminal/picture_image.h"

#include <algorithm>
#include <array>
#include <limits>

#include <zlib.h>

#include "frontends/rgb.h"
#include "frontends/terminal/frame.h"

namespace {

// The game's one image in the terminal; a new one replaces it.
constexpr const char* kitty_id = "i=7";
// Kitty takes its data in pieces of at most this many characters.
constexpr std::size_t kitty_piece = 4096;

// Sixel colours are percentages while palette levels run from 0 to 63. Adding 31 rounds to the
// nearest: 42 gives 4231 / 63 = 67, and 63 gives exactly 100.
int percent(std::uint8_t level) { return (level * 100 + 31) / 63; }

// The squared distance is enough for finding the nearest colour, and it needs no root. It is 0
// only for equal colours.
int distance(const Rgb6& a, const Rgb6& b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

// Each palette index the image uses mapped to a register: the most used
// colours get their own, the rest the nearest of those.
std::array<int, 256> registers_of(const PictureImage& image, int registers, std::vector<int>& kept) {
    // An index's register is its colour's position in kept, which lists palette indices from the
    // most used down. Indices that the image does not use stay at register 0, which no pixel looks
    // up.
    std::array<long, 256> uses{};
    for (const std::uint8_t index : image.pixels) {
        ++uses[index];
    }
    std::vector<int> used;
    for (int index = 0; index < 256; ++index) {
        if (uses[static_cast<std::size_t>(index)] > 0) {
            used.push_back(index);
        }
    }
    // The stable sort leaves equally used colours in palette order, so the same image gives the
    // same registers each time.
    std::stable_sort(used.begin(), used.end(), [&](int a, int b) {
        return uses[static_cast<std::size_t>(a)] > uses[static_cast<std::size_t>(b)];
    });
    kept.assign(used.begin(), used.begin() + std::min<std::ptrdiff_t>(std::max(registers, 2),
                                                                       static_cast<std::ptrdiff_t>(used.size())));
    std::array<int, 256> register_of{};
    for (const int index : used) {
        int best = 0;
        int best_distance = std::numeric_limits<int>::max();
        // The search stops at an exact match. A kept colour thus finds itself, or an earlier
        // register of the very same colour.
        for (std::size_t r = 0; r < kept.size() && best_distance > 0; ++r) {
            const int d = distance(image.palette[static_cast<std::size_t>(index)],
                                   image.palette[static_cast<std::size_t>(kept[r])]);
            if (d < best_distance) {
                best = static_cast<int>(r);
                best_distance = d;
            }
        }
        register_of[static_cast<std::size_t>(index)] = best;
    }
    return register_of;
}

// The repeat form takes at least three characters, as in "!4~", so it saves something only from a
// run of four.
void append_run(std::string& out, char sixel, int count) {
    if (count >= 4) {
        out += '!' + std::to_string(count) + sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

// Three bytes become four digits, and a short last group is filled up with '='. The single byte
// 0x4D gives "TQ==".
std::string base64(const std::vector<std::uint8_t>& bytes) {
    constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = bytes.size() - at;
        const std::uint32_t group = (static_cast<std::uint32_t>(bytes[at]) << 16) |
                                    (left > 1 ? static_cast<std::uint32_t>(bytes[at + 1]) << 8 : 0) |
                                    (left > 2 ? bytes[at + 2] : 0);
        out += digits[(group >> 18) & 63];
        out += digits[(group >> 12) & 63];
        out += left > 1 ? digits[(group >> 6) & 63] : '=';
        out += left > 2 ? digits[group & 63] : '=';
    }
    return out;
}

}  // namespace

PictureImage picture_image(const Screen& screen) {
    PictureImage image{screen.width, screen.height, screen.pixels, screen.palette};
    // Rows and columns count from 1 and pixels from 0, hence the minus ones: row 2 covers the
    // pixel rows from cell_size up to 2 * cell_size - 1.
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= screen.columns; ++column) {
            if (!cell_has_text(screen.cell(row, column))) {
                continue;
            }
            for (int y = (row - 1) * cell_size; y < row * cell_size; ++y) {
                const auto start = image.pixels.begin() + y * image.width + (column - 1) * cell_size;
                std::fill(start, start + cell_size, std::uint8_t{0});
            }
        }
    }
    return image;
}

std::string sixel_image(const PictureImage& image, const SixelArea& area, int registers) {
    std::vector<int> kept;
    std::array<int, 256> register_of = registers_of(image, registers, kept);
    // The margin is black: one of the picture's registers if it has black, else one of its own.
    int margin_register = 0;
    if (area.left > 0 || area.top > 0) {
        // The margin can share a register with the picture when one of the kept colours is pure
        // black.
        const auto black = std::find_if(kept.begin(), kept.end(), [&](int index) {
            return image.palette[static_cast<std::size_t>(index)] == Rgb6{0, 0, 0};
        });
        margin_register = static_cast<int>(black - kept.begin());
        if (black == kept.end()) {
            // With all registers taken, the last one is freed for black. Of 16 registers, number
            // 15 becomes black and the indices that used it move to 14. The floor of 2 guarantees
            // that a picture colour remains beside the black.
            if (static_cast<int>(kept.size()) >= std::max(registers, 2)) {
                kept.pop_back();  // the least used colour gives way
                for (int& r : register_of) {
                    r = std::min(r, static_cast<int>(kept.size()) - 1);
                }
            }
            margin_register = static_cast<int>(kept.size());
            // The -1 stands for black where the registers are defined below, as no palette index
            // is known to hold it.
            kept.push_back(-1);
        }
    }
    const int width = area.left + area.width;
    const int height = area.top + area.height;
    // The picture column shown at each image column, worked out once for all rows. For 320 pixels
    // drawn 640 wide, column 5 shows 5 * 320 / 640 = 2.
    std::vector<int> source_x(static_cast<std::size_t>(area.width));
    for (int x = 0; x < area.width; ++x) {
        source_x[static_cast<std::size_t>(x)] = x * image.width / area.width;
    }
    // Raster attributes: square pixels, the whole size.
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
    // Defines the registers before any pixel uses them; the 2 says that the levels are RGB
    // percentages.
    for (std::size_t r = 0; r < kept.size(); ++r) {
        const Rgb6 colour = kept[r] < 0 ? Rgb6{0, 0, 0} : image.palette[static_cast<std::size_t>(kept[r])];
        out += '#' + std::to_string(r) + ";2;" + std::to_string(percent(colour.red)) + ';' +
               std::to_string(percent(colour.green)) + ';' + std::to_string(percent(colour.blue));
    }
    const std::size_t count = kept.size();
    const auto stride = static_cast<std::size_t>(width);
    // One byte for each register and image column, holding the six pixels of the band, the topmost
    // in the lowest bit.
    std::vector<std::uint8_t> bits(count * stride);
    std::vector<bool> in_band(count);
    for (int top = 0; top < height; top += 6) {
        std::fill(bits.begin(), bits.end(), std::uint8_t{0});
        std::fill(in_band.begin(), in_band.end(), false);
        // The last band may be short: a height of 16 has bands at 0, 6 and 12, and the last fills
        // only four rows.
        for (int k = 0; k < 6 && top + k < height; ++k) {
            const int y = top + k - area.top;
            const auto bit = static_cast<std::uint8_t>(1 << k);
            // Rows above the picture have no line and take the margin colour. The division has to
            // come before the multiplication by the image's width, so that the pointer lands on
            // the start of a row: 200 rows drawn 400 high give 5 * 200 / 400 = 2 for y = 5, then 2
            // * width.
            const std::uint8_t* line =
                y < 0 ? nullptr : &image.pixels[static_cast<std::size_t>(y * image.height / area.height * image.width)];
            for (int x = 0; x < width; ++x) {
                const int picture_x = x - area.left;
                const auto r = static_cast<std::size_t>(
                    line == nullptr || picture_x < 0
                        ? margin_register
                        : register_of[line[source_x[static_cast<std::size_t>(picture_x)]]]);
                bits[r * stride + static_cast<std::size_t>(x)] |= bit;
                in_band[r] = true;
            }
        }
        bool first = true;
        for (std::size_t r = 0; r < count; ++r) {
            if (!in_band[r]) {
                continue;
            }
            // The '$' goes back to the left edge of the same band, so each colour is laid over the
            // ones before it. Their pixels do not overlap, as each pixel sets its bit in a single
            // register.
            out += first ? "#" : "$#";
            out += std::to_string(r);
            first = false;
            const std::uint8_t* row = &bits[r * stride];
            // Empty columns after the colour's last pixel need not be sent. Those before it are
            // sent, since they move the drawing position.
            int end = width;
            while (end > 0 && row[end - 1] == 0) {
                --end;
            }
            for (int x = 0; x < end;) {
                int run = 1;
                while (x + run < end && row[x + run] == row[x]) {
                    ++run;
                }
                // Adding 63 makes the six bits a printable character, from '?' for no pixels to
                // '~' for all six.
                append_run(out, static_cast<char>(63 + row[x]), run);
                x += run;
            }
        }
        // The '-' moves down to the next band, so none follows the last one.
        if (top + 6 < height) {
            out += '-';
        }
    }
    return out + "\x1b\\";
}

std::string kitty_image(const PictureImage& image, int columns, int rows) {
    std::vector<std::uint8_t> rgb(image.pixels.size() * 3);
    std::size_t at = 0;
    for (const std::uint8_t index : image.pixels) {
        const std::uint32_t colour = rgb_of(image.palette[index]);
        rgb[at++] = static_cast<std::uint8_t>(colour >> 16);
        rgb[at++] = static_cast<std::uint8_t>(colour >> 8);
        rgb[at++] = static_cast<std::uint8_t>(colour);
    }
    // compressBound gives the largest size the packed data can have; compress2 then sets
    // packed_size to the real one, and the buffer is cut to it.
    uLongf packed_size = compressBound(static_cast<uLong>(rgb.size()));
    std::vector<std::uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, rgb.data(), static_cast<uLong>(rgb.size()), Z_DEFAULT_COMPRESSION) !=
        Z_OK) {
        // An empty string when zlib fails, so nothing is sent for this image.
        return {};
    }
    packed.resize(packed_size);
    const std::string data = base64(packed);
    std::string out;
    // Every piece but the last is 4096 characters, a multiple of four, so no base64 group is
    // split. Data of 10000 characters goes out as 4096, 4096 and 1808, marked m=1, m=1 and m=0.
    for (std::size_t start = 0; start < data.size(); start += kitty_piece) {
        const bool more = start + kitty_piece < data.size();
        out += "\x1b_G";
        // Only the first piece describes the image: its format, size and place. C=1 keeps the
        // cursor where it is, z=-1 puts the image under the text, and q=2 stops the terminal from
        // answering, as an answer would arrive among the typed keys.
        if (start == 0) {
            out += std::string("a=T,f=24,o=z,s=") + std::to_string(image.width) + ",v=" +
                   std::to_string(image.height) + ',' + kitty_id + ",c=" + std::to_string(columns) +
                   ",r=" + std::to_string(rows) + ",C=1,z=-1,q=2,";
        }
        out += more ? "m=1;" : "m=0;";
        out += data.substr(start, kitty_piece);
        out += "\x1b\\";
    }
    return out;
}

std::string kitty_delete() { return std::string("\x1b_Ga=d,d=I,") + kitty_id + ",q=2\x1b\\"; }
