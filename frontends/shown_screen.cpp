/*
 * Tests the version first, as it is cheap, and compares contents only when it has moved.
 */
#include "frontends/shown_screen.h"

bool ShownScreen::take_if_new(const Screen& screen) {
    if (version_ == screen.version) {
        return false;
    }
    const bool forgotten = !version_.has_value();
    // Kept even when the contents prove equal, so the next call with this version stops at the
    // first test.
    version_ = screen.version;
    if (!forgotten && copy_.mode == screen.mode && copy_.width == screen.width &&
        copy_.palette == screen.palette && copy_.pixels == screen.pixels && copy_.cells == screen.cells) {
        return false;
    }
    copy_ = screen;
    return true;
}
