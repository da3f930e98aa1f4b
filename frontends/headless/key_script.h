#pragma once
// A headless run's keys: every character one key press, named keys in
// braces, {{ for a brace, {wait N} for N seconds with no key; line ends are
// ignored.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct ScriptWait {
    double seconds;
};

using ScriptItem = std::variant<std::string, ScriptWait>;  // a key in the console's codes, or a wait

struct KeyScript {
    std::vector<ScriptItem> items;
    std::string error;  // empty when the script was read
};

KeyScript parse_key_script(std::string_view text);
