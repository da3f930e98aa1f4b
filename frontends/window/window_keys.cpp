/*
 * Turns SDL key presses and text input into the game's input events. A press either gives its
 * event at once or leaves the character to the text input that follows, so that no key counts
 * twice. Two members carry state from a press to that text: one holds a keypad key not yet
 * decided, the other a keypad character already given. Events must therefore come in SDL's order,
 * with a flush after the last of a batch.
 */
#include "frontends/window/window_keys.h"

#include <string_view>

#include "console/cp437.h"
#include "console/keys.h"

namespace {

InputEvent key_event(std::string key) { return {InputEvent::Kind::key, std::move(key)}; }
InputEvent press_event() { return {InputEvent::Kind::press, {}}; }

std::optional<std::string> special_key(SDL_Keycode code) {
    switch (code) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return std::string(1, keys::enter);
    case SDLK_ESCAPE: return std::string(1, keys::escape);
    case SDLK_BACKSPACE: return std::string(1, keys::backspace);
    case SDLK_TAB: return std::string(1, keys::tab);
    case SDLK_UP: return keys::up;
    case SDLK_DOWN: return keys::down;
    case SDLK_LEFT: return keys::left;
    case SDLK_RIGHT: return keys::right;
    case SDLK_HOME: return keys::home;
    case SDLK_END: return keys::end;
    case SDLK_INSERT: return keys::insert;
    case SDLK_DELETE: return keys::del;
    default: return std::nullopt;
    }
}

// The keypad's digit keys: their digit, and what they do with NumLock off.
struct KeypadKey {
    SDL_Keycode code;
    char digit;
    const std::string* without_numlock;  // null: no key of the game
};

const KeypadKey* keypad_key(SDL_Keycode code) {
    // Static, because callers keep the returned pointer after the call.
    static const KeypadKey table[] = {
        {SDLK_KP_0, '0', &keys::insert}, {SDLK_KP_1, '1', &keys::end},     {SDLK_KP_2, '2', &keys::down},
        {SDLK_KP_3, '3', nullptr},       {SDLK_KP_4, '4', &keys::left},    {SDLK_KP_5, '5', nullptr},
        {SDLK_KP_6, '6', &keys::right},  {SDLK_KP_7, '7', &keys::home},    {SDLK_KP_8, '8', &keys::up},
        {SDLK_KP_9, '9', nullptr},       {SDLK_KP_PERIOD, '.', &keys::del},
    };
    for (const KeypadKey& key : table) {
        if (key.code == code) {
            return &key;
        }
    }
    return nullptr;
}

bool is_modifier(SDL_Keycode code) {
    switch (code) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_SCROLLLOCK:
    case SDLK_NUMLOCKCLEAR: return true;
    default: return false;
    }
}

// Keys whose character arrives as text input.
bool types_text(SDL_Keycode code) {
    switch (code) {
    case SDLK_KP_PLUS:
    case SDLK_KP_MINUS:
    case SDLK_KP_MULTIPLY:
    case SDLK_KP_DIVIDE: return true;
    // SDL sets the scancode bit in keycodes that have no character of their own. The keypad's
    // operators carry it too, hence their cases above.
    default: return (code & SDLK_SCANCODE_MASK) == 0 && code >= 32 && code != SDLK_DELETE;
    }
}

}  // namespace

bool KeyTranslator::is_fullscreen_toggle(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    return (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

std::vector<InputEvent> KeyTranslator::translate(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        return text(event.text.text);
    }
    // Anything but text, even a key release, settles a waiting keypad key first, so its event
    // comes before that of the next key.
    std::vector<InputEvent> events = flush();
    if (event.type == SDL_KEYDOWN) {
        for (InputEvent& input : key_down(event.key)) {
            events.push_back(std::move(input));
        }
    }
    return events;
}

std::vector<InputEvent> KeyTranslator::flush() {
    if (!undecided_keypad_) {
        return {};
    }
    // Never null here: key_down stores only codes it has found in the table. Keypad 7 becomes
    // Home, while 3, 5 and 9 count as a bare press.
    const KeypadKey* keypad = keypad_key(*undecided_keypad_);
    undecided_keypad_.reset();
    return {keypad->without_numlock != nullptr ? key_event(*keypad->without_numlock) : press_event()};
}

std::vector<InputEvent> KeyTranslator::key_down(const SDL_KeyboardEvent& key) {
    // The character to skip belongs to the latest press alone; left standing, it could swallow the
    // same digit typed later on the main keys.
    keypad_text_.reset();
    const SDL_Keycode code = key.keysym.sym;
    const Uint16 modifiers = key.keysym.mod;
    // Has to come before special_key, which would turn the same press into Enter.
    if (is_fullscreen_toggle(key)) {
        return {};
    }
    if (const KeypadKey* keypad = keypad_key(code)) {
        if (numlock_) {
            // The digit goes out now, and text() drops the matching character if the system types
            // it as well.
            keypad_text_ = keypad->digit;
            return {key_event(std::string(1, keypad->digit))};
        }
        // No event yet: text() makes it the digit if that arrives next, otherwise flush() makes it
        // the cursor key.
        undecided_keypad_ = code;
        return {};
    }
    if (auto special = special_key(code)) {
        return {key_event(std::move(*special))};
    }
    // Goes on to the modifier check below, so the toggle also reaches the game as a press.
    if (code == SDLK_NUMLOCKCLEAR) {
        numlock_ = !numlock_;
    }
    if (is_modifier(code)) {
        return {press_event()};
    }
    // Control codes as on a terminal: Ctrl+A gives 1, Ctrl+C gives 3 and Ctrl+Z gives 26.
    if ((modifiers & KMOD_CTRL) != 0 && code >= SDLK_a && code <= SDLK_z) {
        return {key_event(std::string(1, static_cast<char>(code - SDLK_a + 1)))};
    }
    if (types_text(code) && (modifiers & KMOD_CTRL) == 0) {
        return {};  // its character follows as text input
    }
    return {press_event()};
}

std::vector<InputEvent> KeyTranslator::text(const char* utf8) {
    std::vector<InputEvent> events;
    std::string_view rest = utf8;
    if (undecided_keypad_) {
        const char digit = keypad_key(*undecided_keypad_)->digit;
        // With NumLock off here, keypad 7 followed by the text "7" is the digit alone. Other text
        // leaves the key as Home, placed ahead of the characters.
        if (rest.size() == 1 && rest[0] == digit) {
            undecided_keypad_.reset();
            return {key_event(std::string(1, digit))};
        }
        events = flush();
    }
    while (!rest.empty()) {
        char32_t character = 0;
        const std::size_t used = decode_utf8(rest, character);
        // Stops at bytes that don't decode, as nothing would be taken off and the loop would not
        // end; characters before them are kept.
        if (used == 0) {
            break;
        }
        rest.remove_prefix(used);
        const auto code = cp437_of_unicode(character);
        // Characters outside code page 437 are dropped, and so are control codes, since Enter, Tab
        // and the like come from key_down.
        if (!code || *code == 0 || *code < 32) {
            continue;
        }
        // Skips one character only, so a second equal one in the same text still counts.
        if (keypad_text_ && static_cast<char>(*code) == *keypad_text_) {
            keypad_text_.reset();
            continue;
        }
        events.push_back(key_event(std::string(1, static_cast<char>(*code))));
    }
    return events;
}
