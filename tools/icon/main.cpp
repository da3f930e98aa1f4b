// ombrak-icon SOURCE OUTPUT --scale N [--transparent INDEX]
// Turns square text pixel art into the desktop icon: a PNG at N times its
// size, in the picture mode's colours, one palette index see-through.

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "console/palette.h"
#include "tools/icon/png_file.h"
#include "tools/picture/pixel_art.h"

namespace {

// std::stoi stops at the first character it can't use, so "12x" gives 12 with two of three
// characters used and is refused. Empty, wordy or overflowing text makes it throw, which also ends
// as no value.
std::optional<int> number(const std::string& text, int largest) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() && value >= 0 && value <= largest ? std::optional<int>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

IndexedImage scaled(const PixelArt& art, int scale, std::optional<std::uint8_t> transparent) {
    IndexedImage image;
    image.width = art.width * scale;
    image.height = art.height * scale;
    image.transparent = transparent;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Integer division gives every output pixel of an N by N block the same source pixel.
            // At scale 4 with art 16 wide, x 5 and y 9 come from column 1, row 2, which is index
            // 33.
            image.pixels.push_back(art.pixels[static_cast<std::size_t>((y / scale) * art.width + x / scale)]);
        }
    }
    const Palette& palette = default_picture_palette();
    // Spreads 0..63 over 0..255 by repeating the top two bits at the bottom: 63 becomes 252 | 3 =
    // 255, where a plain shift would leave white slightly grey.
    const auto eight_bits = [](std::uint8_t six) { return static_cast<std::uint8_t>((six << 2) | (six >> 4)); };
    for (std::size_t i = 0; i < palette.size(); ++i) {
        image.palette[i] = {eight_bits(palette[i].red), eight_bits(palette[i].green), eight_bits(palette[i].blue)};
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<int> scale;
    std::optional<std::uint8_t> transparent;
    bool understood = argc >= 5;
    // Options come in pairs. A flag left without its value is not visited here; it makes argc
    // even, which the check after the loop refuses.
    for (int i = 3; understood && i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        // The limit of 255 keeps the later cast to one byte exact. Scale 0 passes number() and is
        // refused by the next condition.
        const auto value = number(argv[i + 1], option == "--scale" ? 64 : 255);
        if (option == "--scale" && value && *value > 0) {
            scale = *value;
        } else if (option == "--transparent" && value) {
            transparent = static_cast<std::uint8_t>(*value);
        } else {
            understood = false;
        }
    }
    if (!understood || argc % 2 == 0 || !scale) {
        std::cerr << "usage: ombrak-icon SOURCE OUTPUT --scale N [--transparent INDEX]\n";
        return 2;
    }
    std::ifstream source(argv[1], std::ios::binary);
    if (!source) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
    try {
        const PixelArt art = parse_pixel_art(text);
        if (art.width != art.height) {
            std::cerr << argv[1] << ": an icon is square, not " << art.width << "x" << art.height << "\n";
            return 1;
        }
        // Opened only after the source has parsed and proved square, so a bad source leaves an
        // earlier icon untouched.
        std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
        output << png_bytes(scaled(art, *scale, transparent));
        // Flushing brings a late write error out here; the destructor would swallow it.
        if (!output.flush()) {
            std::cerr << argv[2] << ": cannot be written\n";
            return 1;
        }
    } catch (const PictureError& error) {
        std::cerr << argv[1] << ":" << error.line << ": " << error.message << "\n";
        return 1;
    }
    return 0;
}
