#pragma once
// All that differs between ways of playing: how the screen is shown, where
// keys come from and what time it is.

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

// Why the console waits: for a key it asks for, or for time to pass (a
// pause, a counted delay) that a key may cut short.
enum class WaitFor { key, time };

struct InputEvent {
    enum class Kind { timeout, key, press };
    Kind kind = Kind::timeout;
    std::string key;  // for Kind::key, in the console's key codes
};

// What the game takes while it asks something: the keys a question accepts
// (in the console's key codes), or a typed line. Empty when nothing is asked.
struct Answers {
    std::string keys;
    bool line = false;
    bool operator==(const Answers&) const = default;
};

inline constexpr double no_deadline = std::numeric_limits<double>::infinity();

class Backend {
public:
    virtual ~Backend() = default;

    // Shows the screen if it changed since last shown, then waits for the
    // next input event until the deadline (on the clock of now()). A press
    // is a key without a code, such as Shift alone. May throw ProgramExit
    // (the window was closed, the key script ran out).
    virtual InputEvent wait(const Screen& screen, double deadline, WaitFor reason) = 0;
    // Every event already received but not yet handed over, without waiting
    // for more (a pause begins: what was typed before must not end it).
    virtual std::vector<InputEvent> take_held_input() { return {}; }
    // Seconds on a clock that only moves forward.
    virtual double now() = 0;
    // Seconds since midnight.
    virtual double time_of_day() = 0;
    // A pause of whole seconds begins (0: until a key).
    virtual void pause_started(const Screen&, int /*seconds*/) {}
    // The program ends; the last screen may still be wanted.
    virtual void finish(const Screen&) {}
    // Whether outside programs (music, the packager's extras) are run.
    virtual bool runs_programs() const { return true; }
    // One of the game's programs by name ("tune4", "sbmidi"): true when the
    // backend has run it itself, in-process, so no program is started.
    virtual bool run_in_process(std::string_view /*program*/) { return false; }
    // A saved game or a win record was written to the player folder.
    virtual void player_file_written(std::string_view /*name*/) {}
    virtual void switch_numlock_on() {}
    // The game began or stopped asking (for a backend that shows the answers
    // as buttons).
    virtual void answers_changed(const Answers& /*answers*/) {}
};
