#include "game/player_files.h"

#include <cstdint>

#include "console/cp437.h"

std::string player_file_name(const GameState& g, std::string_view extension) {
    std::string file;
    for (char ch : g.player_name) {
        const auto code = static_cast<std::uint8_t>(ch);
        // 255 is a blank glyph but no blank: it stays apart from a space.
        append_utf8(file, code == 255 ? U'\u00A0' : unicode_of_cp437(code));
    }
    file += extension;
    return file;
}
