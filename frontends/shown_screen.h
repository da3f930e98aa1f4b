#pragma once
// What a backend last showed. A screen that changed and changed back (the
// message line cleared and the same label printed again, a prompt printed
// again on every poll) is not drawn again.

#include <cstdint>
#include <optional>

#include "console/screen.h"

class ShownScreen {
public:
    // Whether the screen differs from the one last shown; if so it becomes
    // the one shown.
    bool take_if_new(const Screen& screen);
    // The next screen is new whatever it holds (a new terminal size).
    void forget() { version_.reset(); }
    bool is_current(const Screen& screen) const { return version_ == screen.version; }

private:
    std::optional<std::uint64_t> version_;
    Screen copy_;  // the screen last shown, once version_ has been set
};
