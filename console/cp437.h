#pragma once
// Code page 437 and Unicode: how a cell's code is shown as text, and how a
// typed character becomes a key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The Unicode character of a glyph; codes 0 and 255 (blank glyphs) give a space.
char32_t unicode_of_cp437(std::uint8_t code);
// The same, written as UTF-8.
std::string utf8_of_cp437(std::uint8_t code);
// The code whose glyph is this character, if code page 437 has one.
std::optional<std::uint8_t> cp437_of_unicode(char32_t character);

// Decodes one UTF-8 character from the front of text; the number of bytes
// taken, or 0 for a malformed sequence.
std::size_t decode_utf8(std::string_view text, char32_t& character);
void append_utf8(std::string& out, char32_t character);
