/*
 * Feeds the console from three queues in turn: held events first, then typed keys if a key is
 * asked for, then scheduled presses due by the deadline. When none applies, the clock runs to the
 * deadline.
 */
#include "tests/support/stepped_backend.h"

#include <algorithm>
#include <cmath>

#include "console/fatal_error.h"

InputEvent SteppedBackend::wait(const Screen&, double deadline, WaitFor reason) {
    if (!held_.empty()) {
        InputEvent event = std::move(held_.front());
        held_.erase(held_.begin());
        return event;
    }
    if (reason == WaitFor::key && next_typed_ < typed_.size()) {
        return {InputEvent::Kind::key, typed_[next_typed_++]};
    }
    if (next_press_ < presses_.size() && presses_[next_press_].at <= deadline) {
        const Press& press = presses_[next_press_++];
        // A press scheduled before the present time does not turn the clock back.
        clock_ = std::max(clock_, press.at);
        return press.key.empty() ? InputEvent{InputEvent::Kind::press, {}} : InputEvent{InputEvent::Kind::key, press.key};
    }
    if (!std::isfinite(deadline)) {
        throw ProgramExit{3};  // nothing left to press
    }
    clock_ = std::max(clock_, deadline);
    return {};
}
