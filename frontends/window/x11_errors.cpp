#include "frontends/window/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler earlier_handler = nullptr;

// SDL wakes its own event wait by sending an event to the window over a
// second connection. The server may run the window's destruction, sent later
// over the first connection, before that event: the send then fails with
// BadWindow and X11's default report ends the game with status 1 on its way
// out. An event for a window that is gone has nothing left to wake.
int pass_over_sends_to_gone_windows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return earlier_handler != nullptr ? earlier_handler(display, error) : 0;
}

}  // namespace

void pass_over_late_wakeups() {
    // Before SDL starts: SDL's own handler passes what it does not handle to
    // the one it found, and puts that one back when it quits.
    const XErrorHandler earlier = XSetErrorHandler(pass_over_sends_to_gone_windows);
    if (earlier != pass_over_sends_to_gone_windows) {
        earlier_handler = earlier;
    }
}
