#pragma once
// Picture files: three numbers (two unused, then N), then the picture words
// 0 to N, separated by line ends, commas or blanks.

#include <cstdint>
#include <span>
#include <string_view>

#include "console/console.h"

// Reads the file's words 0 to N into the buffer, as a counted loop does
// (N = 2.6 reads words 0 to 2; a negative N reads none), and returns the last
// word index read (-1 for none). Fatal errors: "File not found", "Input past
// end of file" when the words run out, "Overflow" for a word outside 16 bits,
// and "Subscript out of range" when N passes the buffer's last index (the
// file is refused before a word is read).
int load_picture(const Console& console, std::string_view file_name, std::span<std::int16_t> buffer);

// The same rules on the bytes of a file.
int read_picture_words(std::string bytes, std::span<std::int16_t> buffer);
