#pragma once
// SDL's keyboard events as the console's keys. Characters come from text
// input, so every keyboard layout types what its keys show; keys without a
// character come from key presses. The keypad gives digits while our NumLock
// is on (the game switches it on; the NumLock key toggles it) or when the
// windowing system types its digit; else the cursor keys.

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "console/backend.h"

class KeyTranslator {
public:
    // What the event means to the game, in order; nothing for events it ignores.
    std::vector<InputEvent> translate(const SDL_Event& event);
    // The end of a batch of events: a keypad key still waiting for its text
    // had none.
    std::vector<InputEvent> flush();
    // Whether this key press asks for full screen (Alt+Enter); it gives no key.
    static bool is_fullscreen_toggle(const SDL_KeyboardEvent& key);

    void set_numlock(bool on) { numlock_ = on; }
    bool numlock() const { return numlock_; }

private:
    std::vector<InputEvent> key_down(const SDL_KeyboardEvent& key);
    std::vector<InputEvent> text(const char* utf8);

    bool numlock_ = false;
    // The keypad's own text, already given by its key press.
    std::optional<char> keypad_text_;
    // A keypad key pressed with our NumLock off, until we know whether the
    // system types its digit.
    std::optional<SDL_Keycode> undecided_keypad_;
};
