#pragma once
// A recording played back to the game: each wait and each look at held keys
// gets what it got in live play, and the clock moves as it moved then.

#include <cstddef>
#include <string>
#include <vector>

#include "console/backend.h"
#include "frontends/recording/recording_format.h"

class RecordedInput {
public:
    explicit RecordedInput(Recording recording);

    double clock() const { return clock_; }
    // The clock once the next wait (with this deadline) is over: for pacing.
    double clock_after_wait(double deadline) const;
    // Throws ProgramExit where live play ended in a wait, or where the
    // recording runs out or stops fitting the game (status 2, see trouble()).
    InputEvent wait(double deadline);
    std::vector<InputEvent> take_held();

    // Empty when every step was played and the game ended where it did live;
    // else why the replay fell short.
    std::string trouble() const;

private:
    [[noreturn]] void stop(std::string why);
    void advance();
    std::string at_step() const;  // " at step N", for the messages of a replay that falls short
    std::string cut_message() const;

    Recording recording_;
    std::size_t next_ = 0;
    std::uint64_t skips_left_ = 0;
    double clock_;
    std::string trouble_;
};
