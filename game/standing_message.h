#pragma once
// The label of the cell underfoot, shown on the message line while the player
// stands there. A step off blanks only the first columns of that line, so a
// label has to fit them or its tail stays behind.

#include <cstddef>

// Punctuation and lower-case cells describe themselves; floor and digits do not.
constexpr bool has_standing_message(int code) {
    if (code == '.') {
        return false;
    }
    return (code >= 33 && code <= 47) || (code >= 58 && code <= 63) || (code >= 91 && code <= 126);
}

// The columns of the message line that every turn step blanks.
inline constexpr std::size_t turn_blanked_columns = 29;
