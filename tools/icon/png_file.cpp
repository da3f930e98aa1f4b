/*
 * Builds a whole PNG in memory as signature, header, palette, optional transparency, image data
 * and end mark. Each part goes through put_chunk, which adds its length and CRC. The pixel rows
 * are first joined into one string, then wrapped as a zlib stream with its own Adler-32 checksum.
 */
#include "tools/icon/png_file.h"

#include <algorithm>
#include <string_view>

namespace {

// Works bit by bit without a table. Subtracting the low bit from 0 gives a mask of all ones or all
// zeros, so the polynomial is applied only when that bit is set.
std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xffffffffu;
}

std::uint32_t adler32(std::string_view bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (unsigned char byte : bytes) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void put_big_endian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xffu);
    }
}

// The length counts the data alone, but the CRC covers type and data together.
void put_chunk(std::string& out, std::string_view type, std::string_view data) {
    put_big_endian(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    out += typed;
    put_big_endian(out, crc32(typed));
}

// A zlib stream of stored deflate blocks.
std::string stored_zlib(std::string_view raw) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // A stored block's length has 16 bits, so 100000 bytes become blocks of 65535 and 34465.
    // Testing at the end gives empty input its one final block.
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xffu);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(~length & 0xffu);
        out += static_cast<char>((~length >> 8) & 0xffu);
        out.append(raw.substr(at, length));
        at += length;
    } while (at < raw.size());
    put_big_endian(out, adler32(raw));
    return out;
}

}  // namespace

std::string png_bytes(const IndexedImage& image) {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    put_big_endian(header, static_cast<std::uint32_t>(image.width));
    put_big_endian(header, static_cast<std::uint32_t>(image.height));
    // The explicit 5 is needed because the zero bytes would otherwise end the literal early.
    header += std::string("\x08\x03\x00\x00\x00", 5);  // 8 bits, indexed, deflate, no filter choice, no interlace
    put_chunk(out, "IHDR", header);

    std::string palette;
    for (const Rgb8& colour : image.palette) {
        palette += static_cast<char>(colour.red);
        palette += static_cast<char>(colour.green);
        palette += static_cast<char>(colour.blue);
    }
    put_chunk(out, "PLTE", palette);
    if (image.transparent) {
        // One alpha byte per index up to the see-through one: index 3 gives ff ff ff 00. Later
        // indices count as opaque.
        std::string alpha(static_cast<std::size_t>(*image.transparent) + 1, '\xff');
        alpha.back() = '\0';
        put_chunk(out, "tRNS", alpha);
    }

    std::string raw;
    const auto width = static_cast<std::size_t>(image.width);
    for (int row = 0; row < image.height; ++row) {
        raw += '\0';  // no filter
        const auto* first = image.pixels.data() + static_cast<std::size_t>(row) * width;
        raw.append(reinterpret_cast<const char*>(first), width);
    }
    put_chunk(out, "IDAT", stored_zlib(raw));
    put_chunk(out, "IEND", "");
    return out;
}
