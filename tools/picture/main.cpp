// ombrak-picture SOURCE OUTPUT [--pixels N] [--at X Y --clear-of ROW]
// Compiles text pixel art to a .spr picture file. --pixels is the buffer the
// scene loads it into; --at places it on the 320x200 screen and --clear-of is
// the first pixel row of the scene's text, which the picture must not reach.

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "tools/picture/placement.h"
#include "tools/picture/spr_file.h"

namespace {

struct Options {
    std::string source;
    std::string output;
    Placement place;
};

std::optional<long> number(const char* text) {
    try {
        std::size_t used = 0;
        const long value = std::stol(text, &used);
        return used == std::string(text).size() && value >= 0 ? std::optional<long>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Options> parse(int argc, char** argv) {
    if (argc < 3) {
        return std::nullopt;
    }
    Options o;
    o.source = argv[1];
    o.output = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string flag = argv[i];
        const int wanted = flag == "--at" ? 2 : 1;
        if (i + wanted >= argc) {
            return std::nullopt;
        }
        const auto a = number(argv[i + 1]);
        const auto b = wanted == 2 ? number(argv[i + 2]) : a;
        if (!a || !b) {
            return std::nullopt;
        }
        if (flag == "--pixels") {
            o.place.buffer_pixels = *a;
        } else if (flag == "--at") {
            o.place.x = a;
            o.place.y = b;
        } else if (flag == "--clear-of") {
            o.place.clear_of = a;
        } else {
            return std::nullopt;
        }
        i += wanted;
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: ombrak-picture SOURCE OUTPUT [--pixels N] [--at X Y] [--clear-of ROW]\n";
        return 2;
    }
    std::ifstream in(options->source, std::ios::binary);
    if (!in) {
        std::cerr << options->source << ": cannot be read\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        const PixelArt art = parse_pixel_art(text);
        if (const std::string why = placement_fault(art, options->place); !why.empty()) {
            std::cerr << options->source << ": " << why << '\n';
            return 1;
        }
        std::ofstream out(options->output, std::ios::binary);
        out << spr_text(art);
        if (!out) {
            std::cerr << options->output << ": cannot be written\n";
            return 1;
        }
    } catch (const PictureError& error) {
        std::cerr << options->source << ':' << (error.line > 0 ? std::to_string(error.line) + ":" : "") << ' '
                  << error.message << '\n';
        return 1;
    }
    return 0;
}
