#include "frontends/headless/key_script.h"

#include <array>
#include <cmath>
#include <cstdlib>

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

std::string where(std::size_t at) { return " at byte " + std::to_string(at + 1); }

}  // namespace

KeyScript parse_key_script(std::string_view text) {
    KeyScript script;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\r' || text[at] == '\n') {
            ++at;
            continue;
        }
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
            for (const NamedKey& named : named_keys()) {
                if (named.name == name) {
                    script.items.emplace_back(named.key);
                    known = true;
                }
            }
            if (!known && name.substr(0, 5) == "wait ") {
                const std::string number(name.substr(5));
                char* end = nullptr;
                const double seconds = std::strtod(number.c_str(), &end);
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
