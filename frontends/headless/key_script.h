#pragma once
// A headless run's keys: every character one key press, named keys in
// braces, {{ for a brace, {wait N} for N seconds with no key; line ends are
// ignored. {code N} is the key of code N and {scan N} the key of code 0 and
// scan code N, for keys with no glyph and no name.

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
// One key in the script's notation, read back by parse_key_script as that key.
std::string key_notation(const std::string& key);
