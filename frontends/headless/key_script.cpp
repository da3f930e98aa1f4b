/*
 * Translates between the text of a key script and the key strings the console uses, in both
 * directions. Parsing goes from left to right and tries line ends, the doubled brace, braced names
 * and then plain characters. Writing a key uses the same name table, so that both directions agree
 * on the names.
 */
#include "frontends/headless/key_script.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "console/cp437.h"
#include "console/keys.h"

namespace {

struct NamedKey {
    std::string_view name;
    std::string key;
};

const std::array<NamedKey, 12>& named_keys() {
    static const std::array<NamedKey, 12> table{{
        {"up", keys::up},
        {"down", keys::down},
        {"left", keys::left},
        {"right", keys::right},
        {"enter", std::string(1, keys::enter)},
        {"esc", std::string(1, keys::escape)},
        {"bs", std::string(1, keys::backspace)},
        {"del", keys::del},
        {"home", keys::home},
        {"end", keys::end},
        {"ins", keys::insert},
        {"tab", std::string(1, keys::tab)},
    }};
    return table;
}

// Positions in messages count from 1, and in bytes, so a character of several bytes moves them by
// more than one.
std::string where(std::size_t at) { return " at byte " + std::to_string(at + 1); }

// The byte of "{code N}" or "{scan N}": digits only, 1 to 255.
std::optional<char> code_number(std::string_view digits) {
    // Three digits at most keep the sum below 1000, so it cannot overflow. Leading zeros are
    // allowed: "007" gives 7.
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int value = 0;
    for (char digit : digits) {
        value = value * 10 + (digit - '0');
    }
    if (value < 1 || value > 255) {
        return std::nullopt;
    }
    return static_cast<char>(value);
}

// The key a {name} stands for.
std::optional<std::string> key_of_name(std::string_view name) {
    for (const NamedKey& named : named_keys()) {
        if (named.name == name) {
            return named.key;
        }
    }
    // On a name shorter than five characters substr gives what there is, so the comparison just
    // fails; the second substr runs only after a match.
    if (name.substr(0, 5) == "code ") {
        if (const auto code = code_number(name.substr(5))) {
            return std::string(1, *code);
        }
    }
    if (name.substr(0, 5) == "scan ") {
        if (const auto code = code_number(name.substr(5))) {
            // The string has two characters, the first of them zero, so its length must be kept:
            // read as a C string it would be empty. "scan 59" gives the bytes 0 and 59.
            return std::string{'\0', *code};
        }
    }
    return std::nullopt;
}

}  // namespace

// Stops at the first mistake and leaves the items read so far in the script, so a caller must look
// at error before using items.
KeyScript parse_key_script(std::string_view text) {
    KeyScript script;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\r' || text[at] == '\n') {
            ++at;
            continue;
        }
        // Must come before the test for a single brace. "{{up}" is four keys: an opening brace, u,
        // p and a closing brace, which needs no doubling.
        if (text.substr(at, 2) == "{{") {
            script.items.emplace_back(std::string(1, '{'));
            at += 2;
            continue;
        }
        if (text[at] == '{') {
            const auto close = text.find('}', at);
            if (close == std::string_view::npos) {
                script.error = "unclosed {" + where(at);
                return script;
            }
            const std::string_view name = text.substr(at + 1, close - at - 1);
            bool known = false;
            if (auto key = key_of_name(name)) {
                script.items.emplace_back(std::move(*key));
                known = true;
            }
            if (!known && name.substr(0, 5) == "wait ") {
                // strtod needs a terminating zero, which a string_view does not promise, hence the
                // copy.
                const std::string number(name.substr(5));
                char* end = nullptr;
                const double seconds = std::strtod(number.c_str(), &end);
                // Refuses a missing number, text after it, infinity, NaN, negative values and more
                // than a day: "{wait 2.5}" passes, "{wait 2s}" does not.
                if (end == number.c_str() || *end != '\0' || !std::isfinite(seconds) || seconds < 0 ||
                    seconds > 86400) {
                    script.error = "bad wait {" + std::string(name) + "}" + where(at);
                    return script;
                }
                script.items.emplace_back(ScriptWait{seconds});
                known = true;
            }
            if (!known) {
                script.error = "unknown key {" + std::string(name) + "}" + where(at);
                return script;
            }
            at = close + 1;
            continue;
        }
        char32_t character = 0;
        // The length in bytes moves the position on, so a character of several bytes is still one
        // key.
        const std::size_t length = decode_utf8(text.substr(at), character);
        if (length == 0) {
            script.error = "invalid UTF-8" + where(at);
            return script;
        }
        const auto code = cp437_of_unicode(character);
        if (!code) {
            script.error = "a character code page 437 does not have" + where(at);
            return script;
        }
        script.items.emplace_back(std::string(1, static_cast<char>(*code)));
        at += length;
    }
    return script;
}

std::string key_notation(const std::string& key) {
    // Names are tried first, so a key such as enter is written {enter} and not as {code N}.
    for (const NamedKey& named : named_keys()) {
        if (named.key == key) {
            return "{" + std::string(named.name) + "}";
        }
    }
    if (key == "{") {
        return "{{";
    }
    if (key.size() == 1) {
        const auto code = static_cast<std::uint8_t>(key[0]);
        // A glyph that reads back as its code, and is not a line end.
        const char32_t glyph = unicode_of_cp437(code);
        // A glyph that maps back to another code would be read as a different key, so such codes
        // take the numeric form.
        if (glyph != '\r' && glyph != '\n' && cp437_of_unicode(glyph) == code) {
            return utf8_of_cp437(code);
        }
        return "{code " + std::to_string(code) + "}";
    }
    // Keys of two characters hold zero and then the scan code, which is the part written.
    return "{scan " + std::to_string(static_cast<std::uint8_t>(key.size() == 2 ? key[1] : 0)) + "}";
}
