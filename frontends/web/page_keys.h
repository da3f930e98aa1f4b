#pragma once
// The page's keyboard events as the console's keys, by the window's rules:
// characters as the layout types them (the event's key), keys without a
// character by name, the keypad's digits while our NumLock is on or when the
// system types them, else its cursor keys.

#include <optional>
#include <string>

#include "console/backend.h"

// A keydown event as the page reports it.
struct PageKey {
    std::string key;   // KeyboardEvent.key: "a", "Ä", "ArrowUp", "Shift", "Dead"
    std::string code;  // KeyboardEvent.code: the physical key, "KeyA", "Numpad8"
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

class PageKeyTranslator {
public:
    // What the key press means to the game; nothing for a press it ignores
    // (a dead key, Alt+Enter, a browser shortcut).
    std::optional<InputEvent> translate(const PageKey& key);
    static bool is_fullscreen_toggle(const PageKey& key);

    void set_numlock(bool on) { numlock_ = on; }
    bool numlock() const { return numlock_; }

private:
    bool numlock_ = false;
};
