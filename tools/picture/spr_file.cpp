/*
 * Packs a picture into 16-bit words and prints them as decimal text, sixteen to a line.
 */
#include "tools/picture/spr_file.h"

std::vector<std::int16_t> picture_words(const PixelArt& art) {
    std::vector<std::int16_t> words{static_cast<std::int16_t>(art.width * 8), static_cast<std::int16_t>(art.height)};
    for (std::size_t i = 0; i < art.pixels.size(); i += 2) {
        const unsigned left = art.pixels[i];
        // An odd number of pixels leaves the last high byte 0.
        const unsigned right = i + 1 < art.pixels.size() ? art.pixels[i + 1] : 0;
        // Words above 32767 print as negative numbers: left 1 and right 200 make 51201, written as
        // -14335.
        words.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(left | (right << 8))));
    }
    return words;
}

std::string spr_text(const PixelArt& art) {
    const auto words = picture_words(art);
    std::string text = "0\r\n0\r\n" + std::to_string(words.size() - 1) + "\r\n";
    constexpr std::size_t per_line = 16;
    for (std::size_t i = 0; i < words.size(); ++i) {
        text += std::to_string(words[i]);
        text += (i + 1) % per_line == 0 || i + 1 == words.size() ? "\r\n" : ",";
    }
    return text;
}
