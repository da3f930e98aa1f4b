#pragma once
// Key codes as the console hands them out: one character, or code 0 and the
// scan code for keys that have no character.

#include <string>
#include <string_view>

namespace keys {
inline const std::string up{'\0', 'H'};
inline const std::string down{'\0', 'P'};
inline const std::string right{'\0', 'M'};
inline const std::string left{'\0', 'K'};
inline const std::string home{'\0', 'G'};
inline const std::string end{'\0', 'O'};
inline const std::string insert{'\0', 'R'};
inline const std::string del{'\0', 'S'};
inline constexpr char enter = 13;
inline constexpr char escape = 27;
inline constexpr char backspace = 8;
inline constexpr char tab = 9;

inline bool is_arrow(std::string_view key) { return key == up || key == down || key == right || key == left; }
}  // namespace keys
