/*
 * Feeds the game from a cursor, next_, over the recording's steps. A step carries a number of
 * empty results to hand out before the step itself, and skips_left_ holds what remains of it;
 * wait() and take_held() both draw on that count, then move on through advance(). When the game
 * asks for something the current step does not hold, stop() ends the run and trouble() tells why.
 */
#include "frontends/recording/recorded_input.h"

#include <algorithm>
#include <cmath>

#include "console/fatal_error.h"

namespace {
constexpr int exit_replay_fell_short = 2;
}

// clock_ reads the header out of recording_, which works because recording_ is declared before it
// and so is initialised first.
RecordedInput::RecordedInput(Recording recording) : recording_(std::move(recording)), clock_(recording_.header.clock) {
    if (!recording_.steps.empty()) {
        skips_left_ = recording_.steps.front().skips;
    }
}

void RecordedInput::advance() {
    ++next_;
    skips_left_ = next_ < recording_.steps.size() ? recording_.steps[next_].skips : 0;
}

// The reason is stored before the throw, so that trouble() can still give it once the exception
// has ended the game.
void RecordedInput::stop(std::string why) {
    trouble_ = std::move(why);
    throw ProgramExit{exit_replay_fell_short};
}

// Foretells what wait() will do to the clock without using up a step, so the two must keep the
// same arithmetic.
double RecordedInput::clock_after_wait(double deadline) const {
    if (skips_left_ > 0 || next_ == recording_.steps.size()) {
        return std::isfinite(deadline) ? std::max(clock_, deadline) : clock_;
    }
    const RecordedStep& step = recording_.steps[next_];
    return step.kind == RecordedStep::Kind::timed ? step_time(clock_, step.milliseconds) : clock_;
}

InputEvent RecordedInput::wait(double deadline) {
    if (skips_left_ > 0) {
        // An empty wait is one that ran to its deadline, so a wait without a deadline cannot use
        // one up.
        if (!std::isfinite(deadline)) {
            stop("the game waits for a key where the recording has none" + at_step());
        }
        --skips_left_;
        clock_ = std::max(clock_, deadline);
        return {};
    }
    if (next_ == recording_.steps.size()) {
        stop(cut_message());
    }
    const RecordedStep& step = recording_.steps[next_];
    switch (step.kind) {
    case RecordedStep::Kind::timed: {
        clock_ = step_time(clock_, step.milliseconds);
        InputEvent event = step.event;
        advance();
        return event;
    }
    case RecordedStep::Kind::exit: {
        const int status = step.status;
        advance();
        throw ProgramExit{status};
    }
    case RecordedStep::Kind::end:
        stop("the game goes on past the end of the recording");
    case RecordedStep::Kind::idle:
        stop(cut_message());
    case RecordedStep::Kind::held:
        break;
    }
    stop("the game waits where the recording holds keys for a pause" + at_step());
}

std::vector<InputEvent> RecordedInput::take_held() {
    std::vector<InputEvent> held;
    if (skips_left_ > 0) {
        --skips_left_;
        return held;
    }
    // A later held step with skips of its own belongs to a later look. With "held 0 a", "held 0
    // b", "held 2 c", the first look gives a and b, the next two give nothing, and the fourth
    // gives c.
    while (next_ < recording_.steps.size() && recording_.steps[next_].kind == RecordedStep::Kind::held &&
           (held.empty() || skips_left_ == 0)) {
        held.push_back(recording_.steps[next_].event);
        advance();
    }
    if (held.empty() && (next_ == recording_.steps.size() || recording_.steps[next_].kind == RecordedStep::Kind::idle)) {
        stop(cut_message());
    }
    if (held.empty()) {
        stop("a pause begins where the recording has a key" + at_step());
    }
    return held;
}

std::string RecordedInput::at_step() const { return " at step " + std::to_string(next_ + 1); }

std::string RecordedInput::cut_message() const {
    return "the recording is cut short after step " + std::to_string(next_) + "; replayed up to the cut";
}

std::string RecordedInput::trouble() const {
    if (!trouble_.empty()) {
        return trouble_;
    }
    if (next_ == recording_.steps.size() || recording_.steps[next_].kind == RecordedStep::Kind::idle) {
        return cut_message();
    }
    if (recording_.steps[next_].kind != RecordedStep::Kind::end || skips_left_ > 0) {
        return "the game ended at step " + std::to_string(next_ + 1) + " of " +
               std::to_string(recording_.steps.size()) + " of the recording";
    }
    return {};
}
