/*
 * Turns one browser keydown into at most one console event: a key with its bytes, a bare press, or
 * nothing. After dropping the ignored keys, translate() tries the keypad, named keys, modifiers,
 * Ctrl+letter and last the typed character, and the first match decides. The helpers are plain
 * lookups; the NumLock flag is the one thing kept from call to call.
 */
#include "frontends/web/page_keys.h"

#include <array>
#include <string_view>
#include <utility>

#include "console/cp437.h"
#include "console/keys.h"

namespace {

InputEvent key_event(std::string key) { return {InputEvent::Kind::key, std::move(key)}; }
InputEvent press_event() { return {InputEvent::Kind::press, {}}; }

std::optional<std::string> named_key(std::string_view name) {
    static const std::array<std::pair<std::string_view, std::string>, 12> table = {{
        {"Enter", std::string(1, keys::enter)},
        {"Escape", std::string(1, keys::escape)},
        {"Backspace", std::string(1, keys::backspace)},
        {"Tab", std::string(1, keys::tab)},
        {"ArrowUp", keys::up},
        {"ArrowDown", keys::down},
        {"ArrowLeft", keys::left},
        {"ArrowRight", keys::right},
        {"Home", keys::home},
        {"End", keys::end},
        {"Insert", keys::insert},
        {"Delete", keys::del},
    }};
    for (const auto& [key_name, key] : table) {
        if (key_name == name) {
            return key;
        }
    }
    return std::nullopt;
}

// The keypad's digit keys: their character, and what they do with NumLock off.
struct KeypadKey {
    std::string_view code;
    char digit;
    const std::string* without_numlock;  // null: no key of the game
};

// Looked up by physical code, since the key's name varies with NumLock: Numpad8 may come as "8" or
// "ArrowUp". The result points into a static table, so it stays valid.
const KeypadKey* keypad_key(std::string_view code) {
    static const KeypadKey table[] = {
        {"Numpad0", '0', &keys::insert}, {"Numpad1", '1', &keys::end},   {"Numpad2", '2', &keys::down},
        {"Numpad3", '3', nullptr},       {"Numpad4", '4', &keys::left},  {"Numpad5", '5', nullptr},
        {"Numpad6", '6', &keys::right},  {"Numpad7", '7', &keys::home},  {"Numpad8", '8', &keys::up},
        {"Numpad9", '9', nullptr},       {"NumpadDecimal", '.', &keys::del},
    };
    for (const KeypadKey& key : table) {
        if (key.code == code) {
            return &key;
        }
    }
    return nullptr;
}

bool is_modifier(std::string_view name) {
    for (std::string_view modifier : {"Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "Super", "Hyper", "Fn",
                                      "CapsLock", "ScrollLock", "NumLock"}) {
        if (modifier == name) {
            return true;
        }
    }
    return false;
}

// Keys that give nothing at all: a dead key waits for the next one, which
// carries the composed character.
bool gives_nothing(std::string_view name) {
    return name == "Dead" || name == "Unidentified" || name == "Process" || name == "Compose";
}

// The one character a key types, if its name is one character.
std::optional<char32_t> typed_character(std::string_view name) {
    char32_t character = 0;
    const std::size_t used = decode_utf8(name, character);
    // A longer name decodes too, but leaves bytes over: "F5" uses 1 of 2, while "Ä" uses 2 of 2
    // and counts.
    if (used == 0 || used != name.size()) {
        return std::nullopt;
    }
    return character;
}

// The letter of a Ctrl+letter: the layout's letter when the key is one, else
// the physical key's.
std::optional<char> control_letter(const PageKey& key) {
    // The size is in bytes, so a Cyrillic letter (two in UTF-8) falls through to the physical key.
    if (key.key.size() == 1) {
        const char letter = key.key[0];
        if (letter >= 'a' && letter <= 'z') return letter;
        if (letter >= 'A' && letter <= 'Z') return static_cast<char>(letter - 'A' + 'a');
    }
    if (key.code.size() == 4 && key.code.starts_with("Key") && key.code[3] >= 'A' && key.code[3] <= 'Z') {
        return static_cast<char>(key.code[3] - 'A' + 'a');
    }
    return std::nullopt;
}

}  // namespace

bool PageKeyTranslator::is_fullscreen_toggle(const PageKey& key) { return key.key == "Enter" && key.alt; }

std::optional<InputEvent> PageKeyTranslator::translate(const PageKey& key) {
    if (is_fullscreen_toggle(key) || gives_nothing(key.key) || key.meta) {
        return std::nullopt;
    }
    if (const KeypadKey* keypad = keypad_key(key.code)) {
        // A digit typed by the system counts even while numlock_ is off. With it off, Numpad8
        // gives 8 for "8" and the up key for "ArrowUp".
        if (numlock_ || (key.key.size() == 1 && key.key[0] == keypad->digit)) {
            return key_event(std::string(1, keypad->digit));
        }
        if (keypad->without_numlock != nullptr) {
            return key_event(*keypad->without_numlock);
        }
        return press_event();
    }
    if (auto named = named_key(key.key)) {
        return key_event(std::move(*named));
    }
    // No return here: the modifier test below must still report NumLock as a press.
    if (key.key == "NumLock") {
        numlock_ = !numlock_;
    }
    if (is_modifier(key.key)) {
        return press_event();
    }
    // Ctrl with Alt is AltGr on some systems: the character it types counts.
    if (key.ctrl && !key.alt) {
        if (auto letter = control_letter(key)) {
            // Control codes count from 1: 'a' gives 1, 'c' gives 3, 'z' gives 26.
            return key_event(std::string(1, static_cast<char>(*letter - 'a' + 1)));
        }
        return press_event();
    }
    if (auto character = typed_character(key.key)) {
        const auto code = cp437_of_unicode(*character);
        // A character that code page 437 lacks gives nothing, not even a press. Codes below 32 are
        // dropped as well, because as keys they would read as control codes, such as the 3 of
        // Ctrl+C.
        if (!code || *code < 32) {
            return std::nullopt;
        }
        return key_event(std::string(1, static_cast<char>(*code)));
    }
    // Other named keys, such as F5 or PageUp, still count as a press.
    return press_event();
}
